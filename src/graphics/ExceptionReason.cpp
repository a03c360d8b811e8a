/*
 * Turns a possibly null C string into a copy cut to kMaxReason characters.
 */
#include "graphics/ExceptionReason.h"

namespace {
const std::size_t kMaxReason = 49;
}

std::string cutExceptionReason(const char* reason) {
    return std::string(reason ? reason : "").substr(0, kMaxReason);
}
