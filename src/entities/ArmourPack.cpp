/*
 * A map pack that, on pick-up, passes its fixed armour amount to the touching actor's addArmour.
 */
#include "entities/ArmourPack.h"

#include "entities/Actor.h"

ArmourPack::ArmourPack(double x, double y, int index, int armour)
    : Trigger(x, y, index), armour(armour) {
    color = 0xf00fffff;
}

ArmourPack::~ArmourPack() = default;

Trigger::TriggerType ArmourPack::getType() const {
    return Armour;
}

void ArmourPack::trigger(Actor* actor) {
    actor->addArmour(armour);
}
