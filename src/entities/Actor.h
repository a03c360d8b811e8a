#ifndef FRAYMARK_ENTITIES_ACTOR_H
#define FRAYMARK_ENTITIES_ACTOR_H

#include "entities/Entity.h"
#include "main/Misc.h"

#include <memory>
#include <string>
#include <vector>

class AbstractAgent;
class Action;
class ActorInfo;
class ActorKnowledge;
class Navigation;

/// A fighter of a team, driven by its agent and always busy with one action.
class Actor : public Entity {
    friend class GameFactory; // writes name after construction

public:
    Actor(AbstractAgent* agent, unsigned int team, Vector4d position);
    ~Actor() override;

    /// World update: movement, turning and one step of the current action; nothing when dead.
    void update(GameTime time) override;
    /// AI update: spotting, the agent's start once per life, then a decision if breakable.
    virtual void act(GameTime time);
    /// Spawn and respawn: fresh health, ammunition, weapon and a waiting action at position.
    /// Keeps the way, the counters, the name, the team, the agent and the facing.
    void reset(Vector4d position, GameTime time);

    /// The current action, still owned by the actor, or null.
    Action* getCurrentAction() const;
    /// Takes ownership of a and destroys the previous action with the successors it held.
    void resetCurrentAction(Action* a);
    /// Takes ownership of a and releases the previous action undestroyed: the caller answers for
    /// it (a shot hands itself to its reload as successor).
    void setCurrentAction(Action* a);
    /// Start tick of the current action; the game's tick when there is none.
    GameTime getActionStarted() const;
    /// The current action is a dying one.
    bool isDead() const;

    int getHealth() const;
    void setHealth(int h);
    int getArmour() const;
    void setArmour(int a);
    /// Capped from above at "actor.maxHealth", read at every call.
    void addHealth(int h);
    /// Capped from above at "actor.maxArmour", read at every call.
    void addArmour(int a);
    /// No cap but the int range, where the sum saturates. A value that is no weapon does nothing.
    void addAmmo(Enumerations::WeaponType t, int n);
    /// Reserve of that weapon, not counting the loaded shot; 0 for a value that is no weapon.
    int getAmmo(Enumerations::WeaponType t) const;
    /// False for a value that is no weapon.
    bool isLoaded(Enumerations::WeaponType t) const;
    /// Moves one shot from the reserve into the weapon without testing the reserve (callers do).
    /// A value that is no weapon does nothing.
    void loadAmmo(Enumerations::WeaponType t);
    /// The weapon in hand has fired its loaded shot.
    void bulletFired();
    Enumerations::WeaponType getCurrentWeapon() const;
    /// A value that is no weapon keeps the weapon in hand.
    void setCurrentWeapon(Enumerations::WeaponType weapon);
    /// Map units per second.
    double getSpeed() const;
    unsigned int getTeam() const;
    /// Valid while the name is unchanged.
    const char* getName() const;
    /// Tests: the actors-file reader writes the name directly.
    void setName(const std::string& newName);
    /// Counts the calls of setName in the process, so that orders by name know when to renew.
    static std::uint64_t getNameChanges();
    std::string getResourceName() const;
    void setResourceName(std::string resource);
    /// Ownership stays with the actor.
    ActorKnowledge* getActorKnowledge() const;
    ActorInfo getActorInfo();
    void updateSpotting();
    Navigation* getNavigation() const;
    Vector4d getLongDestination() const;
    Vector4d getShortDestination() const;
    /// The move vector is not exactly the zero vector.
    bool isMoving() const;
    int getKills() const;
    int getKilled() const;
    int getFriendKills() const;
    void incrementKills();
    void incrementKilled();
    void incrementFriendsKilled();

    /// One tick of walking: look-ahead, step, arrival gate, blocking.
    void move();
    /// One tick of turning toward the wanted facing, 22.5 degrees at most.
    void rotate();
    /// Walks straight when no wall is in the way, else along a path of the navigation graph.
    void setDestination(Vector4d vect);
    /// The travel direction, stored as a unit vector (or zero: standing).
    void setMoveVector(Vector4d vect);
    /// The wanted facing, stored as a unit vector (or zero: turns for ever).
    void setDirectionVector(Vector4d vect);

private:
    /// A new WaitAction replaces the current action and is entered.
    void installWait(GameTime time);
    /// Destroys an action that did not finish, with the successors hanging from it, sparing
    /// keep (the action that replaces it).
    static void discard(Action* replaced, const Action* keep);

    /// Loaded shot per weapon.
    bool loaded[Enumerations::WeaponSize];
    /// Reserve per weapon, not counting the loaded shot.
    int ammo[Enumerations::WeaponSize];
    int armour;
    std::string name;
    /// May become zero or negative.
    int health;
    /// The agent's start has run in this life.
    bool started;
    /// Final goal of movement.
    Vector4d longDestination;
    /// The point walked to now: a waypoint or the final goal.
    Vector4d shortDestination;
    /// Node positions of the waypoints ahead, the next one at the back.
    std::vector<int> way;
    /// Travel direction: a unit vector or zero.
    Vector4d moveVector;
    /// Wanted facing: a unit vector or zero.
    Vector4d directionVector;
    std::unique_ptr<ActorKnowledge> actorKnowledge; ///< owned
    AbstractAgent* agent;                           ///< not owned; lives until the process ends
    /// Map units per second.
    double speed;
    /// Sprite resource key.
    std::string resourceName;
    unsigned int team;
    Enumerations::WeaponType currentWeapon;
    /// Actors of other teams this actor killed.
    int kills;
    /// This actor's deaths.
    int killed;
    /// This actor's deaths caused by a team-mate or itself.
    int friendkills;
    std::unique_ptr<Action> currentAction; ///< owned
};

#endif
