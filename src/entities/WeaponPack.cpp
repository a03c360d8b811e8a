/*
 * Builds a pack for one weapon, coloured from ShootAtAction's table, that gives the touching actor
 * that weapon's pack amount from the same table.
 */
#include "entities/WeaponPack.h"

#include "actions/ShootAtAction.h"
#include "entities/Actor.h"

#include <cassert>

WeaponPack::WeaponPack(double x, double y, Enumerations::WeaponType type, int index)
    : Trigger(x, y, index), type(type) {
    // The map reader only builds packs of the four weapons.
    assert(type >= Enumerations::Chaingun && type < Enumerations::WeaponSize);
    color = ShootAtAction::color[type];
}

WeaponPack::~WeaponPack() = default;

Trigger::TriggerType WeaponPack::getType() const {
    return Weapon;
}

void WeaponPack::trigger(Actor* actor) {
    actor->addAmmo(type, ShootAtAction::ammoPacks[type]);
}
