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

// Closing a team state runs every finalizer while the state still works: those that raise, a
// million and more of them, kept by the globals or by the tables every script shares, those
// whose object only a class keeps, which see the globals emptied, a chain of them each leaving
// the next behind, those that a finalizer of the last phase puts back into a class or a shared
// table, and those it puts into the globals or the modules that stand in for the cut ones. None is
// left for the close, which would leave each raising one's error on the stack (past a million,
// beyond its end) and free what the others create without its own finalizer: an engine value made
// there leaks, which the sanitizer build reports.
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
        {"a chain of finalizers, each leaving the next link behind",
         "local report, setmetatable, count = report, setmetatable, 0\n"
         "local mt = {}\n"
         "mt.__gc = function() count = count + 1\n"
         "  if count < 300 then setmetatable({}, mt) else report('link ' .. count) end end\n"
         "keep = setmetatable({}, mt)\n",
         {"link 300"}},
        {"finalizers of the last phase that store new ones in a class or a shared table",
         "local report, setmetatable, Vector4d, string = report, setmetatable, Vector4d, string\n"
         "class 'Thing'\n"
         "function Thing:__init() end\n"
         "local Thing = Thing\n"
         "local function later(where)\n"
         "  return setmetatable({}, {__gc = function()\n"
         "    report(where .. ' ' .. Vector4d(9, 0, 0, 0):value(0)) end}) end\n"
         "Vector4d.keep = setmetatable({}, {__gc = function()\n"
         "  Vector4d.again = later('engine class') end})\n"
         "string.keep = setmetatable({}, {__gc = function() string.again = later('string') end})\n"
         "Thing.keep = setmetatable({}, {__gc = function() Thing.again = later('class') end})\n",
         {"engine class 9", "string 9", "class 9"}},
        // Chains through the globals and the loaded modules that stand in the registry once the
        // roots are cut: a link left there for lua_close would make the next one there, which
        // would never run, and its engine value would leak.
        {"a chain that the fresh globals keep, through load",
         "local report, load, setmetatable, Vector4d, count = report, load, setmetatable,\n"
         "  Vector4d, 0\n"
         "local function link() return setmetatable({}, {__gc = function() count = count + 1\n"
         "  if count < 3 then load('return _ENV')().kept = link()\n"
         "  else report('load ' .. Vector4d(count, 0, 0, 0):value(0)) end end}) end\n"
         "keep = link()\n",
         {"load 3"}},
        {"a chain that the loaded modules keep, through require",
         "local report, require, preload, setmetatable, Vector4d, count = report, require,\n"
         "  package.preload, setmetatable, Vector4d, 0\n"
         "local function link() return setmetatable({}, {__gc = function() count = count + 1\n"
         "  if count < 3 then preload['link' .. count] = link require('link' .. count)\n"
         "  else report('require ' .. Vector4d(count, 0, 0, 0):value(0)) end end}) end\n"
         "keep = link()\n",
         {"require 3"}},
        {"a chain on the fresh globals' metatable",
         "local report, load, setmetatable, Vector4d, count = report, load, setmetatable,\n"
         "  Vector4d, 0\n"
         "local function link() return {__gc = function() count = count + 1\n"
         "  if count < 3 then setmetatable(load('return _ENV')(), link())\n"
         "  else report('metatable ' .. Vector4d(count, 0, 0, 0):value(0)) end end} end\n"
         "keep = setmetatable({}, link())\n",
         {"metatable 3"}},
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

// Closing a state ends at its bound whatever the finalizers do: one that renews itself, raising
// or making an engine value each time, runs once a collection for as long as the bound lets it,
// and a million and a half raising finalizers still pending at the bound are never handed to
// lua_close, which would overflow the stack with their errors. Such a state stays open. The
// collector a script set to run a whole cycle at every allocation runs no finalizer in the
// engine's own rearranging of the state: the step's error would have passed the state as
// drained to lua_close, which frees what the pending finalizers make there without theirs.
//
// A busy machine may spend a whole bound on one collection, so the checks are those it cannot
// change. The close never ends before its bound, and past it works one collection at the most:
// in the thread's own time, which the load does not stretch. Finalizers run until the bound:
// after each, the clock is looked at within a moment, and while time is left another collection
// runs another finalizer, so the last of them ran less than half a second before the bound.
TEST(GuardedLuaState, ClosingAStateEndsAtItsBound) {
    using std::chrono::milliseconds;
    struct Case {
        const char* what;
        const char* chunk;
        milliseconds bound;
        const char* line;
    };
    const char* const shortLine =
        "[Lua] A team's finalizers still ran after 1 s; the rest of them will not run\n";
    const Case cases[] = {
        {"a finalizer that renews itself",
         "local setmetatable, error, report = setmetatable, error, report\n"
         "local mt = {}\n"
         "mt.__gc = function() report('ran') setmetatable({}, mt) error('again') end\n"
         "setmetatable({}, mt)\n",
         milliseconds(1000), shortLine},
        // The first collection marks all the tables: the bound leaves a loaded sanitizer build
        // the time for more. Each finalizer works a while before it raises, so that no machine
        // runs them all within the bound.
        {"raising finalizers beyond the bound",
         "local report = report\n"
         "local mt = {__gc = function() report('ran') for _ = 1, 5000 do end error('no') end}\n"
         "keep = {}\n"
         "for i = 1, 1500000 do keep[i] = setmetatable({}, mt) end\n",
         milliseconds(3000),
         "[Lua] A team's finalizers still ran after 3 s; the rest of them will not run\n"},
        {"a finalizer that renews itself and makes an engine value",
         "local setmetatable, report, Vector4d = setmetatable, report, Vector4d\n"
         "local mt = {}\n"
         "mt.__gc = function() report('ran') Vector4d(1, 2, 3, 4) setmetatable({}, mt) end\n"
         "setmetatable({}, mt)\n",
         milliseconds(1000), shortLine},
        // It raises only once the chunk is over. Its last two statements allocate nothing, and
        // the restart makes the next allocation, the engine's, run a whole cycle.
        {"a collector that runs at every allocation",
         "over = false\n"
         "collectgarbage('setpause', 0)\n"
         "collectgarbage('setstepmul', 1000000)\n"
         "local setmetatable, error, report, Vector4d = setmetatable, error, report, Vector4d\n"
         "local mt = {}\n"
         "mt.__gc = function()\n"
         "  setmetatable({}, mt) if over then report('ran') error('again') end end\n"
         "setmetatable({}, mt)\n"
         "keep = {}\n"
         "for i = 1, 3 do\n"
         "  keep[i] = setmetatable({}, {__gc = function() Vector4d(1, 2, 3, 4) end}) end\n"
         "over = true\n"
         "collectgarbage('restart')\n",
         milliseconds(1000), shortLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lua_State* state = reportingState(c.chunk);
        testing::internal::CaptureStderr();
        auto start = std::chrono::steady_clock::now();
        auto workStart = threadWorkTime();
        EXPECT_FALSE(LuaAgent::destroyLuaEnv(state, c.bound));
        auto worked = threadWorkTime() - workStart;
        auto took = std::chrono::steady_clock::now() - start;
        std::string err = testing::internal::GetCapturedStderr();
        // In milliseconds, to read in a failure.
        auto ms = [](auto duration) {
            return std::chrono::duration_cast<milliseconds>(duration).count();
        };
        EXPECT_GE(ms(took), c.bound.count());
        EXPECT_LT(ms(worked), c.bound.count() + 2000);
        ASSERT_FALSE(finalizerReportTimes.empty());
        EXPECT_GT(ms(finalizerReportTimes.back() - start), c.bound.count() - 500)
            << finalizerReports.size() << " ran";
        EXPECT_EQ(err, c.line);
    }
}
