#include "agents/ActorKnowledge.h"

#include "entities/Actor.h"
#include "main/Configuration.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "main/Misc.h"

#include <cassert>
#include <climits>
#include <cmath>
#include <cstdint>

ActorKnowledge::ActorKnowledge(Actor* actor) : actor(actor) {}

ActorKnowledge::~ActorKnowledge() = default;

void ActorKnowledge::updateSpotting() {
    Game* game = GameFactory::getInstance().getCurrentGame();
    assert(game != nullptr);
    seenCount = 0;
    Vector4d own = actor->getPosition();
    // Walking the actors in name order fills the list in order; of several actors sharing a
    // name, the first in the actor list that is in sight is the one seen. Which actors are in
    // sight does not depend on the order they are looked at in.
    std::size_t lastSeenName = SIZE_MAX;
    for (const Game::NamedActor& entry : game->getActorsByName()) {
        if (entry.name == lastSeenName)
            continue;
        Actor* other = entry.actor;
        if (other->isDead())
            continue;
        Vector4d position = other->getPosition();
        // Exact equality keeps the observer (and anyone on its very spot) out of the set.
        if (!(position != own))
            continue;
        if (other->anyRayCrateColision(position - own, own))
            continue;
        if (seenCount == seenActors.size())
            seenActors.emplace_back();
        seenActors[seenCount++].snapshot(other);
        lastSeenName = entry.name;
    }
}

std::vector<ActorInfo> ActorKnowledge::getSeenActors() {
    return std::vector<ActorInfo>(seenActors.begin(), seenActors.begin() + seenCount);
}

std::vector<ActorInfo> ActorKnowledge::getSeenFriends() {
    std::vector<ActorInfo> friends;
    friends.reserve(seenCount);
    unsigned short team = getTeam();
    for (std::size_t i = 0; i < seenCount; ++i)
        if (seenActors[i].getTeam() == team)
            friends.push_back(seenActors[i]);
    return friends;
}

std::vector<ActorInfo> ActorKnowledge::getSeenFoes() {
    std::vector<ActorInfo> foes;
    foes.reserve(seenCount);
    unsigned short team = getTeam();
    for (std::size_t i = 0; i < seenCount; ++i)
        if (seenActors[i].getTeam() != team)
            foes.push_back(seenActors[i]);
    return foes;
}

int ActorKnowledge::getEstimatedTimeToReach(Vector4d self, Vector4d target) {
    double distance = (target - self).length();
    double speed = Configuration::getInstance().getDouble("actor.speed");
    double ticks = distance / (speed / kTicksPerSecond);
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
