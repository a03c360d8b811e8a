#include "agents/ActorKnowledge.h"

#include "entities/Actor.h"
#include "main/Configuration.h"
#include "main/Game.h"
#include "main/GameFactory.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstring>

ActorKnowledge::ActorKnowledge(Actor* actor) : actor(actor) {}

ActorKnowledge::~ActorKnowledge() = default;

void ActorKnowledge::updateSpotting() {
    Game* game = GameFactory::getInstance().getCurrentGame();
    assert(game != nullptr);
    inSight.clear();
    Vector4d own = actor->getPosition();
    const std::vector<Actor*>& actors = game->getActors();
    for (std::size_t i = 0; i < actors.size(); ++i) {
        Actor* other = actors[i];
        if (other->isDead())
            continue;
        Vector4d position = other->getPosition();
        // Exact equality keeps the observer (and anyone on its very spot) out of the set.
        if (!(position != own))
            continue;
        if (other->anyRayCrateColision(position - own, own))
            continue;
        inSight.emplace_back(other, i);
    }
    // By name; of several actors sharing a name, the first in the actor list comes first and
    // is the one seen.
    std::sort(inSight.begin(), inSight.end(),
              [](const std::pair<Actor*, std::size_t>& a, const std::pair<Actor*, std::size_t>& b) {
                  int order = std::strcmp(a.first->getName(), b.first->getName());
                  return order < 0 || (order == 0 && a.second < b.second);
              });
    seenCount = 0;
    for (std::size_t k = 0; k < inSight.size(); ++k) {
        if (k > 0 && std::strcmp(inSight[k - 1].first->getName(), inSight[k].first->getName()) == 0)
            continue;
        if (seenCount == seenActors.size())
            seenActors.emplace_back();
        seenActors[seenCount++].snapshot(inSight[k].first);
    }
}

std::vector<ActorInfo> ActorKnowledge::getSeenActors() {
    return std::vector<ActorInfo>(seenActors.begin(), seenActors.begin() + seenCount);
}

std::vector<ActorInfo> ActorKnowledge::getSeenFriends() {
    std::vector<ActorInfo> friends;
    unsigned short team = getTeam();
    for (std::size_t i = 0; i < seenCount; ++i)
        if (seenActors[i].getTeam() == team)
            friends.push_back(seenActors[i]);
    return friends;
}

std::vector<ActorInfo> ActorKnowledge::getSeenFoes() {
    std::vector<ActorInfo> foes;
    unsigned short team = getTeam();
    for (std::size_t i = 0; i < seenCount; ++i)
        if (seenActors[i].getTeam() != team)
            foes.push_back(seenActors[i]);
    return foes;
}

int ActorKnowledge::getEstimatedTimeToReach(Vector4d self, Vector4d target) {
    double distance = (target - self).length();
    double speed = Configuration::getInstance().getDouble("actor.speed");
    double ticks = distance / (speed / 30.0);
    // A speed of 0 or less, or a walk too long to count, never arrives: the largest count.
    if (!(speed > 0.0) || !(ticks < static_cast<double>(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(ticks);
}

ActorInfo ActorKnowledge::getSelf() {
    return ActorInfo(actor);
}

Navigation* ActorKnowledge::getNavigation() {
    return actor->getNavigation();
}

int ActorKnowledge::getAmmo(Enumerations::WeaponType type) {
    assert(type >= Enumerations::Chaingun && type < Enumerations::WeaponSize);
    return actor->getAmmo(type);
}

bool ActorKnowledge::isLoaded(Enumerations::WeaponType type) {
    assert(type >= Enumerations::Chaingun && type < Enumerations::WeaponSize);
    return actor->isLoaded(type);
}

Vector4d ActorKnowledge::getPosition() {
    return actor->getPosition();
}

Vector4d ActorKnowledge::getDirection() {
    return actor->getDirection();
}

Enumerations::WeaponType ActorKnowledge::getWeaponType() {
    return actor->getCurrentWeapon();
}

unsigned short ActorKnowledge::getTeam() {
    return static_cast<unsigned short>(actor->getTeam());
}

const char* ActorKnowledge::getName() const {
    return actor->getName();
}

int ActorKnowledge::getHealth() {
    return actor->getHealth();
}

int ActorKnowledge::getArmour() {
    return actor->getArmour();
}

bool ActorKnowledge::isMoving() {
    return actor->isMoving();
}

Vector4d ActorKnowledge::getLongDestination() {
    return actor->getLongDestination();
}

Vector4d ActorKnowledge::getShortDestination() {
    return actor->getShortDestination();
}

Actor* ActorKnowledge::getActor() {
    return actor;
}
