/*
 * A breakable, looping idle action; execute never finishes it, so only a replacement ends it.
 */
#include "actions/WaitAction.h"

WaitAction::WaitAction() {
    actionCode = "stopped";
    breakable = true;
    standardCost = 0;
    repeatable = true;
    actionType = Enumerations::Waiting;
}

bool WaitAction::execute(Actor* actor, GameTime gameTime) {
    (void)actor;
    (void)gameTime;
    return false;
}
