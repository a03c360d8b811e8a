#ifndef FRAYMARK_ENTITIES_WEAPONPACK_H
#define FRAYMARK_ENTITIES_WEAPONPACK_H

#include "entities/Trigger.h"
#include "main/Misc.h"

/// Adds the weapon table's pack amount to the reserve of one weapon, without cap.
class WeaponPack : public Trigger {
public:
    /// Note the order: the weapon comes before the index.
    WeaponPack(double x, double y, Enumerations::WeaponType type, int index);
    ~WeaponPack() override;

    TriggerType getType() const override;
    void trigger(Actor* actor) override;

private:
    Enumerations::WeaponType type;
};

#endif
