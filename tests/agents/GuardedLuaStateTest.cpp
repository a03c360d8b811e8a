#include "agents/LuaAgent.h"
#include "support/TeamState.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <string>
#include <vector>

// Constructors called on anything but an instance being built, and finalizers that keep their
// instance or raise, are Lua errors that leave no engine object behind: the sanitizer build
// reports any leak, and the plain build sees one in the heap's use.
TEST(GuardedLuaState, ConstructorsAndFinalizersCannotBeMisused) {
    std::string chunk = readDataFile("lua/construction.lua");
    ASSERT_FALSE(chunk.empty());
    // The first state sets up luabind's lasting registrations.
    newTeamState();
    std::size_t before = mallinfo2().uordblks;
    {
        TeamState state = newTeamState();
        run(state.get(), chunk);
        EXPECT_EQ(globalText(state.get(), "failures"), "");
    }
    std::size_t after = mallinfo2().uordblks;
    EXPECT_LT(after, before + 64 * 1024) << "the heap grew by " << after - before << " bytes";
}

namespace {

std::vector<std::string> finalizerReports;

/// report(text) in a script: notes the text.
int reportFromScript(lua_State* state) {
    finalizerReports.push_back(luaL_checkstring(state, 1));
    return 0;
}

/// A new team state in which the chunk ran, with report(text) for its finalizers.
lua_State* reportingState(const char* chunk) {
    finalizerReports.clear();
    lua_State* state = LuaAgent::createLuaEnv();
    lua_pushcfunction(state, reportFromScript);
    lua_setglobal(state, "report");
    EXPECT_EQ(luaL_dostring(state, chunk), 0) << lua_tostring(state, -1);
    lua_settop(state, 0);
    return state;
}

} // namespace

// Closing a team state runs every finalizer while the state still works: those that raise, a
// million and more of them, kept by the globals or by the tables every script shares, and those
// whose object only a class keeps, which see the globals emptied. None is left for the close, which
// would leave each raising one's error on the stack (past a million, beyond its end) and free what
// the others create without its own finalizer.
TEST(GuardedLuaState, ClosingAStateRunsEveryFinalizerFirst) {
    struct Case {
        const char* what;
        const char* chunk;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"raising finalizers",
         "local report, count = report, 0\n"
         "local mt = {__gc = function() count = count + 1\n"
         "  if count == 1100000 then report('all') end error('no') end}\n"
         "keep = {}\n"
         "for i = 1, 1100000 do keep[i] = setmetatable({}, mt) end\n",
         {"all"}},
        {"raising finalizers that only the libraries' shared tables keep",
         "local report, setmetatable, error, count = report, setmetatable, error, 0\n"
         "local mt = {__gc = function() count = count + 1\n"
         "  if count == 1200000 then report('all') end error('no') end}\n"
         "local function fill(n)\n"
         "  local t = {} for i = 1, n do t[i] = setmetatable({}, mt) end return t end\n"
         "getmetatable('').keep = fill(300000)\n"
         "string.keep = fill(300000)\n"
         "setmetatable(string, {keep = fill(200000)})\n"
         "package.preload.keep = fill(200000)\n"
         "getmetatable(io.stdout).keep = fill(200000)\n",
         {"all"}},
        {"an object that a class keeps",
         "local report, type = report, type\n"
         "class 'Point' (Vector4d)\n"
         "function Point:__init(x, y) Vector4d.__init(self, x, y, 0, 0) end\n"
         "local Vector4d = Vector4d\n"
         "keep = setmetatable({}, {__gc = function()\n"
         "  local v = Vector4d(1, 2, 0, 0) + Vector4d(3, 4, 0, 0)\n"
         "  report(type(print) .. ' ' .. v:value(1)) end})\n"
         "Vector4d.extra = setmetatable({}, {__gc = function()\n"
         "  report('extra ' .. Vector4d(5, 6, 0, 0):value(0)) end})\n"
         "local cache = {}\n"
         "function Point:remember(o) cache[#cache + 1] = o end\n"
         "Point(1, 2):remember(setmetatable({}, {__gc = function()\n"
         "  report('cached ' .. Vector4d(7, 8, 0, 0):value(0)) end}))\n",
         {"nil 6", "extra 5", "cached 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lua_State* state = reportingState(c.chunk);
        // A bound a loaded sanitizer build cannot reach: every one of them runs.
        EXPECT_TRUE(LuaAgent::destroyLuaEnv(state, std::chrono::minutes(2)));
        std::vector<std::string> expected = c.reports;
        std::sort(expected.begin(), expected.end());
        std::sort(finalizerReports.begin(), finalizerReports.end());
        EXPECT_EQ(finalizerReports, expected);
    }
}

// Closing a state ends at its bound whatever the finalizers do: one that renews itself and raises
// runs once a collection for as long as the bound lets it, and a million and a half raising
// finalizers still pending at the bound are never handed to lua_close, which would overflow the
// stack with their errors. Such a state stays open.
TEST(GuardedLuaState, ClosingAStateEndsAtItsBound) {
    struct Case {
        const char* what;
        const char* chunk;
    };
    const Case cases[] = {
        {"a finalizer that renews itself",
         "local setmetatable, error, report = setmetatable, error, report\n"
         "local mt = {}\n"
         "mt.__gc = function() report('ran') setmetatable({}, mt) error('again') end\n"
         "setmetatable({}, mt)\n"},
        {"raising finalizers beyond the bound",
         "local report = report\n"
         "local mt = {__gc = function() report('ran') error('no') end}\n"
         "keep = {}\n"
         "for i = 1, 1500000 do keep[i] = setmetatable({}, mt) end\n"},
    };
    const auto bound = std::chrono::milliseconds(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lua_State* state = reportingState(c.chunk);
        testing::internal::CaptureStderr();
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(LuaAgent::destroyLuaEnv(state, bound));
        auto took = std::chrono::steady_clock::now() - start;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_LT(took, bound + std::chrono::seconds(2));
        EXPECT_GT(finalizerReports.size(), 1u);
        EXPECT_EQ(err, "[Lua] A team's finalizers still ran after 0.3 s; the rest of them will "
                       "not run\n");
    }
}
