#ifndef FRAYMARK_ENTITIES_TRIGGER_H
#define FRAYMARK_ENTITIES_TRIGGER_H

#include "entities/Entity.h"
#include "main/Misc.h"

class Actor;

/// A pack on the map: gives its contents to every actor touching it, then rests 1800 ticks.
class Trigger : public Entity {
public:
    enum TriggerType { Weapon = 0, Armour = 1, Health = 2 };

    Trigger(double x, double y, int index);
    ~Trigger() override;

    /// Packs never block a step.
    bool checkColision(Entity* entity, Vector4d distance) override;
    /// Packs never stop a shell.
    bool rayColision(Vector4d displacementVector, Vector4d rayPosition) override;
    void update(GameTime time) override;

    virtual TriggerType getType() const = 0;
    /// Gives the pack's contents to the actor.
    virtual void trigger(Actor* actor) = 0;

    bool isActive() const;

private:
    /// Number from the map record; kept, not used by the world.
    [[maybe_unused]] int index;
    /// The tick after which an inactive pack becomes active again.
    GameTime activateTime;
    /// Ticks of inactivity after a pick-up.
    int timeToActivate;
    bool active;
};

#endif
