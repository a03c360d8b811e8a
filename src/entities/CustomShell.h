#ifndef FRAYMARK_ENTITIES_CUSTOMSHELL_H
#define FRAYMARK_ENTITIES_CUSTOMSHELL_H

#include "entities/Entity.h"
#include "main/Misc.h"

/// A projectile flying from its shooter toward an aim point: a direct-hit shell, or a rocket
/// (radius above 0) that explodes.
class CustomShell : public Entity {
public:
    CustomShell(Entity* src, Vector4d destination, bool stopAtDestination, GameTime fireTime,
                int timeToInvalidate, double speed, double damage, double radius,
                unsigned int color);
    ~CustomShell() override;

    /// Shells never block a step.
    bool checkColision(Entity* entity, Vector4d distance) override;
    void update(GameTime time) override;
    /// Damages every actor within the radius that no wall shields.
    void explode(GameTime time);

    double getRadius() const;
    /// The tick at which the shell is removed; one past the current tick in its last tick.
    double getInvalidateTime() const;
    /// Where the latest step started.
    Vector4d getPrevPosition() const;

private:
    /// Explosion radius; 0 makes a direct-hit shell.
    double radius;
    GameTime invalidateTime;
    Vector4d prevPosition;
    Entity* source; ///< not owned; the shooter, an actor that lives as long as the game
    Vector4d destination;
    bool stopAtDestination;
    /// Map units per second.
    double speed;
    /// Damage of a direct hit, or of an explosion at its centre.
    double damage;
};

#endif
