/*
 * Drains SDL's event queue on each call and forwards key presses, key releases, mouse motion and
 * button presses to the user interface set beforehand. A quit event stops the drain at once and
 * reaches the caller as a true return.
 */
#include "main/Input.h"

#include "graphics/UserInterface.h"

#include <SDL.h>

Input::Input() : ui(nullptr), mouse(0, 0, 0, 0) {}

void Input::setUserInterface(UserInterface* ui) {
    this->ui = ui;
}

bool Input::update() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN:
            ui->keyPressed(event.key.keysym.sym);
            break;
        case SDL_KEYUP:
            ui->keyReleased(event.key.keysym.sym);
            break;
        case SDL_MOUSEMOTION:
            ui->mouseMoved(event.motion.xrel, event.motion.yrel, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Only x and y are rewritten here, so z and w of the stored press position stay 0 from
            // construction.
            mouse.val[0] = event.button.x;
            mouse.val[1] = event.button.y;
            ui->mouseButtonPressed(mouse, event.button.button);
            break;
        case SDL_QUIT:
            return true;
        default:
            break;
        }
    }
    return false;
}
