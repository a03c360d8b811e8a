#include "graphics/Graphics.h"

#include "graphics/GraphicsException.h"
#include "graphics/ImagesManager.h"
#include "main/Configuration.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
const double kMinZoom = 0.1;
const double kMaxZoom = 40.0;
} // namespace

Graphics::Graphics() : screen(nullptr), height(0), width(0) {
    char reason[256];
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::snprintf(reason, sizeof(reason), "Unable to init SDL: %s\n", SDL_GetError());
        throw GraphicsException(reason);
    }
    std::atexit(SDL_Quit);

    height = Configuration::getInstance().getInt("height");
    width = Configuration::getInstance().getInt("width");
    screen = SDL_SetVideoMode(width, height, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (screen == nullptr) {
        std::snprintf(reason, sizeof(reason), "Unable to set %dx%d video: %s\n", width, height,
                      SDL_GetError());
        throw GraphicsException(reason);
    }

    ooPoint.reset(new Vector4d(0, 0, 4, 0));

    // A name defined in several files keeps its first definition.
    ImagesManager::getInstance().loadResourceFile("images/skel.txt");
    ImagesManager::getInstance().loadResourceFile("images/staff.txt");
    ImagesManager::getInstance().loadResourceFile("images/other.txt");
}

Graphics::~Graphics() {
    SDL_FreeSurface(screen);
    ooPoint.reset();
}

void Graphics::update() {
    SDL_Flip(screen);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
}

SDL_Surface* Graphics::getScreen() {
    return screen;
}

double Graphics::transformXToViewCoordinate(double x) {
    return (x - ooPoint->val[0]) * ooPoint->val[2];
}

double Graphics::transformYToViewCoordinate(double y) {
    return (y - ooPoint->val[1]) * ooPoint->val[2];
}

double Graphics::transformXToWorldCoordinate(double x) {
    return ooPoint->val[0] + x / ooPoint->val[2];
}

double Graphics::transformYToWorldCoordinate(double y) {
    return ooPoint->val[1] + y / ooPoint->val[2];
}

std::int16_t Graphics::pixelX(double x) {
    return toPixel(transformXToViewCoordinate(x));
}

std::int16_t Graphics::pixelY(double y) {
    return toPixel(transformYToViewCoordinate(y));
}

int Graphics::truncate(double value) {
    // Far-off or huge entities (a wall at 3e9, a zoomed-in view) must not reach an undefined
    // float-to-int conversion; INT_MIN and INT_MAX are exact doubles.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(value);
}

std::int16_t Graphics::toPixel(double windowCoordinate) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(static_cast<unsigned int>(truncate(windowCoordinate))));
}

void Graphics::zoom(double step) {
    // The viewer's steps stay within bounds: at zero the window-to-world transforms would divide
    // by zero, below it the view would mirror, and far in a sprite would outgrow the cache. A
    // fitted view already outside them (a huge or tiny map) is kept, never pushed further out.
    double current = ooPoint->val[2];
    double factor = current + step;
    if (step < 0 && factor < kMinZoom)
        factor = std::min(current, kMinZoom);
    if (step > 0 && factor > kMaxZoom)
        factor = std::max(current, kMaxZoom);
    ooPoint->val[2] = factor;
}

void Graphics::moveHorizontal(double step) {
    ooPoint->val[0] += step;
}

void Graphics::moveVertical(double step) {
    ooPoint->val[1] += step;
}

void Graphics::setOOPoint(double x, double y, double zoom) {
    ooPoint->val[0] = x;
    ooPoint->val[1] = y;
    ooPoint->val[2] = zoom;
}

double Graphics::getZoomFactor() {
    return ooPoint->val[2];
}

int Graphics::getHeight() {
    return height;
}

int Graphics::getWidth() {
    return width;
}
