#include "graphics/Graphics.h"

#include "graphics/GraphicsException.h"
#include "graphics/ImagesManager.h"
#include "main/Configuration.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {
const double kMinZoom = 0.1;
const double kMaxZoom = 40.0;
/// How far outside the window a clipped shape ends, so that none of its ends shows.
const double kMargin = 64.0;

/// Whether SDL_gfx takes each coordinate as it is: its truncation fits 16 signed bits.
bool fits(std::initializer_list<double> values) {
    for (double value : values) {
        double whole = std::trunc(value);
        if (!(whole >= INT16_MIN && whole <= INT16_MAX))
            return false;
    }
    return true;
}

/// Cuts a segment to the part within [left, right] x [top, bottom]; false when no part is.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, double left, double top,
                 double right, double bottom) {
    // Liang-Barsky: the segment is x1 + t dx for t in [0, 1]; each edge narrows the range.
    double dx = x2 - x1;
    double dy = y2 - y1;
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    double enter = 0.0;
    double leave = 1.0;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int edge = 0; edge < 4; ++edge) {
        if (p[edge] == 0) {
            if (q[edge] < 0)
                return false; // parallel to the edge and outside it
            continue;
        }
        double t = q[edge] / p[edge];
        if (p[edge] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    if (enter > leave)
        return false;
    double startX = x1;
    double startY = y1;
    x1 = startX + enter * dx;
    y1 = startY + enter * dy;
    x2 = startX + leave * dx;
    y2 = startY + leave * dy;
    return true;
}

/// sqrt(r^2 - d^2) for |d| <= r, without overflow for a huge radius.
double halfChord(double r, double d) {
    double q = d / r;
    return r * std::sqrt((1 - q) * (1 + q));
}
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

void Graphics::line(double x1, double y1, double x2, double y2, std::uint32_t rgba) {
    if (!fits({x1, y1, x2, y2}) &&
        !clipSegment(x1, y1, x2, y2, -kMargin, -kMargin, width + kMargin, height + kMargin))
        return;
    lineColor(screen, toPixel(x1), toPixel(y1), toPixel(x2), toPixel(y2), rgba);
}

void Graphics::box(double x1, double y1, double x2, double y2, std::uint32_t rgba) {
    if (!fits({x1, y1, x2, y2})) {
        if (std::isnan(x1 + y1 + x2 + y2))
            return;
        // An upright box clips by clamping its corners.
        for (double* x : {&x1, &x2})
            *x = std::max(-kMargin, std::min(*x, width + kMargin));
        for (double* y : {&y1, &y2})
            *y = std::max(-kMargin, std::min(*y, height + kMargin));
    }
    boxColor(screen, toPixel(x1), toPixel(y1), toPixel(x2), toPixel(y2), rgba);
}

void Graphics::circle(double x, double y, double radius, std::uint32_t rgba) {
    // Centre and radius as SDL_gfx takes them: truncated; it wraps once the outline leaves
    // the 16-bit range.
    double cx = std::trunc(x);
    double cy = std::trunc(y);
    double r = std::trunc(radius);
    if (fits({cx - r, cx + r, cy - r, cy + r, r})) {
        circleColor(screen, toPixel(cx), toPixel(cy), toPixel(r), rgba);
        return;
    }
    if (!(r > 0) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) ||
        cx + r < -kMargin || cx - r > width + kMargin || cy + r < -kMargin ||
        cy - r > height + kMargin)
        return;
    // Far off or huge: where the outline crosses each column and each row of the window, each
    // where it is the flatter of the two, as the midpoint drawing steps.
    auto plot = [&](double px, double py) {
        px = std::floor(px + 0.5);
        py = std::floor(py + 0.5);
        if (px >= 0 && px < width && py >= 0 && py < height)
            pixelColor(screen, static_cast<Sint16>(px), static_cast<Sint16>(py), rgba);
    };
    for (int column = 0; column < width; ++column) {
        double dx = column - cx;
        if (std::fabs(dx) > r)
            continue;
        double dy = halfChord(r, dx);
        if (dy >= std::fabs(dx)) {
            plot(column, cy - dy);
            plot(column, cy + dy);
        }
    }
    for (int row = 0; row < height; ++row) {
        double dy = row - cy;
        if (std::fabs(dy) > r)
            continue;
        double dx = halfChord(r, dy);
        if (dx > std::fabs(dy)) {
            plot(cx - dx, row);
            plot(cx + dx, row);
        }
    }
}

void Graphics::blit(SDL_Surface* surface, double left, double top) {
    // Beyond the 16-bit range of SDL's rectangles a surface would wrap into the window. It lies
    // wholly outside the window there, unless it is over 32768 pixels long, which no source
    // rectangle of SDL could address either.
    if (!fits({left, top}))
        return;
    SDL_Rect where = {toPixel(left), toPixel(top), 0, 0};
    SDL_UpperBlit(surface, nullptr, screen, &where);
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
