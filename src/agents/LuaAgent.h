#ifndef FRAYMARK_AGENTS_LUAAGENT_H
#define FRAYMARK_AGENTS_LUAAGENT_H

#include "agents/PlayerAgent.h"
#include "main/Misc.h"

#include <chrono>
#include <string>
#include <vector>

struct lua_State;
class ActorKnowledge;

/// The agent of a scripted actor: runs its script in the team's shared Lua state and calls the
/// script's two global callbacks.
class LuaAgent : public PlayerAgent {
public:
    /// Loads and runs the script at once; a failure is reported and the agent is built anyway.
    LuaAgent(std::string filename, lua_State* pL);
    ~LuaAgent() override;

    /// A new team state with the standard libraries and the scripting interface in it.
    static lua_State* createLuaEnv();
    /// Runs the state's finalizers, for at most kCloseBound, then closes it.
    static void destroyLuaEnv(lua_State* pL);
    /// The same with a bound of its own; false when the finalizers outlasted it. The state is
    /// then left open until the process ends, and its pending finalizers never run.
    static bool destroyLuaEnv(lua_State* pL, std::chrono::milliseconds bound);

    /// Closes the states in their order within one bound that they share.
    static void destroyLuaEnvs(const std::vector<lua_State*>& states,
                               std::chrono::milliseconds bound = kCloseBound);

    /// How long closing the teams' states may take at most, whatever their finalizers do.
    static const std::chrono::milliseconds kCloseBound;

protected:
    void whatToDo(ActorKnowledge* actorKnowledge, GameTime time) override;
    void onStart(ActorKnowledge* actorKnowledge, GameTime time) override;

private:
    void callScript(const std::string& name, ActorKnowledge* actorKnowledge, GameTime time);

    lua_State* luaEnv; ///< the team's state; not owned (the game closes it)
    std::string whatToName;
    std::string onStartName;
};

#endif
