#include "graphics/GraphicsException.h"

namespace {
const std::size_t kMaxReason = 49;
}

GraphicsException::GraphicsException(const char* reason)
    : pReason(std::string(reason ? reason : "").substr(0, kMaxReason)) {}
