#include "entities/HealthPack.h"

#include "entities/Actor.h"
#include "main/Configuration.h"

// The amount handed in is ignored: a health pack always gives the configured amount, read once
// here.
HealthPack::HealthPack(double x, double y, int index, int /*health*/)
    : Trigger(x, y, index), health(Configuration::getInstance().getInt("trigger.addHealth")) {
    color = 0xffffffff;
}

HealthPack::~HealthPack() = default;

Trigger::TriggerType HealthPack::getType() const {
    return Health;
}

void HealthPack::trigger(Actor* actor) {
    actor->addHealth(health);
}
