/*
 * Keeps a dead actor still: each tick zeroes its move vector, and execute never reports the action
 * finished.
 */
#include "actions/DieAction.h"

#include "entities/Actor.h"

DieAction::DieAction() {
    actionCode = "dying";
    breakable = false;
    standardCost = 0;
    repeatable = false;
    actionType = Enumerations::Dying;
}

void DieAction::onEnter(Actor* actor, GameTime gameTime) {
    Action::onEnter(actor, gameTime);
}

bool DieAction::execute(Actor* actor, GameTime gameTime) {
    (void)gameTime;
    actor->setMoveVector(Vector4d(0, 0, 0, 0));
    // Never finished, so the actor keeps it until replaced.
    return false;
}
