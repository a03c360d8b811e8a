#ifndef FRAYMARK_GRAPHICS_GRAPHICSEXCEPTION_H
#define FRAYMARK_GRAPHICS_GRAPHICSEXCEPTION_H

#include <string>

/// The window cannot be opened. The reason is cut to its first 49 characters.
class GraphicsException {
public:
    explicit GraphicsException(const char* reason);
    const char* getReason() const { return pReason.c_str(); }

private:
    std::string pReason; ///< owned copy of the reason
};

#endif
