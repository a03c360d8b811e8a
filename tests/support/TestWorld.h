#ifndef FRAYMARK_TESTS_SUPPORT_TESTWORLD_H
#define FRAYMARK_TESTS_SUPPORT_TESTWORLD_H

#include "main/Misc.h"
#include "support/TempDirectory.h"
#include "support/TestAgent.h"

#include <memory>
#include <string>
#include <vector>

class Actor;
class Game;

/// A fresh battle for one test: options reset, the random source seeded, a new game (empty, or
/// read from a map of tests/data/maps through the real reader), actors with scripted agents.
///
///     TestWorld world({{"--respawns"}, "actor.speed=20\n", "actor-detour.map"});
///     Actor* a = world.addActor(Vector4d(10, 10), 1, "a");
///     world.agent(a).onDecide = [](ActorKnowledge*, GameTime) { return new ReloadAction(0); };
///     world.step(3);
class TestWorld {
public:
    struct Setup {
        /// Command-line options, e.g. {"--respawns", "--time", "5"}.
        std::vector<std::string> args = {};
        /// Configuration file text, "key=value" lines (actor.speed, weapon.*.ammo, ...).
        std::string config = "";
        /// A map file name under tests/data/maps; empty for an empty game with an empty graph.
        std::string map = "";
        unsigned int seed = 1;
    };

    TestWorld();
    explicit TestWorld(const Setup& setup);
    /// Replaces the game by an empty one, so the actors go before their agents.
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Game& game();
    /// A new actor with a new TestAgent, added to the game as the actors-file reader adds one.
    Actor* addActor(Vector4d position, unsigned int team = 1, const std::string& name = "");
    /// The agent of an actor made by addActor.
    TestAgent& agent(Actor* actor);
    /// n frames as the main loop runs them: the world update, then the AI update.
    void step(int frames = 1);

    /// Path of a file under tests/data.
    static std::string dataPath(const std::string& relative);

private:
    std::vector<std::pair<Actor*, std::unique_ptr<TestAgent>>> agents;
    std::unique_ptr<TempDirectory> configDir; ///< holds the configuration file, if any
    std::string configFile;
};

#endif
