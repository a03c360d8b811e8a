#ifndef FRAYMARK_GRAPHICS_EXCEPTIONREASON_H
#define FRAYMARK_GRAPHICS_EXCEPTIONREASON_H

#include <string>

/// The reason text that the front end's exceptions keep: a copy of at most its first 49
/// characters (a longer text loses its tail, its final line end included); null gives "".
std::string cutExceptionReason(const char* reason);

#endif
