#ifndef FRAYMARK_AGENTS_GUARDEDLUASTATE_H
#define FRAYMARK_AGENTS_GUARDEDLUASTATE_H

#include <chrono>
#include <string>

struct lua_State;
class ActorKnowledge;
class LuaAgent;

/// A team's Lua state as the engine keeps it safe from its scripts: the binding guarded, the
/// scripts called into in protection, and the state closed within a bound whatever its
/// finalizers do. Lua raises by longjmp; no error of a script reaches the panic handler or
/// crosses a C++ frame.
class GuardedLuaState {
public:
    /// Puts guards before the registered classes' operators and constructors and the instances'
    /// __gc, and keeps the classes' tables as registered for close. Once, after registration.
    static void guard(lua_State* pL);
    /// Loads and runs a script file's main chunk; false, with Lua's message in `error`, when
    /// either failed. The stack is left as it was.
    static bool runFile(lua_State* pL, const std::string& filename, std::string& error);
    /// Calls the global function `name` with the agent, the knowledge and the time; false when
    /// it raised. The stack is left as it was.
    static bool callGlobal(lua_State* pL, const std::string& name, LuaAgent* agent,
                           ActorKnowledge* knowledge, int time);
    /// Runs the state's finalizers for at most `bound`, then closes it. False when they
    /// outlasted it: the state is then left open until the process ends, and the rest of its
    /// finalizers never run.
    static bool close(lua_State* pL, std::chrono::milliseconds bound);
};

#endif
