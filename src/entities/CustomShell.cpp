/*
 * Moves a projectile each tick along a direction fixed at firing, from its shooter toward an aim
 * point. A flight ends on timeout, on passing the aim point, or on crossing a solid entity or
 * living actor. Ending sets invalidateTime to the next tick rather than invalidating at once, so
 * the final step is still taken. A shell with a radius explodes in that final tick, while one with
 * radius 0 damages only the nearest actor it hit along the step.
 */
#include "entities/CustomShell.h"

#include "entities/Actor.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "main/Misc.h"

#include <cassert>
#include <vector>

CustomShell::CustomShell(Entity* src, Vector4d destination, bool stopAtDestination,
                         GameTime fireTime, int timeToInvalidate, double speed, double damage,
                         double radius, unsigned int color)
    : radius(radius), invalidateTime(fireTime + timeToInvalidate), source(src),
      destination(destination), stopAtDestination(stopAtDestination), speed(speed), damage(damage) {
    position = src->getPosition();
    this->color = color;
    direction = (destination - position).normal();
    // prevPosition starts at the muzzle, so it is meaningful before the first update.
    prevPosition = position;
}

CustomShell::~CustomShell() = default;

bool CustomShell::checkColision(Entity* entity, Vector4d distance) {
    (void)entity;
    (void)distance;
    return false;
}

void CustomShell::update(GameTime time) {
    Vector4d previousPosition = position;
    // Speed is per second, so dividing by ticks per second gives the distance of one tick.
    Vector4d displacementVector = direction * speed / kTicksPerSecond;
    Vector4d nextPosition = previousPosition + displacementVector;
    Vector4d a = destination - previousPosition;
    Vector4d b = destination - nextPosition;

    // Checked before moving, so the shell does not move in the tick it is removed.
    if (invalidateTime <= time) {
        invalidate();
        return;
    }

    if (stopAtDestination) {
        for (int i = 0; i < 4; ++i) {
            // A sign change on any axis means the step passes the aim point: with destination x
            // 10, position 8 and next 12, a is 2 and b is -2. A zero component gives a product of
            // 0, which does not count.
            if (b.value(i) * a.value(i) < 0) {
                nextPosition = destination;
                invalidateTime = time + 1;
                break;
            }
        }
    }

    Game* game = GameFactory::getInstance().getCurrentGame();
    Entity* hit = nullptr;
    for (Entity* entity : game->getObjects()) {
        if (entity == this || entity == source)
            continue;
        bool counts = entity->solid;
        if (!counts) {
            Actor* actor = dynamic_cast<Actor*>(entity);
            counts = actor != nullptr && actor->getHealth() > 0;
        }
        // The whole step is tested, even when the aim point shortened it.
        if (!counts || !entity->rayColision(displacementVector, previousPosition))
            continue;
        // Anything on the path ends the flight, even when it lies beyond the step's end.
        invalidateTime = time + 1;
        double distance = entity->rayColisionDistance(displacementVector, previousPosition);
        // Compared against the step as it stands, possibly already shortened, so each later hit
        // must lie closer than the previous one and the nearest wins.
        if ((nextPosition - previousPosition).length() > distance) {
            hit = entity;
            nextPosition = previousPosition + direction * distance;
        }
    }

    prevPosition = previousPosition;
    position = nextPosition;

    if (radius != 0) {
        // Only in the final tick; a rocket that runs out of time returns at the timeout check and
        // never explodes.
        if (invalidateTime == time + 1)
            explode(time);
    } else if (Actor* victim = dynamic_cast<Actor*>(hit)) {
        Actor* attacker = dynamic_cast<Actor*>(source);
        assert(attacker != nullptr && "shells are fired by actors");
        game->inflictDamage(victim, static_cast<int>(damage), time, attacker);
    }
}

void CustomShell::explode(GameTime time) {
    Game* game = GameFactory::getInstance().getCurrentGame();
    Actor* attacker = dynamic_cast<Actor*>(source);
    assert(attacker != nullptr && "shells are fired by actors");
    // The shooter and dead actors are caught too.
    for (Actor* actor : game->getActors()) {
        Vector4d particleVector = actor->getPosition() - position;
        double distance = particleVector.length();
        if (distance < radius && !anyRayCrateColision(particleVector, position)) {
            // Linear fall-off, truncated: with radius 10, damage 100 and an actor 4 away, the
            // actor takes 60.
            int actorDamage = static_cast<int>((radius - distance) * damage / radius);
            game->inflictDamage(actor, actorDamage, time, attacker);
        }
    }
}

double CustomShell::getRadius() const {
    return radius;
}

double CustomShell::getInvalidateTime() const {
    return static_cast<double>(invalidateTime);
}

Vector4d CustomShell::getPrevPosition() const {
    return prevPosition;
}
