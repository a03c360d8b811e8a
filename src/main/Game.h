#ifndef FRAYMARK_MAIN_GAME_H
#define FRAYMARK_MAIN_GAME_H

#include "main/Misc.h"

#include <chrono>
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
    Team2LuaEnvMap luaTeams;                  ///< owned; closed by the destructor
    std::chrono::system_clock::time_point start_game;
    std::chrono::system_clock::time_point end_game;
};

#endif
