#include "actions/Action.h"

#include "entities/Actor.h"

Action::Action()
    : actionType(Enumerations::Waiting), cosOfPiBy8(0.9238795325112867), breakable(false),
      repeatable(false), standardCost(0), actionStarted(0), nextAction(nullptr) {}

// The successor is not ours: the actor frees it or takes it over.
Action::~Action() = default;

void Action::onEnter(Actor* actor, GameTime gameTime) {
    (void)actor;
    actionStarted = gameTime;
}

void Action::onExit(Actor* actor, GameTime gameTime) {
    (void)actor;
    (void)gameTime;
}

void Action::rotate(Actor* actor, Vector4d direction, GameTime time) {
    (void)time;
    actor->setDirectionVector(direction);
}
