// A bot script: two fighters of one team run it for a few ticks of a small battle against an
// idle bot. The harness keeps the fuzzer running where a script may do anything: it takes from
// each state what would leave the process or touch the machine (os.exit, os.execute, writing
// files, loading C libraries or precompiled chunks, the debug library, which could lift the
// bounds), and it bounds the instructions and the memory of each input. The program itself
// keeps every standard library open.
#include "FuzzBattle.h"

#include "agents/LuaAgent.h"
#include "entities/Actor.h"
#include "main/GameFactory.h"

// luabind still includes the old boost/bind header.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <lua.hpp>
#include <luabind/detail/class_registry.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const char* kIdleBot = "function idleonStart() end\n"
                       "function idlewhatTo(agent) agent:wait() end\n";

// Run in each state before any script, with the standard libraries open.
const char* kSandbox = R"lua(
local open, loadfile, load, stdout = io.open, loadfile, load, io.stdout
io.open = function(name, mode, ...)
  if type(mode) == "string" and mode:find("[wa+]") then return nil, "no writing here" end
  return open(name, mode, ...)
end
io.output = function() return stdout end
io.stderr = stdout
io.popen = nil
os.exit, os.execute, os.remove, os.rename, os.tmpname = nil, nil, nil, nil, nil
package.loadlib = nil
package.searchers[3], package.searchers[4] = nil, nil
debug, package.loaded.debug = nil, nil
-- Source text only: Lua runs a precompiled chunk unchecked.
_G.load = function(chunk, name, mode, ...) return load(chunk, name, "t", ...) end
_G.loadstring = _G.load
_G.loadfile = function(name, mode, ...) return loadfile(name, "t", ...) end
_G.dofile = function(name) return assert(_G.loadfile(name))() end
-- Finalizers run without hooks: in a coroutine of their own the instruction bound holds.
local setmetatable, rawget, rawset, create, resume = setmetatable, rawget, rawset, coroutine.create, coroutine.resume
local wrapped = setmetatable({}, { __mode = "k" })
_G.setmetatable = function(t, mt)
  local gc = type(mt) == "table" and rawget(mt, "__gc")
  if type(gc) == "function" and not wrapped[gc] then
    local wrapper = function(...)
      local ok, err = resume(create(gc), ...)
      if not ok then error(err, 0) end
    end
    wrapped[wrapper] = true
    rawset(mt, "__gc", wrapper)
  end
  return setmetatable(t, mt)
end
)lua";

// Engine instances' __gc, which calls a class's `__finalize`, gets a coroutine of its own too.
// Where none can be made (the memory is spent), it runs as it stands: it must free the object.
// It uses no global: the state keeps it for good, and it must not keep the scripts' globals.
const char* kInstanceFinalizer = R"lua(
local gc, pcall, create, resume, getmetatable = ..., pcall, coroutine.create, coroutine.resume,
  getmetatable
return function(instance)
  local made, thread = pcall(create, gc)
  if not (made and resume(thread, instance)) and getmetatable(instance) ~= nil then
    gc(instance)
  end
end
)lua";

/// Instructions and bytes one input may spend in each state.
const long kInstructions = 2000000;
const int kHookEvery = 1000;
const std::size_t kMemory = 64u << 20;
/// Calls one input may nest.
const int kMaxDepth = 200;
/// How long closing a state may take at the end of an input.
const std::chrono::milliseconds kCloseBound(2000);

struct Budget {
    long instructions = 0;
    std::size_t bytes = 0;
    std::size_t ceiling = kMemory;
};

/// Registry key of the state's Budget: its address.
const char kBudgetKey = 0;

void countHook(lua_State* pL, lua_Debug*) {
    // From the registry: while a state closes, its allocator is the engine's.
    lua_rawgetp(pL, LUA_REGISTRYINDEX, &kBudgetKey);
    Budget* budget = static_cast<Budget*>(lua_touserdata(pL, -1));
    lua_pop(pL, 1);
    budget->instructions -= kHookEvery;
    // Lua takes time that grows with the square of the depth when errors are caught deep down:
    // too deep a call spends the budget.
    lua_Debug level;
    if (lua_getstack(pL, kMaxDepth, &level) != 0)
        budget->instructions = 0;
    if (budget->instructions > 0)
        return;
    // From now on every instruction of this thread raises, so no pcall loop outlives the bound.
    lua_sethook(pL, countHook, LUA_MASKCOUNT, 1);
    luaL_error(pL, "out of instructions");
}

/// Lua's own allocator with a ceiling; shrinking never fails, as Lua requires.
void* cappedAlloc(void* data, void* block, std::size_t oldSize, std::size_t newSize) {
    Budget* budget = static_cast<Budget*>(data);
    std::size_t old = block == nullptr ? 0 : oldSize;
    if (newSize == 0) {
        std::free(block);
        budget->bytes -= old;
        return nullptr;
    }
    if (newSize > old && budget->bytes - old + newSize > budget->ceiling)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown != nullptr)
        budget->bytes = budget->bytes - old + newSize;
    return grown;
}

/// A team state as the program makes it, then bounded and sandboxed.
lua_State* newState(Budget& budget) {
    lua_State* pL = LuaAgent::createLuaEnv();
    budget.bytes = static_cast<std::size_t>(lua_gc(pL, LUA_GCCOUNT, 0)) * 1024 +
                   static_cast<std::size_t>(lua_gc(pL, LUA_GCCOUNTB, 0));
    budget.instructions = kInstructions;
    lua_setallocf(pL, cappedAlloc, &budget);
    lua_pushlightuserdata(pL, &budget);
    lua_rawsetp(pL, LUA_REGISTRYINDEX, &kBudgetKey);
    if (luaL_loadstring(pL, kSandbox) != LUA_OK || lua_pcall(pL, 0, 0, 0) != LUA_OK)
        std::abort();
    lua_rawgeti(pL, LUA_REGISTRYINDEX,
                luabind::detail::class_registry::get_registry(pL)->cpp_instance());
    if (luaL_loadstring(pL, kInstanceFinalizer) != LUA_OK)
        std::abort();
    lua_getfield(pL, -2, "__gc");
    if (lua_pcall(pL, 1, 1, 0) != LUA_OK)
        std::abort();
    lua_setfield(pL, -2, "__gc");
    lua_pop(pL, 1);
    lua_sethook(pL, countHook, LUA_MASKCOUNT, kHookEvery);
    return pL;
}

/// Whether luaL_loadfile would read the text as a precompiled chunk: after a byte-order mark and
/// a first line that starts with '#', the chunk signature's first byte.
bool precompiled(const std::string& text) {
    std::size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (at < text.size() && text[at] == '#') {
        at = text.find('\n', at);
        if (at == std::string::npos)
            return false;
        ++at;
    }
    return at < text.size() && text[at] == LUA_SIGNATURE[0];
}

std::string runDirectory;

/// Once: the bots' directory in the scratch directory, with the sample bots' library of the
/// run directory (the working directory at the start) in it.
void setUpBots() {
    if (!runDirectory.empty())
        return;
    runDirectory = std::filesystem::current_path().string();
    const std::string& scratch = FuzzBattle::scratchDirectory();
    std::filesystem::create_directories(scratch + "/bots");
    std::error_code ignored;
    std::filesystem::create_directory_symlink(runDirectory + "/bots/lib", scratch + "/bots/lib",
                                              ignored);
    FuzzBattle::writeFile("bots/idle.lua", kIdleBot);
    // print and io.write go to the standard output, libFuzzer's messages to standard error.
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBattle::setUp();
    setUpBots();
    std::string text(reinterpret_cast<const char*>(data), size);
    if (precompiled(text))
        return 0;
    FuzzBattle::writeFile("bots/bot.lua", text);
    std::string map = FuzzBattle::writeFile("fuzz.map", FuzzBattle::kTwoRooms);
    std::string actors = FuzzBattle::writeFile("fuzz.faf", "");
    if (!FuzzBattle::configure(map, actors, "") || !FuzzBattle::startGame())
        return 0;

    // Scripts are named relative to the working directory, as the actors file names them.
    if (chdir(FuzzBattle::scratchDirectory().c_str()) != 0)
        std::abort();
    Budget fuzzedBudget;
    Budget idleBudget;
    lua_State* fuzzedTeam = newState(fuzzedBudget);
    lua_State* idleTeam = newState(idleBudget);
    std::unique_ptr<LuaAgent> agents[] = {
        std::unique_ptr<LuaAgent>(new LuaAgent("bots/bot.lua", fuzzedTeam)),
        std::unique_ptr<LuaAgent>(new LuaAgent("bots/bot.lua", fuzzedTeam)),
        std::unique_ptr<LuaAgent>(new LuaAgent("bots/idle.lua", idleTeam))};
    GameFactory& factory = GameFactory::getInstance();
    factory.addActorForTest(new Actor(agents[0].get(), 1, FuzzBattle::placeFor(0)));
    factory.addActorForTest(
        new Actor(agents[1].get(), 1, FuzzBattle::placeFor(0) + Vector4d(0, 10, 0, 0)));
    factory.addActorForTest(new Actor(agents[2].get(), 2, FuzzBattle::placeFor(1)));
    FuzzBattle::playFrames(20);
    // As the game does: the states close while all their finalizers can reach still exists.
    // Lua cannot close a state whose stack can no longer grow: the finalizers that run then each
    // leave their error on it. The ceiling is the harness's, so it goes.
    fuzzedBudget.ceiling = idleBudget.ceiling = static_cast<std::size_t>(-1);
    // A finalizer that renews itself would spend the program's whole bound on every input.
    LuaAgent::destroyLuaEnv(fuzzedTeam, kCloseBound);
    LuaAgent::destroyLuaEnv(idleTeam, kCloseBound);
    FuzzBattle::endGame();
    if (chdir(runDirectory.c_str()) != 0)
        std::abort();
    return 0;
}
