#ifndef FRAYMARK_TESTS_GRAPHICS_SCREEN_H
#define FRAYMARK_TESTS_GRAPHICS_SCREEN_H

#include "graphics/Graphics.h"

#include <SDL.h>

#include <cstdint>

/// Pixels of the test window's 16-bit software screen.
namespace screen {

inline void clear(Graphics& g) {
    SDL_FillRect(g.getScreen(), nullptr, 0);
}

/// The screen's value of an opaque 0xRRGGBBAA colour.
inline Uint32 mapped(Graphics& g, std::uint32_t rgba) {
    return SDL_MapRGB(g.getScreen()->format, (rgba >> 24) & 0xFF, (rgba >> 16) & 0xFF,
                      (rgba >> 8) & 0xFF);
}

inline Uint32 at(Graphics& g, int x, int y) {
    SDL_Surface* s = g.getScreen();
    return *reinterpret_cast<Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 2);
}

/// Whether the pixel shows that colour.
inline bool is(Graphics& g, int x, int y, std::uint32_t rgba) {
    return at(g, x, y) == mapped(g, rgba);
}

/// Pixels of a colour within a rectangle of the window.
inline int count(Graphics& g, int x0, int y0, int x1, int y1, std::uint32_t rgba) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += is(g, x, y, rgba);
    return n;
}

} // namespace screen

#endif
