#ifndef FRAYMARK_TESTS_SUPPORT_TEAMSTATE_H
#define FRAYMARK_TESTS_SUPPORT_TEAMSTATE_H

#include "agents/LuaAgent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

/// What the finalizers of a reportingState reported, in their order.
inline std::vector<std::string> finalizerReports;
/// When each of them reported.
inline std::vector<std::chrono::steady_clock::time_point> finalizerReportTimes;

/// report(text) in a script: notes the text and the time.
inline int reportFromScript(lua_State* state) {
    finalizerReports.push_back(luaL_checkstring(state, 1));
    finalizerReportTimes.push_back(std::chrono::steady_clock::now());
    return 0;
}

inline void forgetReports() {
    finalizerReports.clear();
    finalizerReportTimes.clear();
}

/// The processor time this thread has used: the work done, which a busy machine does not
/// stretch as it stretches the wall-clock time.
inline std::chrono::nanoseconds threadWorkTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// A new team state in which the chunk ran, with report(text) for its finalizers. The reports
/// noted before are forgotten when `fresh` is set.
inline lua_State* reportingState(const char* chunk, bool fresh = true) {
    if (fresh)
        forgetReports();
    lua_State* state = LuaAgent::createLuaEnv();
    lua_pushcfunction(state, reportFromScript);
    lua_setglobal(state, "report");
    EXPECT_EQ(luaL_dostring(state, chunk), 0) << lua_tostring(state, -1);
    lua_settop(state, 0);
    return state;
}

#endif
