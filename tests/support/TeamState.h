#ifndef FRAYMARK_TESTS_SUPPORT_TEAMSTATE_H
#define FRAYMARK_TESTS_SUPPORT_TEAMSTATE_H

#include "agents/LuaAgent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

/// A team's Lua state with the scripting interface, closed as the game closes it.
struct StateCloser {
    void operator()(lua_State* state) const { LuaAgent::destroyLuaEnv(state); }
};
typedef std::unique_ptr<lua_State, StateCloser> TeamState;

inline TeamState newTeamState() {
    return TeamState(LuaAgent::createLuaEnv());
}

/// A file of tests/data, whole.
inline std::string readDataFile(const std::string& relative) {
    std::ifstream file(TestWorld::dataPath(relative));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Runs a chunk in the state, which must not fail.
inline void run(lua_State* state, const std::string& chunk) {
    ASSERT_EQ(luaL_dostring(state, chunk.c_str()), 0) << lua_tostring(state, -1);
}

/// A global as text, or "(nil)".
inline std::string globalText(lua_State* state, const char* name) {
    lua_getglobal(state, name);
    const char* text = lua_tostring(state, -1);
    std::string result = text ? text : "(nil)";
    lua_pop(state, 1);
    return result;
}

#endif
