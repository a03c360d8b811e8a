#include "agents/MouseAgent.h"
#include "graphics/Graphics.h"
#include "graphics/UserInterface.h"

#include <iostream>
#include <string>

UserInterface::UserInterface(Graphics* graphics)
    : graphics(graphics), agent(nullptr), defaultFont(nullptr), smallFont(nullptr), zooming(0),
      movingVertical(0), movingHorizontal(0) {
    TTF_Init();
    defaultFont = TTF_OpenFont("fonts/Vera.ttf", 12);
    if (defaultFont == nullptr)
        std::cerr << "Couldnt load font" << std::endl;
    smallFont = TTF_OpenFont("fonts/Vera.ttf", 10);
    if (smallFont == nullptr)
        std::cerr << "Couldn't load font" << std::endl;
}

UserInterface::~UserInterface() {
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
    Vector4d world(graphics->transformXToWorldCoordinate(x),
                   graphics->transformYToWorldCoordinate(y), 0, 0);
    if (agent != nullptr)
        agent->mouseMoved(world);
}

void UserInterface::mouseButtonPressed(Vector4d coordinates, Uint8 button) {
    coordinates.val[0] = graphics->transformXToWorldCoordinate(coordinates.val[0]);
    coordinates.val[1] = graphics->transformYToWorldCoordinate(coordinates.val[1]);
    if (agent != nullptr)
        agent->mouseButtonPressed(coordinates, button);
}

SDL_Surface* UserInterface::drawtext(const char* text, Vector4d color, textquality quality,
                                     int useDefaultFont) {
    TTF_Font* font = useDefaultFont ? defaultFont : smallFont;
    // SDL_ttf must not be asked to render with a font that could not be opened.
    if (font == nullptr)
        return nullptr;
    SDL_Color fg = {static_cast<Uint8>(static_cast<int>(color.val[0])),
                    static_cast<Uint8>(static_cast<int>(color.val[1])),
                    static_cast<Uint8>(static_cast<int>(color.val[2])), 0};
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

void UserInterface::blitText(const char* text, Vector4d color, double x, double y) {
    SDL_Surface* surface = drawtext(text, color, blended, 1);
    if (surface == nullptr)
        return;
    SDL_Rect where = {static_cast<Sint16>(static_cast<int>(x)),
                      static_cast<Sint16>(static_cast<int>(y)), 0, 0};
    SDL_UpperBlit(surface, nullptr, graphics->getScreen(), &where);
    SDL_FreeSurface(surface);
}

void UserInterface::update(std::vector<Actor*> allActors) {
    (void)allActors;
    graphics->zoom(zooming);
    graphics->moveVertical(movingVertical);
    graphics->moveHorizontal(movingHorizontal);
}

void UserInterface::showTime(int timeToEnd) {
    std::string text = "Time left: " + std::to_string(timeToEnd);
    blitText(text.c_str(), Vector4d(255, 0, 0, 0), 350, 0);
}
