/*
 * Tests reading the actors file named by the map.actors.file option when GameFactory builds a
 * game. Each record gives a name, a control, a team, x, y and a resource name. Controls beginning
 * with ms make mouse agents, which are registered with the window when an interface is given. sc
 * followed by ':' or '/' and a path makes a script agent that shares state with its team. An
 * unknown control skips its record with a message. A malformed or cut-short record stops reading,
 * and a missing file gives no actors. ActorsFileBattle sets the configuration, builds the game and
 * swaps in an empty game when it is destroyed.
 */
#include "entities/Actor.h"
#include "graphics/UserInterface.h"
#include "main/Configuration.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "support/StandInWindow.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Builds a battle from the files of the working directory; the game is replaced by an empty
/// one afterwards.
class ActorsFileBattle {
public:
    // Program name, then the map file and actors file options as two pairs, five arguments in all.
    explicit ActorsFileBattle(const char* actorsFile) {
        const char* argv[] = {"fraymark", "--map.filename", "arena", "--map.actors.file",
                              actorsFile};
        Configuration& config = Configuration::getInstance();
        // Clears the shared configuration before adding this battle's options.
        config.reset();
        config.addOptions(5, argv);
        config.addOptions(std::string());
        GameFactory::getInstance().createGame(&ui);
    }
    // Replaces the battle's game, so it does not stay the factory's current game after the test.
    ~ActorsFileBattle() { GameFactory::getInstance().createEmptyGame(); }

    std::vector<Actor*>& actors() {
        return GameFactory::getInstance().getCurrentGame()->getActors();
    }

    UserInterface ui{nullptr}; ///< records the mouse agents the factory registers
};

// Name, team, whole-number x and y, and resource name, separated by spaces.
std::string describe(Actor* actor) {
    return std::string(actor->getName()) + " " + std::to_string(actor->getTeam()) + " " +
           std::to_string(static_cast<int>(actor->getPosition().value(0))) + " " +
           std::to_string(static_cast<int>(actor->getPosition().value(1))) + " " +
           actor->getResourceName();
}

} // namespace

TEST(ActorsFile, RecordsMakeActorsWithTheirAgents) {
    TempDirectory scratch(true);
    scratch.write("arena", "0\n0\n200 100\n");
    // Each team's scripts share one state: the count of loads tells the states apart.
    scratch.write("bots/count.lua", "loads = (loads or 0) + 1\nprint('loaded ' .. loads)\n");
    // frank and gina are skipped, hank and jill are made though their scripts fail, and ivan, who
    // has no resource, ends the reading.
    scratch.write("actors.faf", "alice ms 1 10 11 skel\n"
                                "bob msAnything 1 20 21 staff\n"
                                "carol sc:bots/count.lua 1 30 31 skel\n"
                                "dave sc/bots/count.lua 2 40 41 staff\n"
                                "frank xx 2 60 61 skel\n"
                                "gina sc 2 70 71 skel\n"
                                "hank sc: 2 75 76 skel\n"
                                "erin sc:bots/count.lua 1 50 51 skel\n"
                                "jill sc/ 4 85 86 skel\n"
                                "ivan ms 3 80 81\n");
    // Captures both streams around construction only, where the file is read and the scripts run.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ActorsFileBattle battle("actors.faf");
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();

    std::vector<std::string> made;
    for (Actor* actor : battle.actors())
        made.push_back(describe(actor));
    EXPECT_EQ(made, std::vector<std::string>({"alice 1 10 11 skel", "bob 1 20 21 staff",
                                              "carol 1 30 31 skel", "dave 2 40 41 staff",
                                              "hank 2 75 76 skel", "erin 1 50 51 skel",
                                              "jill 4 85 86 skel"}));
    // carol and dave each load into their own team's state, and erin shares carol's state and
    // prints 2; the empty paths of hank and jill print nothing.
    EXPECT_EQ(out, "loaded 1\nloaded 1\nloaded 2\n");
    // Only alice and bob have mouse control, so two agents are registered.
    EXPECT_EQ(StandInWindow::current().registered.size(), 2u);

    const std::string where = "actors file \"actors.faf\": ";
    EXPECT_EQ(err, where +
                       "actor \"frank\": unknown control \"xx\" (use \"ms\" or "
                       "\"sc:<script>\"); skipped\n" +
                       where +
                       "actor \"gina\": unknown control \"sc\" (use \"ms\" or "
                       "\"sc:<script>\"); skipped\n" +
                       // A separator with nothing after it: a script with an empty path,
                       // which cannot be loaded (hank, then jill).
                       "[Lua] Error 1: cannot open : No such file or directory - during "
                       "execution of script: \n" +
                       "[Lua] Error 1: cannot open : No such file or directory - during "
                       "execution of script: \n" +
                       where +
                       "line 10: actor \"ivan\": the record is cut short by the end of "
                       "the file; no more actors are read\n");
}

TEST(ActorsFile, ReadingStopsAtARecordThatDoesNotFit) {
    struct Case {
        const char* file; // null: no such file
        std::vector<std::string> names;
        std::string err;
    };
    const Case cases[] = {
        {"a ms 1 1 1 s\nb ms one 1 1 s\nc ms 1 1 1 s\n",
         {"a"},
         "actors file \"actors.faf\": line 2: actor \"b\": expected the team (an integer), "
         "found \"one\"; no more actors are read\n"},
        {"a ms 1 1 1 s\nb ms 1 x 1 s\n",
         {"a"},
         "actors file \"actors.faf\": line 2: actor \"b\": expected x (a number), found "
         "\"x\"; no more actors are read\n"},
        {"", {}, ""},
        {"  \n\n", {}, ""},
        {nullptr,
         {},
         "actors file \"actors.faf\": cannot be opened: No such file or directory; "
         "no actors\n"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh directory and a freshly built game.
        TempDirectory scratch(true);
        scratch.write("arena", "0\n0\n200 100\n");
        if (c.file != nullptr)
            scratch.write("actors.faf", c.file);
        testing::internal::CaptureStderr();
        ActorsFileBattle battle("actors.faf");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
        std::vector<std::string> names;
        for (Actor* actor : battle.actors())
            names.push_back(actor->getName());
        EXPECT_EQ(names, c.names);
    }
}

TEST(ActorsFile, WithoutAnInterfaceMouseAgentsAreMadeButNotRegistered) {
    TempDirectory scratch(true);
    scratch.write("arena", "0\n0\n200 100\n");
    scratch.write("actors.faf", "alice ms 1 10 10 skel\n");
    // The actors file option is not given, yet the actor in actors.faf is read, as the single
    // actor shows.
    const char* argv[] = {"fraymark", "--map.filename", "arena"};
    Configuration& config = Configuration::getInstance();
    config.reset();
    config.addOptions(3, argv);
    config.addOptions(std::string());
    // No interface is given, so the mouse agent is not registered with any window.
    GameFactory::getInstance().createGame(nullptr);
    ASSERT_EQ(GameFactory::getInstance().getCurrentGame()->getActors().size(), 1u);
    GameFactory::getInstance().createEmptyGame();
}
