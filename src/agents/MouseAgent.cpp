/*
 * Turns the viewer's input events into the shared PlayerAgent operations for the steered actor.
 * Its decision hooks do nothing, so each decision hands over whatever the last events chose. Mouse
 * events before the first start are dropped, but key presses still set the pending choice.
 */
#include "agents/MouseAgent.h"

#include "agents/ActorKnowledge.h"

namespace {
// SDL 1.2 key symbols of the keys the agent answers to.
const int keyOne = 49;
const int keyTwo = 50;
const int keyThree = 51;
const int keyFour = 52;
const int keyR = 114;
const unsigned char leftButton = 1;
} // namespace

MouseAgent::MouseAgent() = default;

MouseAgent::~MouseAgent() = default;

void MouseAgent::mouseButtonPressed(Vector4d coordinates, unsigned char button) {
    // Before the first start there is no actor to aim from or move.
    if (current == nullptr)
        return;
    // A walk takes effect at once, while a shot only waits for the next decision.
    if (button == leftButton)
        moveTo(coordinates);
    else
        shootAtPoint(coordinates);
}

void MouseAgent::mouseMoved(Vector4d coordinates) {
    if (current == nullptr)
        return;
    // The facing is the offset from the actor to the pointer.
    rotate(coordinates - current->getPosition());
}

void MouseAgent::keyPressed(int key) {
    switch (key) {
    case keyOne:
        selectWeapon(Enumerations::Chaingun);
        break;
    case keyTwo:
        selectWeapon(Enumerations::Railgun);
        break;
    case keyThree:
        selectWeapon(Enumerations::RocketLuncher);
        break;
    case keyFour:
        selectWeapon(Enumerations::Shotgun);
        break;
    case keyR:
        reload();
        break;
    default:
        break;
    }
}

ActorKnowledge* MouseAgent::getCurrent() {
    return current;
}

// There is nothing to decide here, so whatToDoNow hands over the last chosen action, or null when
// none was chosen.
void MouseAgent::whatToDo(ActorKnowledge*, GameTime) {}

void MouseAgent::onStart(ActorKnowledge*, GameTime) {}
