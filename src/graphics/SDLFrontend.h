#ifndef FRAYMARK_GRAPHICS_SDLFRONTEND_H
#define FRAYMARK_GRAPHICS_SDLFRONTEND_H

#include "graphics/GraphicsFrontend.h"
#include "main/Misc.h"

#include <cstdint>
#include <set>
#include <string>

class Actor;
class CustomShell;
class Entity;
class Graphics;
class Trigger;
class Wall;

/// Draws the world into the window once a frame: the map, then every entity in position order.
class SDLFrontend : public GraphicsFrontend {
public:
    explicit SDLFrontend(Graphics* graphics);
    /// Touches nothing of the window: the game deletes its front end after the window is gone.
    ~SDLFrontend() override;

    /// Draws one frame of the game's world and leaves the game's entity list sorted by lower.
    void run(Game* game) override;

    /// The drawing order: by position, x then y then z then w.
    static bool lower(Entity* first, Entity* second);
    /// Compass postfix of a facing in window terms (y grows downward): "n", "nw", ... "ne",
    /// or "error" when none is within 22.5 degrees (NaN, or rounding on an exact boundary).
    static std::string getDirectionPostfix(Vector4d direction);
    /// The image of an animation of `frames` images shown at game time `now` for an action that
    /// began at `started`: each image two ticks, looping when repeatable, else stopping on the
    /// last. A frame count of 0 or less is returned as it is.
    static int frameNumber(GameTime now, GameTime started, bool repeatable, int frames);

    /// The health bar above an actor.
    struct HealthBar {
        bool drawn;          ///< false when the maximum health is 0 or less
        int width;           ///< in world units, from the bar's left end; negative below 0 health
        std::uint32_t color; ///< RGBA
    };
    static HealthBar healthBar(int health, int maxHealth, int fullWidth);

private:
    void drawActor(Actor* actor, double anchorX, double anchorY, GameTime time);
    void drawSprite(Actor* actor, double anchorX, double anchorY, GameTime time);
    void drawPack(Trigger* pack);
    void drawWall(Wall* wall);
    void drawShell(CustomShell* shell, GameTime time);
    /// The window's shapes (Graphics) at the views of world points; a radius is in pixels.
    void box(Vector4d corner, Vector4d opposite, std::uint32_t color);
    void line(Vector4d from, Vector4d to, std::uint32_t color);
    void circle(Vector4d centre, double radius, std::uint32_t color);

    Graphics* graphics; ///< not owned
    /// Sprite names already reported as unusable, so each is reported once.
    std::set<std::string> reported;
};

#endif
