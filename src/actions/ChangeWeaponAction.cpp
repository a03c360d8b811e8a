#include "actions/ChangeWeaponAction.h"

#include "entities/Actor.h"

ChangeWeaponAction::ChangeWeaponAction(Enumerations::WeaponType weapon) : weapon(weapon) {
    actionCode = "reload";
    breakable = false;
    standardCost = 4;
    repeatable = false;
    actionType = Enumerations::ChangingWeapon;
}

void ChangeWeaponAction::onEnter(Actor* actor, GameTime gameTime) {
    Action::onEnter(actor, gameTime);
}

bool ChangeWeaponAction::execute(Actor* actor, GameTime gameTime) {
    (void)actor;
    return gameTime - actionStarted >= standardCost;
}

void ChangeWeaponAction::onExit(Actor* actor, GameTime gameTime) {
    (void)gameTime;
    // setCurrentWeapon ignores a value that is no weapon, so the weapon in hand stays.
    actor->setCurrentWeapon(weapon);
}
