// The sample bots' shared library, run in a team's Lua state.
#include "agents/LuaAgent.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>

namespace {

const std::string kBots = std::string(FRAYMARK_TEST_DATA) + "/../../data/bots/";

struct StateCloser {
    void operator()(lua_State* state) const { LuaAgent::destroyLuaEnv(state); }
};

/// A team's state that finds the library the way the bots do.
std::unique_ptr<lua_State, StateCloser> teamState() {
    std::unique_ptr<lua_State, StateCloser> state(LuaAgent::createLuaEnv());
    std::string setup = "package.path = '" + kBots + "lib/?.lua;' .. package.path";
    EXPECT_EQ(luaL_dostring(state.get(), setup.c_str()), 0);
    return state;
}

/// Runs a chunk that leaves one value; gives it as text ("nil" for nil).
std::string evaluate(lua_State* state, const std::string& chunk) {
    if (luaL_dostring(state, chunk.c_str()) != 0)
        return std::string("error: ") + lua_tostring(state, -1);
    std::string text = lua_isnil(state, -1) ? "nil" : lua_tostring(state, -1);
    lua_settop(state, 0);
    return text;
}

} // namespace

TEST(SampleBots, PickIsUniformAndHandlesTheEmptyList) {
    auto state = teamState();
    struct Case {
        double draw;
        int count;
        const char* index;
    } cases[] = {
        {0.0, 4, "0"},   {0.2499, 4, "0"}, {0.25, 4, "1"}, {0.5, 4, "2"}, {0.75, 4, "3"},
        {0.999, 4, "3"}, {1.0, 4, "3"},    {1.0, 1, "0"},  {0.0, 1, "0"}, {0.5, 0, "nil"},
    };
    for (const Case& c : cases) {
        std::string chunk =
            "local agent = { randomDouble = function() return " + std::to_string(c.draw) +
            " end }\n" + "return require('tactics').pick(agent, " + std::to_string(c.count) + ")";
        EXPECT_EQ(evaluate(state.get(), chunk), c.index) << c.draw << " of " << c.count;
    }
}

TEST(SampleBots, LibraryLoadsOncePerTeamState) {
    auto state = teamState();
    // Count the library's loads: require asks the searchers only for what it has not loaded.
    ASSERT_EQ(evaluate(state.get(), "loads = 0\n"
                                    "local find = package.searchers[2]\n"
                                    "package.searchers[2] = function(name)\n"
                                    "  if name == 'tactics' then loads = loads + 1 end\n"
                                    "  return find(name)\n"
                                    "end\n"
                                    "return 'ok'"),
              "ok");
    for (const char* bot : {"hunter.lua", "sniper.lua", "rocketeer.lua", "scavenger.lua"})
        ASSERT_EQ(luaL_dofile(state.get(), (kBots + bot).c_str()), 0)
            << lua_tostring(state.get(), -1);
    EXPECT_EQ(evaluate(state.get(), "return loads"), "1");
}
