#ifndef FRAYMARK_ENTITIES_HEALTHPACK_H
#define FRAYMARK_ENTITIES_HEALTHPACK_H

#include "entities/Trigger.h"

/// Adds health, capped at the configured maximum.
class HealthPack : public Trigger {
public:
    /// The amount comes from "trigger.addHealth" at construction; health is not used.
    HealthPack(double x, double y, int index, int health);
    ~HealthPack() override;

    TriggerType getType() const override;
    void trigger(Actor* actor) override;

private:
    int health;
};

#endif
