#ifndef FRAYMARK_GRAPHICS_GRAPHICS_H
#define FRAYMARK_GRAPHICS_GRAPHICS_H

#include "main/Misc.h"

#include <cstdint>
#include <memory>

struct SDL_Surface;

/// The one SDL window and the view between world coordinates and window pixels.
class Graphics {
public:
    /// Opens the window and registers the sprite resources; throws GraphicsException.
    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    /// Shows the finished frame and clears the back buffer to black.
    void update();
    SDL_Surface* getScreen();

    double transformXToViewCoordinate(double x);
    double transformYToViewCoordinate(double y);
    double transformXToWorldCoordinate(double x);
    double transformYToWorldCoordinate(double y);

    /// The drawing calls, in window coordinates before any rounding. A shape within the 16-bit
    /// range of SDL_gfx's coordinates is handed over as it is, each value truncated (toPixel);
    /// one reaching beyond it would wrap, so it is first clipped in floating point to the
    /// window and a margin around it, and drawn where it lies.
    void line(double x1, double y1, double x2, double y2, std::uint32_t rgba);
    /// Filled, between two opposite corners in either order.
    void box(double x1, double y1, double x2, double y2, std::uint32_t rgba);
    /// An outline; a radius below 0 draws nothing.
    void circle(double x, double y, double radius, std::uint32_t rgba);
    /// The whole surface with its top-left corner at (left, top); beyond the 16-bit range, where
    /// it cannot reach into the window, nothing.
    void blit(SDL_Surface* surface, double left, double top);

    /// A value truncated toward zero to an int; beyond the int range it is clamped first, so
    /// that no conversion is undefined, and NaN gives 0.
    static int truncate(double value);
    /// A window coordinate as SDL and SDL_gfx take it: truncated, then its low 16 bits.
    static std::int16_t toPixel(double windowCoordinate);

    void zoom(double step);
    void moveHorizontal(double step);
    void moveVertical(double step);
    void setOOPoint(double x, double y, double zoom);
    double getZoomFactor();
    int getHeight();
    int getWidth();

private:
    SDL_Surface* screen;               ///< not owned by us after SDL_SetVideoMode; freed at the end
    std::unique_ptr<Vector4d> ooPoint; ///< owned; x, y origin in world units, z the zoom
    int height;
    int width;
};

#endif
