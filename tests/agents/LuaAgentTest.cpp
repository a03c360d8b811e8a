#include "agents/LuaAgent.h"
#include "actions/Action.h"
#include "agents/ActorKnowledge.h"
#include "entities/Actor.h"
#include "main/GameFactory.h"
#include "support/TeamState.h"
#include "support/TempDirectory.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// Type of the action a decision hands over, or -1 for none; the action is destroyed.
int decide(LuaAgent& agent, GameTime time = 1) {
    std::unique_ptr<Action> action(agent.whatToDoNow(nullptr, time));
    return action ? static_cast<int>(action->getActionType()) : -1;
}

/// Feeds the standard input from a string while it lives.
class StdinFrom {
public:
    explicit StdinFrom(const std::string& text) : input(text), saved(std::cin.rdbuf()) {
        std::cin.rdbuf(input.rdbuf());
        std::cin.clear();
    }
    ~StdinFrom() {
        std::cin.rdbuf(saved);
        std::cin.clear();
    }
    /// What the program has not read.
    std::string rest() {
        std::cin.clear();
        std::string text;
        std::getline(std::cin, text, '\0');
        return text;
    }

private:
    std::istringstream input;
    std::streambuf* saved;
};

} // namespace

TEST(LuaAgent, ScriptingInterfaceFromLua) {
    TempDirectory scratch(true);
    scratch.write("lua/interface.lua", readDataFile("lua/interface.lua"));
    // The map has three waypoints in a row, three packs, a spawn point and a wall from
    // (50, 30) to (50, 50).
    TestWorld world({{}, "", "agents-interface.map"});
    TeamState state = newTeamState();
    testing::internal::CaptureStderr();
    LuaAgent agent("lua/interface.lua", state.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    Actor* me = new Actor(&agent, 1, Vector4d(10, 80));
    me->setName("me");
    GameFactory::getInstance().addActorForTest(me);
    world.addActor(Vector4d(20, 80), 65537, "mate");
    world.addActor(Vector4d(90, 80), 2, "foe");
    world.addActor(Vector4d(60, 40), 2, "hidden");

    // Start and first decision: the reload chosen in the start is handed over.
    world.step(1);
    EXPECT_EQ(globalText(state.get(), "failures"), "");
    EXPECT_EQ(globalText(state.get(), "startTime"), "1");
    EXPECT_EQ(globalText(state.get(), "startCompleted"), "yes");
    EXPECT_EQ(me->getCurrentAction()->getActionType(), Enumerations::Reloading);

    // The second decision, through the agent kept from the start, shoots at a snapshot that
    // the script moved to (10, 10): the actor turns there.
    world.step(40);
    EXPECT_EQ(globalText(state.get(), "failures"), "");
    EXPECT_GE(std::stoi(globalText(state.get(), "decisions")), 2);
    Vector4d facing = me->getDirection().normal();
    EXPECT_NEAR(facing.value(0), 0.0, 1e-6);
    EXPECT_NEAR(facing.value(1), -1.0, 1e-6);
    EXPECT_EQ(lua_gettop(state.get()), 0);
}

TEST(LuaAgent, CallbackNamesComeFromTheScriptPath) {
    struct Case {
        const char* path;
        const char* base;
    };
    const Case cases[] = {
        {"scripts/sniper.lua", "sniper"},
        {"bot.lua", "bot"},
        {"ai/team1/bot.lua", "team1/bot"},
        {"/home/ai/bot.lua", "home/ai/bot"},
        {"scripts/.lua", ""},
        {"scripts/bot.js", "bo"},
        // Too short to lose four characters.
        {"scripts/ab", ""},
        {"abc", ""},
    };
    TempDirectory scratch(true); // none of the scripts exists here
    for (const Case& c : cases) {
        TeamState state = newTeamState();
        testing::internal::CaptureStderr();
        LuaAgent agent(c.path, state.get());
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("[Lua] Error 1: cannot open ") + c.path +
                      ": No such file or directory - during execution of script: " + c.path + "\n");

        std::string base = c.base;
        run(state.get(), "_G['" + base + "onStart'] = function(agent, knowledge, time) " +
                             "  started = time end " + "_G['" + base +
                             "whatTo'] = function(agent, knowledge, time) " +
                             "  decided = time; agent:reload() end");
        agent.start(nullptr, 7);
        EXPECT_EQ(globalText(state.get(), "started"), "7") << c.path;
        // The clock reaches the script as its low 32 bits.
        EXPECT_EQ(decide(agent, (GameTime(1) << 32) + 5), Enumerations::Reloading) << c.path;
        EXPECT_EQ(globalText(state.get(), "decided"), "5") << c.path;
        EXPECT_EQ(lua_gettop(state.get()), 0) << c.path;
    }
}

TEST(LuaAgent, LoadFailuresAreReportedOnOneLine) {
    struct Case {
        const char* script;
        const char* message; // empty: no report
        bool messageIsPrefix;
    };
    const Case cases[] = {
        {"lua/syntax-error.lua", "lua/syntax-error.lua:2:", true},
        {"lua/main-error.lua", "lua/main-error.lua:2: boom", false},
        {"lua/table-error.lua", "(error object is a table value)", false},
        {"lua/returns.lua", "", false},
    };
    TempDirectory scratch(true);
    for (const Case& c : cases) {
        scratch.write(c.script, readDataFile(c.script));
        TeamState state = newTeamState();
        testing::internal::CaptureStderr();
        LuaAgent agent(c.script, state.get());
        std::string err = testing::internal::GetCapturedStderr();
        std::string message = c.message;
        if (message.empty()) {
            EXPECT_EQ(err, "") << c.script;
        } else {
            std::string head = "[Lua] Error 1: " + message;
            std::string tail = std::string(" - during execution of script: ") + c.script + "\n";
            EXPECT_EQ(err.compare(0, head.size(), head), 0) << err;
            ASSERT_GE(err.size(), tail.size()) << err;
            EXPECT_EQ(err.substr(err.size() - tail.size()), tail) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
            if (!c.messageIsPrefix) {
                EXPECT_EQ(err.size(), head.size() + tail.size()) << err;
            }
        }
        // Nothing is left on the team's stack, whatever the chunk did.
        EXPECT_EQ(lua_gettop(state.get()), 0) << c.script;
    }

    // What the failed chunk defined before its error is there all the same.
    TeamState state = newTeamState();
    testing::internal::CaptureStderr();
    LuaAgent agent("lua/main-error.lua", state.get());
    testing::internal::GetCapturedStderr();
    agent.start(nullptr, 3);
    EXPECT_EQ(globalText(state.get(), "started"), "3");
}

TEST(LuaAgent, FailingCallbacksAreReportedAndTheBattleGoesOn) {
    TempDirectory scratch(true);
    TeamState state = newTeamState();
    testing::internal::CaptureStderr();
    LuaAgent agent("x/bot.lua", state.get()); // missing: no callback exists yet
    testing::internal::GetCapturedStderr();
    // At the end of the input every read for a key returns at once.
    StdinFrom input("");

    // Both callbacks are missing.
    testing::internal::CaptureStderr();
    agent.start(nullptr, 0);
    EXPECT_EQ(decide(agent), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "lua runtime error\nlua runtime error\n");

    run(state.get(), "calls = 0 "
                     "function botwhatTo(agent, knowledge, time) "
                     "  calls = calls + 1 "
                     "  agent:reload() "
                     "  if calls == 1 then error('boom') end "
                     "  if calls == 3 then agent:selectWeapon(7) end "
                     "  if calls == 4 then local nothing = knowledge:getSeenFoes():at(0) end "
                     "end");

    // A runtime error: the choice made before it is handed over; one key is read.
    testing::internal::CaptureStderr();
    EXPECT_EQ(decide(agent), Enumerations::Reloading);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "lua runtime error\n");

    testing::internal::CaptureStderr();
    EXPECT_EQ(decide(agent), Enumerations::Reloading);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // An engine call with a bad argument, then an index on nil: the same handling.
    for (int call = 3; call <= 4; ++call) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(decide(agent), Enumerations::Reloading) << call;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "lua runtime error\n") << call;
    }
    EXPECT_EQ(globalText(state.get(), "calls"), "4");
    EXPECT_EQ(lua_gettop(state.get()), 0);
}

TEST(LuaAgent, OneKeyIsReadPerFailure) {
    TempDirectory scratch(true);
    TeamState state = newTeamState();
    testing::internal::CaptureStderr();
    LuaAgent agent("x/bot.lua", state.get());
    StdinFrom input("  a\nb c");
    agent.start(nullptr, 0);
    decide(agent);
    testing::internal::GetCapturedStderr();
    // Two failures took two characters, skipping white space.
    EXPECT_EQ(input.rest(), " c");
}

TEST(LuaAgent, TeamsShareOneStateAndTheLaterScriptWins) {
    TempDirectory scratch(true);
    scratch.write("x/bot.lua", "loads = (loads or 0) + 1\n"
                               "function botwhatTo(agent) agent:reload() end\n");
    scratch.write("y/bot.lua", "loads = (loads or 0) + 1\n"
                               "function botwhatTo(agent) agent:wait() end\n");
    TeamState team1 = newTeamState();
    TeamState team2 = newTeamState();
    LuaAgent first("x/bot.lua", team1.get());
    LuaAgent second("y/bot.lua", team1.get());
    LuaAgent other("x/bot.lua", team2.get());

    EXPECT_EQ(globalText(team1.get(), "loads"), "2");
    EXPECT_EQ(globalText(team2.get(), "loads"), "1");
    EXPECT_EQ(decide(first), Enumerations::Waiting);
    EXPECT_EQ(decide(second), Enumerations::Waiting);
    EXPECT_EQ(decide(other), Enumerations::Reloading);
}

TEST(LuaAgent, AWeaponChosenByANumericStringIsTakenInHand) {
    TempDirectory scratch(true);
    scratch.write("x/bot.lua", "function botonStart(agent) agent:selectWeapon(' 2 ') end\n"
                               "function botwhatTo(agent) end\n");
    TestWorld world;
    TeamState state = newTeamState();
    LuaAgent agent("x/bot.lua", state.get());
    Actor* me = new Actor(&agent, 1, Vector4d(10, 10));
    GameFactory::getInstance().addActorForTest(me);

    // The change chosen at the start takes a few ticks.
    testing::internal::CaptureStderr();
    world.step(10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(me->getCurrentWeapon(), Enumerations::RocketLuncher);
}

// The teams' states share one bound: eight teams whose finalizers renew themselves and raise
// take their parts of it, and a ninth, closed last, still has its quick finalizer run and its
// state closed. Its part, a ninth of the bound, leaves a loaded machine ample time for the few
// collections of its close; past the bound the close works a moment at the most, in the
// thread's own time, which the load does not stretch.
TEST(LuaAgent, TheTeamsShareOneBoundToClose) {
    const char* renewing = "local setmetatable, error = setmetatable, error\n"
                           "local mt = {}\n"
                           "mt.__gc = function() setmetatable({}, mt) error('again') end\n"
                           "setmetatable({}, mt)\n";
    std::vector<lua_State*> states;
    forgetReports();
    for (int team = 0; team < 8; ++team)
        states.push_back(reportingState(renewing, false));
    states.push_back(reportingState("keep = setmetatable({}, {__gc = function()\n"
                                    "  report('quick') end})\n",
                                    false));
    const auto bound = std::chrono::milliseconds(4500);
    testing::internal::CaptureStderr();
    auto workStart = threadWorkTime();
    LuaAgent::destroyLuaEnvs(states, bound);
    auto worked = threadWorkTime() - workStart;
    std::istringstream err(testing::internal::GetCapturedStderr());

    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(worked).count(),
              bound.count() + 2000);
    EXPECT_EQ(finalizerReports, std::vector<std::string>{"quick"});
    int cut = 0;
    for (std::string line; std::getline(err, line);) {
        EXPECT_EQ(line.rfind("[Lua] A team's finalizers still ran after 0.", 0), 0u) << line;
        ++cut;
    }
    EXPECT_EQ(cut, 8);
}
