#ifndef FRAYMARK_MAIN_GAME_H
#define FRAYMARK_MAIN_GAME_H

#include "main/Misc.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct lua_State;
class AbstractFrontend;
class Actor;
class Entity;
class Navigation;

/// Team number to the Lua state shared by that team's scripts.
typedef std::map<int, lua_State*> Team2LuaEnvMap;

/// The running battle: clock, world, front ends, the passes of a frame and the end test.
class Game {
    friend class GameFactory;

public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// The map's graph, spawn points and packs; owned.
    std::unique_ptr<Navigation> navigation;

    void updateWorld();
    void runFrontends();
    bool isFinished();
    void updateAI();
    /// The game owns the front end from now on.
    void addFrontend(AbstractFrontend* frontend);
    void inflictDamage(Actor* actor, int damage, GameTime time, Actor* attacker);
    /// The entity list itself; callers may reorder it (the front end sorts it).
    std::vector<Entity*>& getObjects();
    std::vector<Actor*>& getActors();
    /// An actor of the actor list and the number of its name among the distinct names.
    struct NamedActor {
        Actor* actor;
        std::size_t name;
    };
    /// The actors ordered by name, then by place in the actor list; renewed when the list or
    /// a name has changed since the last call.
    const std::vector<NamedActor>& getActorsByName();
    /// The solid entities of the entity list (the walls), for the wall ray test, which needs
    /// no others; kept in step with the list as entities enter and leave it.
    const std::vector<Entity*>& getSolidObjects() const;
    void printResults();
    GameTime getGameTime();
    double getHeight();
    double getWidth();
    void startGame();
    /// Tests: start the battle's clock at a given moment.
    void startGame(std::chrono::system_clock::time_point at);
    void endGame();
    /// Tests: stop the battle's clock at a given moment.
    void endGame(std::chrono::system_clock::time_point at);
    /// Whole seconds left, truncated toward zero; negative once the time is over.
    int getTimeToEnd();

private:
    double elapsedSeconds() const;

    double height;
    double width;
    GameTime gameTime;
    std::vector<AbstractFrontend*> frontends; ///< owned
    std::vector<Entity*> objects;             ///< owned
    std::vector<Actor*> actors;               ///< not owned; each is also in objects
    std::vector<Entity*> solids;              ///< not owned; each is also in objects
    std::vector<NamedActor> byName;           ///< not owned; see getActorsByName
    std::vector<Actor*> byNameFrom;           ///< the actor list byName was made from
    std::uint64_t byNameChanges = 0;          ///< Actor::getNameChanges() when it was made
    Team2LuaEnvMap luaTeams;                  ///< owned; closed by the destructor
    std::chrono::system_clock::time_point start_game;
    std::chrono::system_clock::time_point end_game;
};

#endif
