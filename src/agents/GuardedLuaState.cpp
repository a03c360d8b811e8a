#include "agents/GuardedLuaState.h"

#include "agents/ActorKnowledge.h"
#include "agents/LuaAgent.h"
#include "main/EndBounds.h"
#include "main/StopSignal.h"

// luabind still includes the old boost/bind header.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <lua.hpp>
#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>
#include <luabind/luabind.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

using luabind::detail::class_rep;
using luabind::detail::object_rep;

// The guards on the binding: luabind trusts what a script hands its operators, constructors and
// finalizers. These stand before them and turn a misuse into a Lua error, or into nothing.

/// The Lua operator events whose metamethods luabind dispatches to a class's operators.
const char* const kOperatorEvents[] = {"__add", "__sub", "__mul", "__div",    "__mod",
                                       "__pow", "__unm", "__len", "__concat", "__eq",
                                       "__lt",  "__le",  "__call"};

/// Stands before luabind's operator dispatcher (upvalue 1; the event is upvalue 2) and calls it
/// only when an operand's class has the operator. The dispatcher's own failure is not safe: it
/// asserts, and so aborts the program, when the first operand is no instance (1 < v, "a" ..
/// agent), and otherwise raises with its message still held in a C++ string, which leaks. This
/// raises the same message itself.
int guardedOperator(lua_State* pL) {
    luabind::detail::object_rep* named = nullptr;
    for (int operand = 1; operand <= 2; ++operand) {
        luabind::detail::object_rep* instance = luabind::detail::get_instance(pL, operand);
        if (instance == nullptr)
            continue;
        if (named == nullptr)
            named = instance;
        lua_pushvalue(pL, lua_upvalueindex(2));
        lua_gettable(pL, operand);
        bool defined = !lua_isnil(pL, -1);
        lua_pop(pL, 1);
        if (defined) {
            lua_pushvalue(pL, lua_upvalueindex(1));
            lua_insert(pL, 1);
            lua_callk(pL, lua_gettop(pL) - 1, 1, 0, nullptr);
            return 1;
        }
    }
    const char* event = lua_tostring(pL, lua_upvalueindex(2));
    if (named != nullptr)
        lua_pushfstring(pL, "class %s: no %s operator defined.", named->crep()->name(), event);
    else
        lua_pushfstring(pL, "no %s operator defined.", event);
    return lua_error(pL);
}

/// Puts guardedOperator before each operator metamethod of the instances' shared metatable.
void guardOperators(lua_State* pL) {
    lua_rawgeti(pL, LUA_REGISTRYINDEX,
                luabind::detail::class_registry::get_registry(pL)->cpp_instance());
    for (const char* event : kOperatorEvents) {
        lua_pushstring(pL, event);
        lua_rawget(pL, -2);
        if (!lua_iscfunction(pL, -1)) {
            lua_pop(pL, 1);
            continue;
        }
        lua_pushstring(pL, event);
        lua_pushcclosure(pL, guardedOperator, 2);
        lua_pushstring(pL, event);
        lua_insert(pL, -2);
        lua_rawset(pL, -3);
    }
    lua_pop(pL, 1);
}

/// Whether `visit` holds for the class or any of its bases, each visited once (a script can make
/// a class its own base).
template <typename Visit> bool anyClassOf(const class_rep* start, Visit visit) {
    std::vector<const class_rep*> pending{start};
    std::vector<const class_rep*> seen;
    while (!pending.empty()) {
        const class_rep* current = pending.back();
        pending.pop_back();
        if (std::find(seen.begin(), seen.end(), current) != seen.end())
            continue;
        seen.push_back(current);
        if (visit(current))
            return true;
        pending.insert(pending.end(), current->bases().begin(), current->bases().end());
    }
    return false;
}

/// Why `instance` may not be built by the constructor of `built`, or nullptr when it may: it must
/// be an instance of that class or of one derived from it, still without its engine object.
/// Nothing may throw past here: a Lua error must not cross C++ frames.
const char* constructionFault(const object_rep* instance, const class_rep* built) noexcept {
    if (instance == nullptr)
        return "needs the instance being built as its first argument";
    try {
        if (!anyClassOf(instance->crep(), [built](const class_rep* c) { return c == built; }))
            return "needs the instance being built as its first argument";
        // An instance holds an object of one of its classes: what the engine made, or what one of
        // these constructors built. Only an instance still being built holds none.
        bool holds = anyClassOf(instance->crep(), [instance](const class_rep* c) {
            return c->get_class_type() == class_rep::cpp_class &&
                   instance->get_instance(c->classes().get(c->type())).second != -1;
        });
        if (holds)
            return "cannot build an instance twice";
    } catch (...) {
        return "not enough memory";
    }
    return nullptr;
}

/// Stands before an engine class's constructor (upvalue 1; the class is upvalue 2, its name
/// upvalue 3). luabind's constructor takes whatever comes first as the instance to build: a
/// number crashes it, another userdata is overwritten, and a built instance leaks its object.
int guardedConstructor(lua_State* pL) {
    const char* fault =
        constructionFault(luabind::detail::get_instance(pL, 1),
                          static_cast<const class_rep*>(lua_touserdata(pL, lua_upvalueindex(2))));
    if (fault != nullptr)
        return luaL_error(pL, "%s.__init %s", lua_tostring(pL, lua_upvalueindex(3)), fault);
    lua_pushvalue(pL, lua_upvalueindex(1));
    lua_insert(pL, 1);
    lua_callk(pL, lua_gettop(pL) - 1, 0, 0, nullptr);
    return 0;
}

/// Pushes the class's table (its instances' one) or, for `table` 1, its default table (the one
/// read through the class).
void pushClassTable(lua_State* pL, const class_rep* crep, int table) {
    if (table == 0)
        crep->get_table(pL);
    else
        crep->get_default_table(pL);
}

/// Puts guardedConstructor before the constructor of every engine class, in both of the class's
/// tables: the instances' one and the one a script reads through the class.
void guardConstructors(lua_State* pL) {
    for (const auto& entry : luabind::detail::class_registry::get_registry(pL)->get_classes()) {
        class_rep* crep = entry.second;
        for (int table = 0; table < 2; ++table) {
            pushClassTable(pL, crep, table);
            lua_pushliteral(pL, "__init");
            lua_rawget(pL, -2);
            if (lua_isfunction(pL, -1)) {
                lua_pushlightuserdata(pL, crep);
                lua_pushstring(pL, crep->name());
                lua_pushcclosure(pL, guardedConstructor, 3);
                lua_pushliteral(pL, "__init");
                lua_insert(pL, -2);
                lua_rawset(pL, -3);
            } else {
                lua_pop(pL, 1);
            }
            lua_pop(pL, 1);
        }
    }
}

/// Looks an instance's `__finalize` up and calls it, as luabind does.
int callFinalizer(lua_State* pL) {
    lua_pushliteral(pL, "__finalize");
    lua_gettable(pL, 1);
    if (lua_isnil(pL, -1))
        return 0;
    lua_pushvalue(pL, 1);
    lua_callk(pL, 1, 0, 0, nullptr);
    return 0;
}

/// The instances' __gc. luabind's own frees the engine object only when the script's
/// `__finalize` returns, and passes its error on to the collector, which then finalizes one
/// object per step: a `__finalize` that raises (any class's, and a script can set it) leaked
/// every object and let the garbage pile up. Here the object is freed whatever the finalizer
/// does, and its error ends with it.
int destroyInstance(lua_State* pL) {
    // The debug library hands this anything: only a live instance, a userdata of luabind's
    // with the instances' metatable, is destroyed. A file handle given that metatable is no
    // instance: its block is smaller.
    object_rep* instance = luabind::detail::get_instance(pL, 1);
    if (instance == nullptr || lua_rawlen(pL, 1) != sizeof(object_rep))
        return 0;
    lua_pushcfunction(pL, callFinalizer);
    lua_pushvalue(pL, 1);
    lua_pcallk(pL, 1, 0, 0, 0, nullptr);
    class_rep* crep = instance->crep();
    instance->release_dependency_refs(pL);
    instance->~object_rep();
    // An empty instance in its place, holding no object: destroying it again frees nothing.
    new (instance) object_rep(nullptr, crep);
    // An instance the finalizer kept alive is no instance any more: nothing reaches the freed
    // object through it, and no constructor takes it.
    lua_pushnil(pL);
    lua_setmetatable(pL, 1);
    return 0;
}

/// Puts the operator and constructor guards in place, and the instances' __gc.
void guardInstances(lua_State* pL) {
    guardOperators(pL);
    guardConstructors(pL);
    lua_rawgeti(pL, LUA_REGISTRYINDEX,
                luabind::detail::class_registry::get_registry(pL)->cpp_instance());
    lua_pushliteral(pL, "__gc");
    lua_pushcfunction(pL, destroyInstance);
    lua_rawset(pL, -3);
    lua_pop(pL, 1);
}

// A bot's os.exit.

/// The status a bot's os.exit asked for during the engine's present call into a state.
bool exitAsked = false;
int exitStatus = EXIT_SUCCESS;

/// What the end's line names as the cause of the end.
std::string exitCause(int status) {
    return "os.exit(" + std::to_string(status) + ")";
}

/// os.exit(status): the program ends with the status once the engine has its call back. Ending
/// it here, deep in the script's frames, would leave what they hold on the state's stack, out of
/// the close's reach: lua_close would run those finalizers, and past a million raising ones its
/// stack overflows. So the call unwinds as an error does (a pcall around it only delays the
/// end). While the program ends already (a finalizer at the close), only the status it ends
/// with changes; the rest of the finalizers still run, within the end's bound.
int exitProgram(lua_State* pL) {
    int status = EXIT_SUCCESS;
    if (lua_isboolean(pL, 1))
        status = lua_toboolean(pL, 1) ? EXIT_SUCCESS : EXIT_FAILURE;
    else
        status = luaL_optint(pL, 1, EXIT_SUCCESS);
    if (StopSignal::ending()) {
        // Nothing may throw past here: a C++ exception must not cross Lua's frames.
        try {
            StopSignal::limitTheEnd(EndBounds::kProcess, exitCause(status), status);
        } catch (...) {
            // The status stays the one the end began with.
        }
    } else {
        exitAsked = true;
        exitStatus = status;
    }
    lua_pushfstring(pL, "os.exit(%d): the program ends", status);
    return lua_error(pL);
}

/// Ends the program when the call into a state that just returned asked for it.
void exitIfAsked() {
    if (!exitAsked)
        return;
    StopSignal::limitTheEnd(EndBounds::kProcess, exitCause(exitStatus), exitStatus);
    std::exit(exitStatus);
}

/// os.exit takes the place of Lua's.
void replaceExit(lua_State* pL) {
    lua_getglobal(pL, "os");
    if (lua_istable(pL, -1)) {
        lua_pushcfunction(pL, exitProgram);
        lua_setfield(pL, -2, "exit");
    }
    lua_pop(pL, 1);
}

// The calls in protection.

/// Message of a failed load: the error value, or what kind of value it was. Outside any
/// protected call: lua_tostring would turn a number into a string, which may run the collector
/// and with it a finalizer that raises, so a number is formatted here as Lua formats it.
std::string errorText(lua_State* pL) {
    if (lua_type(pL, -1) == LUA_TSTRING)
        return lua_tostring(pL, -1);
    if (lua_type(pL, -1) == LUA_TNUMBER) {
        char text[LUAI_MAXNUMBER2STR];
        std::snprintf(text, sizeof(text), LUA_NUMBER_FMT, lua_tonumberx(pL, -1, nullptr));
        return text;
    }
    return std::string("(error object is a ") + luaL_typename(pL, -1) + " value)";
}

/// Calls the function with one light userdata argument in protection; false when it failed,
/// with the error value left on the stack.
bool protectedCall(lua_State* pL, lua_CFunction function, void* argument) {
    exitAsked = false;
    // lua_checkstack is protected itself; a stack that cannot grow fails the call.
    if (!lua_checkstack(pL, 2)) {
        lua_pushnil(pL);
        return false;
    }
    lua_pushcfunction(pL, function);
    lua_pushlightuserdata(pL, argument);
    return lua_pcallk(pL, 1, 0, 0, 0, nullptr) == LUA_OK;
}

// Lua is built as C here and raises its errors by longjmp. Whatever may raise (a lookup through
// an __index metamethod, any allocation, which may run a finalizer that raises) runs inside
// lua_pcall in the two functions below, so that no error reaches the panic handler. While Lua
// may raise, no C++ object with a destructor is alive in them, and no C++ exception leaves them.

/// Runs a script file's main chunk; the file name comes as a light userdata.
int runScript(lua_State* pL) {
    const char* filename = static_cast<const char*>(lua_touserdata(pL, 1));
    if (luaL_loadfilex(pL, filename, nullptr) != LUA_OK)
        return lua_error(pL);
    lua_callk(pL, 0, 0, 0, nullptr);
    return 0;
}

/// One callback call, handed to runCallback as a light userdata.
struct CallbackCall {
    const char* name;
    LuaAgent* agent;
    ActorKnowledge* knowledge;
    int time;
};

/// Looks the callback up, pushes its arguments as luabind does and calls it.
int runCallback(lua_State* pL) {
    const CallbackCall* call = static_cast<const CallbackCall*>(lua_touserdata(pL, 1));
    lua_getglobal(pL, call->name);
    bool pushed = false;
    try {
        luabind::detail::convert_to_lua(pL, call->agent);
        luabind::detail::convert_to_lua(pL, call->knowledge);
        luabind::detail::convert_to_lua(pL, call->time);
        pushed = true;
    } catch (...) {
        // Raised below, once the handler is left.
    }
    if (!pushed)
        return luaL_error(pL, "the callback's arguments could not be passed");
    lua_callk(pL, 3, 0, 0, nullptr);
    return 0;
}

// The closing of a state.

// Registry keys of the engine's own: the addresses of these.
const char kClassTablesKey = 0;
const char kSharedTablesKey = 0;
const char kCutTablesKey = 0;

/// Sets every field of the table at `from` in the table at `to`.
void copyFields(lua_State* pL, int from, int to) {
    from = lua_absindex(pL, from);
    to = lua_absindex(pL, to);
    lua_pushnil(pL);
    while (lua_next(pL, from) != 0) {
        lua_pushvalue(pL, -2);
        lua_insert(pL, -2);
        lua_rawset(pL, to);
    }
}

/// Pushes a shallow copy of the table at `index`.
void pushCopy(lua_State* pL, int index) {
    index = lua_absindex(pL, index);
    lua_newtable(pL);
    copyFields(pL, index, -1);
}

/// Removes every field of the table at `index`.
void clearTable(lua_State* pL, int index) {
    index = lua_absindex(pL, index);
    lua_pushnil(pL);
    while (lua_next(pL, index) != 0) {
        lua_pop(pL, 1);
        lua_pushvalue(pL, -1);
        lua_pushnil(pL);
        lua_rawset(pL, index);
    }
}

/// Keeps a copy of both tables of every engine class as registered, by class: a script can add
/// to them.
void keepClassTables(lua_State* pL) {
    lua_newtable(pL);
    for (const auto& entry : luabind::detail::class_registry::get_registry(pL)->get_classes()) {
        lua_createtable(pL, 2, 0);
        for (int table = 0; table < 2; ++table) {
            pushClassTable(pL, entry.second, table);
            pushCopy(pL, -1);
            lua_rawseti(pL, -3, table + 1);
            lua_pop(pL, 1);
        }
        lua_rawsetp(pL, -2, entry.second);
    }
    lua_rawsetp(pL, LUA_REGISTRYINDEX, &kClassTablesKey);
}

/// Keeps a copy of the standard libraries' tables that the state holds for good, apart from the
/// globals and the loaded modules, and that any script can add to: the strings' metatable and
/// the `string` library it indexes, the files' metatable and `package.preload`. Each copy keeps
/// the table's metatable as its own.
void keepSharedTables(lua_State* pL) {
    lua_newtable(pL);
    int shared = lua_gettop(pL);
    lua_pushliteral(pL, "");
    if (lua_getmetatable(pL, -1)) {
        lua_getfield(pL, -1, "__index");
        lua_replace(pL, -3);
    }
    luaL_getmetatable(pL, LUA_FILEHANDLE);
    lua_getfield(pL, LUA_REGISTRYINDEX, "_PRELOAD");
    while (lua_gettop(pL) > shared) {
        if (lua_istable(pL, -1)) {
            pushCopy(pL, -1);
            if (lua_getmetatable(pL, -2))
                lua_setmetatable(pL, -2);
            lua_rawset(pL, shared);
        } else {
            lua_pop(pL, 1);
        }
    }
    lua_rawsetp(pL, LUA_REGISTRYINDEX, &kSharedTablesKey);
}

/// Puts the tables that keepSharedTables copied back as they were, metatables included.
void restoreSharedTables(lua_State* pL) {
    lua_rawgetp(pL, LUA_REGISTRYINDEX, &kSharedTablesKey);
    int shared = lua_gettop(pL);
    lua_pushnil(pL);
    while (lua_next(pL, shared) != 0) {
        clearTable(pL, -2);
        copyFields(pL, -1, -2);
        if (!lua_getmetatable(pL, -1))
            lua_pushnil(pL);
        lua_setmetatable(pL, -3);
        lua_pop(pL, 1);
    }
    lua_pop(pL, 1);
}

/// Puts new empty tables in the registry in place of the globals and the loaded modules. The ones
/// before, with what a finalizer stored in them and any metatable it gave them, are then garbage
/// like any other script value. Both keys are in the registry already: once the two tables
/// exist nothing allocates, so a failure changes nothing.
void putFreshRoots(lua_State* pL) {
    lua_newtable(pL);
    lua_newtable(pL);
    lua_pushliteral(pL, "_LOADED");
    lua_insert(pL, -2);
    lua_rawset(pL, LUA_REGISTRYINDEX);
    lua_rawseti(pL, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
}

/// Leaves the globals table and the loaded modules reachable only from the scripts' own values;
/// both are kept aside, weakly, for emptyScriptTables. All that may fail (an allocation) comes
/// before each change, so a cut that failed can be tried again.
int cutScriptRoots(lua_State* pL) {
    lua_rawgetp(pL, LUA_REGISTRYINDEX, &kCutTablesKey);
    bool cut = lua_istable(pL, -1);
    lua_pop(pL, 1);
    if (!cut) {
        lua_createtable(pL, 2, 0);
        lua_createtable(pL, 0, 1);
        lua_pushliteral(pL, "v");
        lua_setfield(pL, -2, "__mode");
        lua_setmetatable(pL, -2);
        lua_rawgeti(pL, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        lua_rawseti(pL, -2, 1);
        lua_pushliteral(pL, "_LOADED");
        lua_rawget(pL, LUA_REGISTRYINDEX);
        lua_rawseti(pL, -2, 2);
        lua_rawsetp(pL, LUA_REGISTRYINDEX, &kCutTablesKey);
    }
    putFreshRoots(pL);
    return 0;
}

// What of a team state a plain script (no debug library) can write to, and what the close does
// with each at every step, so that nothing a finalizer stores survives the drain:
// - the globals and the loaded modules: new empty tables (putFreshRoots). `load`, `loadfile`
//   and `dofile` hand their chunks the registry's globals, `require` stores its modules in the
//   registry's loaded modules, and a script can give those globals a metatable. The state's
//   first two are emptied as well: the finalizers of the last phase find every global nil.
// - `_PRELOAD` (package.preload), the strings' metatable, the `string` library it indexes and the
//   files' metatable: put back as made, with their metatables.
// - the classes: those made with `class` emptied, the engine's two tables put back as
//   registered. luabind's own tables (the classes' and instances' metatables, its registries)
//   answer getmetatable with `true`: no script reaches them.
// - io's default input and output: harmless. A script can make any file the default, but a file
//   holds no script value and its finalizer is the io library's own close (the files' metatable
//   is put back), which runs no script. A pipe from io.popen waits for its command as it closes,
//   at the close of the state, within the end's bound.
// - `_CLIBS`, the C libraries that package.loadlib and require loaded: harmless. It holds paths
//   and handles only, and its finalizer, the package library's, unloads them in the close.
// - the main thread's stack: empty of the scripts, as every call into the state returns before
//   the state closes; os.exit unwinds the script's call first.
// - the engine's own entries (the copies of the classes and shared tables, the cut tables): never
//   handed to a script.

/// What the state itself still holds of the scripts once their roots are cut: the old globals
/// and modules, which any function of a script keeps, what the scripts put in the classes, and
/// what they put in the libraries' shared tables. A class's method holds its script's globals,
/// and the state holds every class for good. This puts new empty globals and modules in place,
/// empties the old globals and modules and the classes made with `class`, and puts the engine
/// classes' tables and the shared tables back as they were made. It can be done again, after a
/// finalizer stored something there anew.
int emptyScriptTables(lua_State* pL) {
    putFreshRoots(pL);
    lua_rawgetp(pL, LUA_REGISTRYINDEX, &kCutTablesKey);
    for (int i = 1; i <= 2 && lua_istable(pL, -1); ++i) {
        lua_rawgeti(pL, -1, i);
        if (lua_istable(pL, -1))
            clearTable(pL, -1);
        lua_pop(pL, 1);
    }
    lua_pop(pL, 1);
    restoreSharedTables(pL);

    // Every class is kept in the registry. Those made with `class` are emptied; the engine's get
    // their tables back as registered.
    lua_rawgetp(pL, LUA_REGISTRYINDEX, &kClassTablesKey);
    int copies = lua_gettop(pL);
    luabind::detail::class_registry* registry = luabind::detail::class_registry::get_registry(pL);
    lua_rawgeti(pL, LUA_REGISTRYINDEX, registry->lua_class());
    int scriptClass = lua_gettop(pL);
    lua_rawgeti(pL, LUA_REGISTRYINDEX, registry->cpp_class());
    int engineClass = lua_gettop(pL);
    lua_pushnil(pL);
    while (lua_next(pL, LUA_REGISTRYINDEX) != 0) {
        if (lua_type(pL, -1) == LUA_TUSERDATA && lua_getmetatable(pL, -1)) {
            bool made = lua_rawequal(pL, -1, scriptClass);
            bool isClass = made || lua_rawequal(pL, -1, engineClass);
            lua_pop(pL, 1);
            if (isClass) {
                const class_rep* crep = static_cast<const class_rep*>(lua_touserdata(pL, -1));
                lua_rawgetp(pL, copies, crep);
                bool engine = lua_istable(pL, -1);
                for (int table = 0; table < 2 && (made || engine); ++table) {
                    pushClassTable(pL, crep, table);
                    clearTable(pL, -1);
                    if (engine) {
                        lua_rawgeti(pL, -2, table + 1);
                        copyFields(pL, -1, -2);
                        lua_pop(pL, 1);
                    }
                    lua_pop(pL, 1);
                }
                lua_pop(pL, 1);
            }
        }
        lua_pop(pL, 1);
    }
    lua_pop(pL, 3);
    return 0;
}

using Clock = std::chrono::steady_clock;

/// The state's own allocator, counting the blocks it hands out or grows while the state drains.
/// A full collection frees the spare call frames before it runs the finalizers then due, and
/// each finalizer is called in a frame: a collection that took no memory ran none.
struct CountingAllocator {
    lua_Alloc allocate = nullptr;
    void* data = nullptr;
    std::uint64_t takes = 0;
};

void* countTakes(void* data, void* block, std::size_t oldSize, std::size_t newSize) {
    CountingAllocator* counting = static_cast<CountingAllocator*>(data);
    // Without a block, oldSize tells what kind of object is made, not a size.
    if (newSize > 0 && (block == nullptr || newSize > oldSize))
        ++counting->takes;
    return counting->allocate(counting->data, block, oldSize, newSize);
}

/// One full collection, handed to collectAll as a light userdata: whether it ran no finalizer.
struct Collection {
    const CountingAllocator* allocator;
    bool ranNothing;
};

/// One full collection, its finalizers included.
int collectAll(lua_State* pL) {
    Collection* collection = static_cast<Collection*>(lua_touserdata(pL, 1));
    std::uint64_t before = collection->allocator->takes;
    lua_gc(pL, LUA_GCCOLLECT, 0);
    collection->ranNothing = collection->allocator->takes == before;
    return 0;
}

/// Where a state's drain stands.
struct Drain {
    lua_State* pL;
    Clock::time_point deadline;
    CountingAllocator allocator;
    /// The last collection ran to its end, so no finalizer was left due. One that raises stops
    /// a collection; those due after it run at the start of the next, maybe in spare frames.
    bool settled = false;
};

/// Rearranges the state with `step` (which runs no script), then collects it fully, again and
/// again, until a collection that began with nothing due ran no finalizer right after the step:
/// nothing of the scripts is left to run then. False when the deadline came first. Once done,
/// the step is done again only after a collection that ran to its end (not after each of a
/// million raising finalizers): one of the finalizers may have put something back.
bool drain(Drain& state, lua_CFunction step) {
    lua_State* pL = state.pL;
    int top = lua_gettop(pL);
    bool stepDone = false;
    while (Clock::now() < state.deadline) {
        bool settled = state.settled;
        bool stepped = (settled || !stepDone) && protectedCall(pL, step, nullptr);
        stepDone = stepDone || stepped;
        lua_settop(pL, top);
        Collection collection{&state.allocator, false};
        bool completed = protectedCall(pL, collectAll, &collection);
        lua_settop(pL, top);
        if (settled && stepped && completed && collection.ranNothing)
            return true;
        state.settled = completed;
    }
    return false;
}

/// States whose finalizers outlasted their bound. lua_close cannot take them: each raising
/// finalizer still pending would leave its error on the stack, and past a million the stack
/// overflows. They stay open, reachable from here, until the process ends.
std::vector<lua_State*>* const leftOpen = new std::vector<lua_State*>();

} // namespace

void GuardedLuaState::guard(lua_State* pL) {
    replaceExit(pL);
    guardInstances(pL);
    keepClassTables(pL);
    keepSharedTables(pL);
}

bool GuardedLuaState::runFile(lua_State* pL, const std::string& filename, std::string& error) {
    int top = lua_gettop(pL);
    bool ran = protectedCall(pL, runScript, const_cast<char*>(filename.c_str()));
    exitIfAsked();
    if (!ran)
        error = errorText(pL);
    // Drop the error message, or whatever the main chunk returned, so the stack stays clean.
    lua_settop(pL, top);
    return ran;
}

bool GuardedLuaState::callGlobal(lua_State* pL, const std::string& name, LuaAgent* agent,
                                 ActorKnowledge* knowledge, int time) {
    int top = lua_gettop(pL);
    CallbackCall call{name.c_str(), agent, knowledge, time};
    bool ran = protectedCall(pL, runCallback, &call);
    exitIfAsked();
    // Drop the error value.
    lua_settop(pL, top);
    return ran;
}

bool GuardedLuaState::close(lua_State* pL, std::chrono::milliseconds bound) {
    // lua_close runs the finalizers of all that is left, but what a finalizer creates there is
    // freed without its own finalizer (an engine value would leak), and past a million raising
    // finalizers its stack overflows. So all that the scripts made is finalized first, while the
    // state is whole, and only a state with nothing of them left to run is closed.
    //
    // The collector's steps run finalizers at any allocation, the engine's own changes below
    // included: stopped, it runs them only in the drain's full collections, which behave alike
    // in either of its modes once it is back in the incremental one.
    lua_gc(pL, LUA_GCSTOP, 0);
    lua_gc(pL, LUA_GCINC, 0);
    Drain state{pL, Clock::now() + bound, {}};
    state.allocator.allocate = lua_getallocf(pL, &state.allocator.data);
    lua_setallocf(pL, countTakes, &state.allocator);
    // First the scripts' globals and modules, cut from the state's roots; then what only the
    // state's classes and shared tables kept: those finalizers see emptied globals.
    bool drained = drain(state, cutScriptRoots) && drain(state, emptyScriptTables);
    lua_setallocf(pL, state.allocator.allocate, state.allocator.data);
    if (!drained) {
        leftOpen->push_back(pL);
        return false;
    }
    lua_close(pL);
    return true;
}
