/*
 * Keeps the driven actor's knowledge and one pending action. start and whatToDoNow record the
 * knowledge and then call the subclass hook. Choosing operations replace the pending action, which
 * deletes any earlier choice not yet handed over. whatToDoNow then releases it to the caller and
 * leaves it empty. Immediate operations write straight to the actor.
 */
#include "agents/PlayerAgent.h"

#include "actions/Action.h"
#include "actions/ChangeWeaponAction.h"
#include "actions/ReloadAction.h"
#include "actions/ShootAtAction.h"
#include "actions/WaitAction.h"
#include "agents/ActorInfo.h"
#include "agents/ActorKnowledge.h"
#include "entities/Actor.h"
#include "main/RandomGenerator.h"

#include <cassert>

PlayerAgent::PlayerAgent() : current(nullptr) {}

PlayerAgent::~PlayerAgent() = default;

Action* PlayerAgent::whatToDoNow(ActorKnowledge* actorKnowledge, GameTime time) {
    // Set before the hook, so that operations called from inside it reach this actor.
    current = actorKnowledge;
    whatToDo(actorKnowledge, time);
    // Ownership passes to the caller, and a null result means no new choice was made.
    return nextAction.release();
}

void PlayerAgent::start(ActorKnowledge* actorKnowledge, GameTime time) {
    current = actorKnowledge;
    onStart(actorKnowledge, time);
}

double PlayerAgent::randomDouble() {
    return RandomGenerator::getInstance().random();
}

void PlayerAgent::selectWeapon(Enumerations::WeaponType weapon) {
    // Callers pass one of the four weapons; the scripting interface checks a script's value.
    assert(weapon >= Enumerations::Chaingun && weapon < Enumerations::WeaponSize);
    // reset deletes any earlier pending choice, so the last choice made in one decision wins.
    nextAction.reset(new ChangeWeaponAction(weapon));
}

// The immediate operations need the actor; before the first start there is none, and they
// do nothing.
void PlayerAgent::moveDirection(Vector4d direction) {
    if (current != nullptr)
        current->getActor()->setMoveVector(direction);
}

void PlayerAgent::moveTo(Vector4d target) {
    if (current != nullptr)
        current->getActor()->setDestination(target);
}

void PlayerAgent::reload() {
    nextAction.reset(new ReloadAction(0));
}

void PlayerAgent::rotate(Vector4d direction) {
    if (current != nullptr)
        current->getActor()->setDirectionVector(direction);
}

void PlayerAgent::shootAt(ActorInfo enemy) {
    // Aims at the enemy's position at this moment, not at the enemy itself.
    nextAction.reset(new ShootAtAction(enemy.getPosition()));
}

void PlayerAgent::shootAtPoint(Vector4d vect) {
    nextAction.reset(new ShootAtAction(vect));
}

void PlayerAgent::wait() {
    if (current != nullptr)
        current->getActor()->setMoveVector(Vector4d(0, 0, 0, 0));
    // Stops walking at once and also makes waiting the next choice.
    nextAction.reset(new WaitAction());
}

void PlayerAgent::continueAction() {
    // With nothing pending, the next decision returns null and the actor keeps its current action.
    nextAction.reset();
}
