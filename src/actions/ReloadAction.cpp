#include "actions/ReloadAction.h"

#include "actions/WaitAction.h"
#include "entities/Actor.h"

// A negative cost would wrap to an endless reload; it counts as 0.
ReloadAction::ReloadAction(int cost) {
    actionCode = "reload";
    breakable = false;
    standardCost = cost > 0 ? static_cast<TimeUnit>(cost) : 0;
    repeatable = true;
    actionType = Enumerations::Reloading;
}

void ReloadAction::onEnter(Actor* actor, GameTime gameTime) {
    actionStarted = gameTime;
    Enumerations::WeaponType weapon = actor->getCurrentWeapon();
    if (actor->getAmmo(weapon) == 0 || actor->isLoaded(weapon)) {
        // Destroys this reload and the successor it holds: touch nothing of it after this.
        actor->resetCurrentAction(new WaitAction());
        actor->getCurrentAction()->onEnter(actor, gameTime);
    }
}

bool ReloadAction::execute(Actor* actor, GameTime gameTime) {
    (void)actor;
    return gameTime - actionStarted >= standardCost;
}

void ReloadAction::onExit(Actor* actor, GameTime gameTime) {
    (void)gameTime;
    Enumerations::WeaponType weapon = actor->getCurrentWeapon();
    if (actor->getAmmo(weapon) > 0)
        actor->loadAmmo(weapon);
}
