/*
 * Builds the window-failure exception, keeping the reason as cutExceptionReason returns it.
 */
#include "graphics/GraphicsException.h"

#include "graphics/ExceptionReason.h"

GraphicsException::GraphicsException(const char* reason) : pReason(cutExceptionReason(reason)) {}
