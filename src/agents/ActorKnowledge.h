#ifndef FRAYMARK_AGENTS_ACTORKNOWLEDGE_H
#define FRAYMARK_AGENTS_ACTORKNOWLEDGE_H

#include "agents/ActorInfo.h"
#include "main/Misc.h"

#include <cstddef>
#include <set>
#include <vector>

class Actor;
class Navigation;
class ObjectInfo;

/// An agent's window on the world: its own actor, the actors in sight and the navigation graph.
class ActorKnowledge {
public:
    explicit ActorKnowledge(Actor* actor);
    ~ActorKnowledge();
    ActorKnowledge(const ActorKnowledge&) = delete;
    ActorKnowledge& operator=(const ActorKnowledge&) = delete;

    /// Rebuilds the set of living actors that no wall hides, one per name.
    void updateSpotting();
    std::vector<ActorInfo> getSeenActors();
    std::vector<ActorInfo> getSeenFriends();
    std::vector<ActorInfo> getSeenFoes();
    /// Ticks to walk the straight line at the configured actor speed.
    int getEstimatedTimeToReach(Vector4d self, Vector4d target);

    // Everything below reads the live actor.
    ActorInfo getSelf();
    Navigation* getNavigation();
    int getAmmo(Enumerations::WeaponType type);
    bool isLoaded(Enumerations::WeaponType type);
    Vector4d getPosition();
    Vector4d getDirection();
    Enumerations::WeaponType getWeaponType();
    unsigned short getTeam();
    /// Points into the actor's own storage.
    const char* getName() const;
    int getHealth();
    int getArmour();
    bool isMoving();
    Vector4d getLongDestination();
    Vector4d getShortDestination();
    Actor* getActor();

private:
    /// The actors seen at the last updateSpotting: the first seenCount entries, in ascending
    /// name order, one per name. Entries past them are kept for reuse, so that a refresh
    /// allocates nothing once the vector has grown.
    std::vector<ActorInfo> seenActors;
    std::size_t seenCount = 0;
    std::set<ObjectInfo*> seenObjects; ///< never filled
    Actor* actor;                      ///< the observed actor, which owns this; not owned
};

#endif
