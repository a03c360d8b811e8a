/*
 * Draws the head-up display and routes the viewer's keys and mouse. Keypad keys only set a held
 * view motion (zooming, movingVertical, movingHorizontal), which update applies to Graphics after
 * drawing the display each frame. Other keys and all mouse events go to the registered MouseAgent,
 * if there is one, with window positions turned into world coordinates first. Text goes through
 * drawtext and blitText, using fonts opened at construction; the static text builders keep no
 * state.
 */
#include "agents/ActorInfo.h"
#include "agents/ActorKnowledge.h"
#include "agents/MouseAgent.h"
#include "entities/Actor.h"
#include "graphics/Graphics.h"
#include "graphics/UserInterface.h"
#include "main/Configuration.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

namespace {
const Vector4d kWhite(255, 255, 255);
const Vector4d kGreen(0, 255, 0);
const Vector4d kRed(255, 0, 0);
/// Height of a line of the 12-point font.
const int kLineHeight = 13;
} // namespace

UserInterface::UserInterface(Graphics* graphics)
    : graphics(graphics), agent(nullptr), defaultFont(nullptr), smallFont(nullptr), zooming(0),
      movingVertical(0), movingHorizontal(0) {
    // SDL_ttf is started before any font is opened. Both sizes come from one font file, and a
    // failed open leaves that font null, which drawtext then turns into no text.
    TTF_Init();
    defaultFont = TTF_OpenFont("fonts/Vera.ttf", 12);
    if (defaultFont == nullptr)
        std::cerr << "Couldnt load font" << std::endl;
    smallFont = TTF_OpenFont("fonts/Vera.ttf", 10);
    if (smallFont == nullptr)
        std::cerr << "Couldn't load font" << std::endl;
}

UserInterface::~UserInterface() {
    // Fonts are closed before TTF_Quit, so none outlives the library that made it.
    if (defaultFont != nullptr)
        TTF_CloseFont(defaultFont);
    if (smallFont != nullptr)
        TTF_CloseFont(smallFont);
    TTF_Quit();
}

void UserInterface::setOOPoint(double x, double y, double scale) {
    graphics->setOOPoint(x, y, scale);
}

int UserInterface::getHeight() {
    return graphics->getHeight();
}

int UserInterface::getWidth() {
    return graphics->getWidth();
}

void UserInterface::registerAgent(MouseAgent* mouseAgent) {
    agent = mouseAgent;
}

void UserInterface::keyPressed(SDLKey key) {
    // The keypad steers the view: each press sets a steady rate, 10 per frame for moving and 0.1
    // for zoom, which update applies every frame until the key is released; any other key goes to
    // the agent.
    switch (key) {
    case SDLK_KP8:
        movingVertical = -10;
        break;
    case SDLK_KP2:
        movingVertical = 10;
        break;
    case SDLK_KP4:
        movingHorizontal = -10;
        break;
    case SDLK_KP6:
        movingHorizontal = 10;
        break;
    case SDLK_KP_PLUS:
        zooming = 0.1;
        break;
    case SDLK_KP_MINUS:
        zooming = -0.1;
        break;
    case SDLK_KP5:
        break; // kept by the view, used by nobody
    default:
        if (agent != nullptr)
            agent->keyPressed(static_cast<int>(key));
        break;
    }
}

void UserInterface::keyReleased(SDLKey key) {
    // A release stops both directions of an axis, so releasing KP2 while KP8 is still held stops
    // the vertical motion too.
    switch (key) {
    case SDLK_KP8:
    case SDLK_KP2:
        movingVertical = 0;
        break;
    case SDLK_KP4:
    case SDLK_KP6:
        movingHorizontal = 0;
        break;
    case SDLK_KP_PLUS:
    case SDLK_KP_MINUS:
        zooming = 0;
        break;
    default:
        break;
    }
}

void UserInterface::mouseMoved(int xrel, int yrel, int x, int y) {
    (void)xrel;
    (void)yrel;
    // Relative motion is ignored; the window position becomes a world point with z and w at 0.
    Vector4d world(graphics->transformXToWorldCoordinate(x),
                   graphics->transformYToWorldCoordinate(y), 0, 0);
    if (agent != nullptr)
        agent->mouseMoved(world);
}

void UserInterface::mouseButtonPressed(Vector4d coordinates, Uint8 button) {
    // Only x and y are converted, in place; the other components pass through as the caller set
    // them.
    coordinates.val[0] = graphics->transformXToWorldCoordinate(coordinates.val[0]);
    coordinates.val[1] = graphics->transformYToWorldCoordinate(coordinates.val[1]);
    if (agent != nullptr)
        agent->mouseButtonPressed(coordinates, button);
}

SDL_Surface* UserInterface::drawtext(const char* text, Vector4d color, textquality quality,
                                     int useDefaultFont) {
    // Any non-zero useDefaultFont picks the 12-point font, and 0 picks the 10-point one.
    TTF_Font* font = useDefaultFont ? defaultFont : smallFont;
    // SDL_ttf must not be asked to render with a font that could not be opened.
    if (font == nullptr)
        return nullptr;
    // Each colour component is cast through int to an 8-bit channel.
    SDL_Color fg = {static_cast<Uint8>(static_cast<int>(color.val[0])),
                    static_cast<Uint8>(static_cast<int>(color.val[1])),
                    static_cast<Uint8>(static_cast<int>(color.val[2])), 0};
    // Shaded text gets a black box behind it, and an unknown quality renders as blended.
    switch (quality) {
    case solid:
        return TTF_RenderText_Solid(font, text, fg);
    case shaded: {
        SDL_Color bg = {0, 0, 0, 0};
        return TTF_RenderText_Shaded(font, text, fg, bg);
    }
    case blended:
    default:
        return TTF_RenderText_Blended(font, text, fg);
    }
}

void UserInterface::blitText(const std::string& text, Vector4d color, double x, double y) {
    // drawtext returns a new surface, which is freed right after the blit.
    SDL_Surface* surface = drawtext(text.c_str(), color, blended, 1);
    if (surface == nullptr)
        return;
    graphics->blit(surface, x, y);
    SDL_FreeSurface(surface);
}

std::string UserInterface::weaponName(int weapon) {
    static const char* const names[] = {"Machinegun", "Railgun", "RocketLuncher", "Shotgun"};
    // An out-of-range weapon gives an empty name, so the status and weapon lines show a gap
    // instead of indexing past the table.
    if (weapon < 0 || weapon >= Enumerations::WeaponSize)
        return "";
    return names[weapon];
}

std::string UserInterface::shortWeaponName(int weapon) {
    static const char* const names[] = {"MG", "RG", "RL", "SG"};
    // A snapshot can hold no weapon only through a script's mistake: show that it is unknown.
    if (weapon < 0 || weapon >= Enumerations::WeaponSize)
        return "?";
    return names[weapon];
}

std::string UserInterface::statusLine(int health, int armour, int weapon, int ammo) {
    return "Health: " + std::to_string(health) + "Armour: " + std::to_string(armour) +
           " Weapon: " + weaponName(weapon) + " Ammo: " + std::to_string(ammo);
}

// Example: weapon 1, loaded with 3 rounds, adds "Railgun [:] 3 "; an unloaded weapon shows "[ ]".
std::string UserInterface::weaponLine(const bool loaded[], const int ammo[]) {
    std::string line;
    for (int weapon = 0; weapon < Enumerations::WeaponSize; ++weapon)
        line += weaponName(weapon) + (loaded[weapon] ? " [:] " : " [ ] ") +
                std::to_string(ammo[weapon]) + " ";
    return line;
}

std::string UserInterface::seenActorLine(const ActorInfo& seen) {
    return "H:" + std::to_string(seen.getHealth()) + " A:" + std::to_string(seen.getArmour()) +
           " W:" + shortWeaponName(seen.getWeaponType());
}

std::string UserInterface::healthPercentage(int health, int maxHealth) {
    // A maximum of 0 gives an infinite ratio, which has no figure to show.
    if (health <= 0 || maxHealth == 0)
        return "";
    // Example: health 1 of 3 gives 33.333..., which times 10 is 333.33, cut to 333 and divided
    // back, so "33.3%"; health 250 of 100 shows "250%".
    float value = static_cast<float>(health) / static_cast<float>(maxHealth) * 100.0f;
    // Cut, not rounded, to one decimal; std::trunc stays defined for any value.
    float shown = std::trunc(value * 10.0f) / 10.0f;
    // A cut through an integer has no negative zero: a tiny negative ratio shows as 0.
    if (shown == 0.0f)
        shown = 0.0f;
    std::ostringstream text;
    text << shown << "%";
    return text.str();
}

void UserInterface::drawAgentState() {
    // Without a registered agent there is no knowledge to show either.
    ActorKnowledge* ak = agent != nullptr ? agent->getCurrent() : nullptr;
    if (ak == nullptr)
        return; // before the agent's actor first acts
    Enumerations::WeaponType current = ak->getWeaponType();
    blitText(
        statusLine(ak->getHealth(), ak->getActor()->getArmour(), current, ak->getAmmo(current)),
        kWhite, 1, 0);

    // The flags and counts are gathered by weapon index for weaponLine, whose text sits one line
    // height above the window's bottom edge.
    bool loaded[Enumerations::WeaponSize];
    int ammo[Enumerations::WeaponSize];
    for (int weapon = 0; weapon < Enumerations::WeaponSize; ++weapon) {
        Enumerations::WeaponType type = static_cast<Enumerations::WeaponType>(weapon);
        loaded[weapon] = ak->getActor()->isLoaded(type);
        ammo[weapon] = ak->getAmmo(type);
    }
    blitText(weaponLine(loaded, ammo), kWhite, 1, graphics->getHeight() - kLineHeight);

    for (const ActorInfo& seen : ak->getSeenActors()) {
        Vector4d color = seen.getTeam() == ak->getTeam() ? kGreen : kRed;
        double x = graphics->transformXToViewCoordinate(seen.getPosition().val[0]);
        double y = graphics->transformYToViewCoordinate(seen.getPosition().val[1]);
        blitText(seen.getName(), color, x, y);
        blitText(seenActorLine(seen), color, x, y + 12);
    }
}

void UserInterface::update(std::vector<Actor*> allActors) {
    drawAgentState();

    Configuration& config = Configuration::getInstance();
    // getBool is false when the option is unset or 0. The maximum is read from configuration for
    // each actor, and the text is drawn 15 to the left of and 30 above the actor's view position.
    if (config.getBool("graphics.showHealthNumber")) {
        for (Actor* actor : allActors) {
            std::string text =
                healthPercentage(actor->getHealth(), config.getInt("actor.maxHealth"));
            if (text.empty())
                continue;
            Vector4d p = actor->getPosition();
            blitText(text, kRed, graphics->transformXToViewCoordinate(p.val[0]) - 15,
                     graphics->transformYToViewCoordinate(p.val[1]) - 30);
        }
    }

    // The new view shows from the next frame on.
    graphics->zoom(zooming);
    graphics->moveVertical(movingVertical);
    graphics->moveHorizontal(movingHorizontal);
}

void UserInterface::showTime(int timeToEnd) {
    // The remaining time is drawn in red on the top row, 350 pixels from the left.
    blitText("Time left: " + std::to_string(timeToEnd), kRed, 350, 0);
}
