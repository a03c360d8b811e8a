#include "actions/ShootAtAction.h"

#include "actions/ReloadAction.h"
#include "entities/Actor.h"
#include "entities/CustomShell.h"
#include "main/GameFactory.h"
#include "main/Misc.h"
#include "main/RandomGenerator.h"

#include <cassert>

// Each array in weapon order: Chaingun, Railgun, RocketLuncher, Shotgun.
const bool ShootAtAction::stopAtTarget[] = {false, false, true, false};
const int ShootAtAction::numberOfParticles[] = {1, 1, 1, 10};
const double ShootAtAction::arc[] = {0.7, 0.1, 0.3, 3.0};
const int ShootAtAction::ammoPacks[] = {100, 5, 10, 15};
const double ShootAtAction::radius[] = {0, 0, 50, 0};
const double ShootAtAction::reloadTime[] = {0, 3, 1.5, 1};
const double ShootAtAction::damage[] = {5, 100, 50, 15};
const unsigned int ShootAtAction::color[] = {0x00ff00ff, 0x0000ffff, 0xff0000ff, 0x000000ff};
const double ShootAtAction::speed[] = {500, 15000, 350, 1000};
const double ShootAtAction::shootTime[] = {1, 5, 1.5, 1};

namespace {
// Shells live this many ticks at most.
const int shellLifetime = 60;

// The engine keeps the weapon in hand one of the four, so it always indexes the table.
Enumerations::WeaponType weaponInHand(Actor* actor) {
    Enumerations::WeaponType weapon = actor->getCurrentWeapon();
    assert(weapon >= Enumerations::Chaingun && weapon < Enumerations::WeaponSize);
    return weapon;
}
} // namespace

ShootAtAction::ShootAtAction(Vector4d target) : target(target) {
    actionType = Enumerations::Shooting;
    actionCode = "shooting";
    breakable = false;
    repeatable = false;
    standardCost = 0;
}

ShootAtAction::~ShootAtAction() = default;

void ShootAtAction::onEnter(Actor* actor, GameTime gameTime) {
    actionStarted = gameTime;
    rotate(actor, target - actor->getPosition(), gameTime);
    Enumerations::WeaponType weapon = weaponInHand(actor);
    if (actor->isLoaded(weapon))
        return;

    // Step aside for a short reload (seconds taken as ticks); it hands the actor back to this
    // shot when it ends.
    ReloadAction* reload = new ReloadAction(static_cast<int>(reloadTime[weapon]));
    actor->setCurrentAction(reload);
    reload->setNextAction(this);
    // With an empty reserve the reload drops this shot: touch nothing of it afterwards.
    actor->getCurrentAction()->onEnter(actor, gameTime);
}

bool ShootAtAction::execute(Actor* actor, GameTime gameTime) {
    Vector4d toTarget = (target - actor->getPosition()).normal();
    actor->setDirectionVector(toTarget);
    double elapsed = static_cast<double>(gameTime - actionStarted);
    if (elapsed < shootTime[weaponInHand(actor)])
        return false;
    return toTarget.dot(actor->getDirection()) >= cosOfPiBy8;
}

void ShootAtAction::onExit(Actor* actor, GameTime gameTime) {
    actor->setDirection((target - actor->getPosition()).normal());
    Enumerations::WeaponType wp = weaponInHand(actor);
    for (int i = 0; i < numberOfParticles[wp]; ++i) {
        Vector4d offset = target - actor->getPosition();
        double missArc =
            static_cast<double>(RandomGenerator::getInstance().randomNormal(0.0f, 1.0f)) * arc[wp];
        offset.rotateZ(missArc, false);
        Vector4d missTarget = actor->getPosition() + offset;
        CustomShell* shell =
            new CustomShell(actor, missTarget, stopAtTarget[wp], gameTime, shellLifetime, speed[wp],
                            damage[wp], radius[wp], color[wp]);
        GameFactory::getInstance().addObject(shell);
    }
    // The reserve fell when the weapon was loaded.
    actor->bulletFired();

    ReloadAction* reload = new ReloadAction(static_cast<int>(kTicksPerSecond * reloadTime[wp]));
    if (getNextAction() != nullptr)
        reload->setNextAction(getNextAction());
    setNextAction(reload);
}
