#ifndef FRAYMARK_ACTIONS_SHOOTATACTION_H
#define FRAYMARK_ACTIONS_SHOOTATACTION_H

#include "actions/Action.h"
#include "main/Misc.h"

class Actor;

/// Fires the current weapon at a point: loads first if needed, turns, waits for the firing
/// delay and the facing, fires, and leaves a reload behind.
class ShootAtAction : public Action {
public:
    explicit ShootAtAction(Vector4d target);
    ~ShootAtAction() override;

    void onEnter(Actor* actor, GameTime gameTime) override;
    bool execute(Actor* actor, GameTime gameTime) override;
    /// The shot itself.
    void onExit(Actor* actor, GameTime gameTime) override;

    // The weapon table, indexed by Enumerations::WeaponType.
    /// The shell stops (and a rocket explodes) at its aim point.
    static const bool stopAtTarget[Enumerations::WeaponSize];
    /// Shells per shot.
    static const int numberOfParticles[Enumerations::WeaponSize];
    /// Standard deviation of each shell's aim error, in degrees.
    static const double arc[Enumerations::WeaponSize];
    /// Shots a weapon pack adds to the reserve.
    static const int ammoPacks[Enumerations::WeaponSize];
    /// Explosion radius; 0 makes a direct-hit shell.
    static const double radius[Enumerations::WeaponSize];
    /// Seconds of the reload after a shot (kTicksPerSecond ticks each); the reload a shot puts
    /// before itself lasts this many ticks, truncated.
    static const double reloadTime[Enumerations::WeaponSize];
    /// Damage of one shell (of an explosion at its centre).
    static const double damage[Enumerations::WeaponSize];
    /// Colour of the shells and of the weapon's pack, 0xRRGGBBAA.
    static const unsigned int color[Enumerations::WeaponSize];
    /// Shell speed in map units per second.
    static const double speed[Enumerations::WeaponSize];
    /// Ticks from the action's entry before the shot may fire.
    static const double shootTime[Enumerations::WeaponSize];

private:
    /// The aim point.
    Vector4d target;
};

#endif
