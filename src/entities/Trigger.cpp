#include "entities/Trigger.h"

#include "entities/Actor.h"
#include "main/Game.h"
#include "main/GameFactory.h"

#include <vector>

Trigger::Trigger(double x, double y, int index)
    : index(index), activateTime(0), timeToActivate(1800), active(true) {
    position = Vector4d(x, y, 0, 0);
}

Trigger::~Trigger() = default;

bool Trigger::checkColision(Entity* entity, Vector4d distance) {
    (void)entity;
    (void)distance;
    return false;
}

bool Trigger::rayColision(Vector4d displacementVector, Vector4d rayPosition) {
    (void)displacementVector;
    (void)rayPosition;
    return false;
}

void Trigger::update(GameTime time) {
    if (active) {
        // Every actor touching the pack in this tick gets its contents, dead ones included.
        std::vector<Entity*>& objects = GameFactory::getInstance().getCurrentGame()->getObjects();
        for (Entity* entity : objects) {
            if (entity == this)
                continue;
            Actor* actor = dynamic_cast<Actor*>(entity);
            if (actor == nullptr || !actor->checkColision(this, Vector4d(0, 0, 0, 0)))
                continue;
            trigger(actor);
            active = false;
            activateTime = time + timeToActivate;
        }
    } else if (activateTime < time) {
        // Nothing is given out in the tick the pack wakes up.
        active = true;
    }
}

bool Trigger::isActive() const {
    return active;
}
