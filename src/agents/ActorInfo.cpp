/*
 * Copies an actor's readable state into a standalone value that later changes to the actor never
 * touch. Building from an actor sets defaults first, then snapshots. Snapshot can run again to
 * refresh the same object. Getters and setters work on the copy alone, and ordering compares names
 * only.
 */
#include "agents/ActorInfo.h"

#include "entities/Actor.h"

ActorInfo::ActorInfo()
    : armour(0), name(), position(0, 0, 0, 0), direction(0, 0, 0, 0), team(0), health(0),
      weaponType(Enumerations::Chaingun) {}

ActorInfo::ActorInfo(Actor* actor) : ActorInfo() {
    snapshot(actor);
}

void ActorInfo::snapshot(Actor* actor) {
    armour = actor->getArmour();
    // assign reuses the string's buffer when it is big enough, so refreshing a reused snapshot
    // need not allocate.
    name.assign(actor->getName());
    position = actor->getPosition();
    direction = actor->getDirection();
    // The cast keeps the team modulo 65536 when the actor's value is wider.
    team = static_cast<unsigned short>(actor->getTeam());
    health = actor->getHealth();
    weaponType = actor->getCurrentWeapon();
}

ActorInfo::ActorInfo(const ActorInfo& q) = default;

ActorInfo::~ActorInfo() = default;

Vector4d ActorInfo::getPosition() const {
    return position;
}

Vector4d ActorInfo::getDirection() const {
    return direction;
}

unsigned short ActorInfo::getTeam() const {
    return team;
}

int ActorInfo::getHealth() const {
    return health;
}

int ActorInfo::getArmour() const {
    return armour;
}

// Valid only while this snapshot lives and its name is not reassigned.
const char* ActorInfo::getName() const {
    return name.c_str();
}

Enumerations::WeaponType ActorInfo::getWeaponType() const {
    return weaponType;
}

void ActorInfo::setPosition(Vector4d position) {
    this->position = position;
}

void ActorInfo::setDirection(Vector4d direction) {
    this->direction = direction;
}

void ActorInfo::setTeam(unsigned short team) {
    this->team = team;
}

void ActorInfo::setHealth(int health) {
    this->health = health;
}

void ActorInfo::setArmour(int armour) {
    this->armour = armour;
}

void ActorInfo::setWeaponType(Enumerations::WeaponType weaponType) {
    this->weaponType = weaponType;
}

// std::char_traits<char> compares as unsigned char: byte order, a proper prefix first.
bool ActorInfo::operator<(const ActorInfo& q) const {
    return name < q.name;
}
