#ifndef FRAYMARK_GRAPHICS_USERINTERFACE_H
#define FRAYMARK_GRAPHICS_USERINTERFACE_H

#include "main/Misc.h"

// The key codes are an enumeration and cannot be declared ahead; SDL_keysym.h holds nothing else,
// so the engine, which names this class, compiles without the rest of SDL and links none of it.
#include <SDL_keysym.h>

#include <cstdint>
#include <string>
#include <vector>

class Actor;
class ActorInfo;
class Graphics;
class MouseAgent;
struct SDL_Surface;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;
typedef std::uint8_t Uint8;

/// The head-up display and the router of the viewer's keys and mouse. The game factory fits the
/// view and registers mouse agents through it; a program without a window passes none, and a test
/// that needs one links a stand-in of those four operations.
class UserInterface {
public:
    enum textquality { solid = 0, shaded = 1, blended = 2 };

    explicit UserInterface(Graphics* graphics);
    ~UserInterface();
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    void setOOPoint(double x, double y, double scale);
    int getHeight();
    int getWidth();
    /// The last agent registered gets the viewer's input.
    void registerAgent(MouseAgent* mouseAgent);

    void keyPressed(SDLKey key);
    void keyReleased(SDLKey key);
    void mouseMoved(int xrel, int yrel, int x, int y);
    void mouseButtonPressed(Vector4d coordinates, Uint8 button);

    /// Draws the head-up display, then applies the view motion of held keys.
    void update(std::vector<Actor*> allActors);
    void showTime(int timeToEnd);
    /// A new surface the caller frees, or null when nothing is rendered.
    SDL_Surface* drawtext(const char* text, Vector4d color, textquality quality,
                          int useDefaultFont);

    /// The texts of the head-up display.
    static std::string weaponName(int weapon);
    static std::string shortWeaponName(int weapon);
    static std::string statusLine(int health, int armour, int weapon, int ammo);
    /// loaded and ammo are indexed by weapon.
    static std::string weaponLine(const bool loaded[], const int ammo[]);
    static std::string seenActorLine(const ActorInfo& seen);
    /// The health as a percentage of the maximum cut to one decimal, or "" when none is shown
    /// (health 0 or less, or a maximum of 0). A negative maximum gives a negative percentage.
    static std::string healthPercentage(int health, int maxHealth);

private:
    /// Renders a text blended in the 12-point font and draws it with its top-left corner at a
    /// window position.
    void blitText(const std::string& text, Vector4d color, double x, double y);
    void drawAgentState();

    Graphics* graphics;    ///< not owned
    MouseAgent* agent;     ///< not owned; null until registered
    TTF_Font* defaultFont; ///< owned; null when it could not be opened
    TTF_Font* smallFont;   ///< owned; null when it could not be opened
    double zooming;
    double movingVertical;
    double movingHorizontal;
};

#endif
