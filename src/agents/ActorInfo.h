#ifndef FRAYMARK_AGENTS_ACTORINFO_H
#define FRAYMARK_AGENTS_ACTORINFO_H

#include "main/Misc.h"

#include <string>

class Actor;

/// A value snapshot of an actor; it never follows the actor, and setters change only the copy.
class ActorInfo {
public:
    /// Empty name, zero position and direction; team, health, armour 0 and the chaingun.
    ActorInfo();
    explicit ActorInfo(Actor* actor);
    ActorInfo(const ActorInfo& q);
    ActorInfo& operator=(const ActorInfo& q) = default;
    virtual ~ActorInfo();
    /// Takes a fresh snapshot of the actor into this one, reusing its storage.
    void snapshot(Actor* actor);

    Vector4d getPosition() const;
    Vector4d getDirection() const;
    unsigned short getTeam() const;
    int getHealth() const;
    int getArmour() const;
    /// Points into this snapshot's own name.
    const char* getName() const;
    Enumerations::WeaponType getWeaponType() const;

    void setPosition(Vector4d position);
    void setDirection(Vector4d direction);
    void setTeam(unsigned short team);
    void setHealth(int health);
    void setArmour(int armour);
    void setWeaponType(Enumerations::WeaponType weaponType);

    /// By name, as byte strings.
    bool operator<(const ActorInfo& q) const;

protected:
    int armour;
    std::string name;
    Vector4d position;
    Vector4d direction;
    unsigned short team;
    int health;
    Enumerations::WeaponType weaponType;
};

#endif
