/*
 * Declares the armour pack: a Trigger reporting the Armour type that stores one amount to hand
 * out.
 */
#ifndef FRAYMARK_ENTITIES_ARMOURPACK_H
#define FRAYMARK_ENTITIES_ARMOURPACK_H

#include "entities/Trigger.h"

/// Adds armour, capped at the configured maximum.
class ArmourPack : public Trigger {
public:
    ArmourPack(double x, double y, int index, int armour);
    ~ArmourPack() override;

    TriggerType getType() const override;
    void trigger(Actor* actor) override;

private:
    int armour;
};

#endif
