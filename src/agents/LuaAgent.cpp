#include "agents/LuaAgent.h"

#include "agents/ActorInfo.h"
#include "agents/ActorKnowledge.h"
#include "agents/GuardedLuaState.h"
#include "agents/ObjectInfo.h"
#include "entities/Trigger.h"
#include "main/EndBounds.h"
#include "main/Navigation.h"

// luabind still includes the old boost/bind header.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <lua.hpp>
#include <luabind/luabind.hpp>
#include <luabind/operator.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// Scripts hand in any number where the engine expects an index or a weapon. These checks turn a
// bad one into a Lua error (luabind translates the exception) before anything is read.

std::string rangeMessage(const char* where, const char* what, double value, int size) {
    std::ostringstream message;
    message << where << ": " << what << " " << value << " out of range ";
    if (size > 0)
        message << "0.." << size - 1;
    else
        message << "(there are none)";
    return message.str();
}

/// The index that a script's number stands for (truncated, as luabind converts numbers).
int checkedIndex(double value, int size, const char* where, const char* what = "index") {
    double index = std::trunc(value);
    if (!(index >= 0.0 && index < static_cast<double>(size)))
        throw std::out_of_range(rangeMessage(where, what, value, size));
    return static_cast<int>(index);
}

/// A weapon as a script hands it in: whatever Lua takes for a number, a numeric string such as
/// '2' included (Lua's own rule where a number is expected).
struct ScriptWeapon {
    double value;
};

Enumerations::WeaponType checkedWeapon(ScriptWeapon weapon, const char* where) {
    return static_cast<Enumerations::WeaponType>(
        checkedIndex(weapon.value, Enumerations::WeaponSize, where, "weapon"));
}

/// A point or direction from a script; one that is not finite would reach the world's positions.
const Vector4d& checkedVector(const Vector4d& v, const char* where) {
    for (double component : v.val)
        if (!std::isfinite(component)) {
            std::ostringstream message;
            message << where << ": the vector (" << v.val[0] << ", " << v.val[1] << ", " << v.val[2]
                    << ", " << v.val[3] << ") is not finite";
            throw std::invalid_argument(message.str());
        }
    return v;
}

} // namespace

namespace luabind {

template <> struct default_converter<ScriptWeapon> : native_converter_base<ScriptWeapon> {
    static int compute_score(lua_State* L, int index) { return lua_isnumber(L, index) ? 0 : -1; }
    ScriptWeapon from(lua_State* L, int index) {
        return ScriptWeapon{lua_tonumberx(L, index, nullptr)};
    }
    void to(lua_State* L, const ScriptWeapon& weapon) { lua_pushnumber(L, weapon.value); }
};

} // namespace luabind

namespace {

// Vector4d

double vectorValue(const Vector4d& v, double i) {
    return v.value(checkedIndex(i, 4, "Vector4d:value"));
}

Vector4d vectorDivide(const Vector4d& v, double s) {
    if (s == 0.0)
        throw std::invalid_argument("Vector4d: division by zero");
    return v / s;
}

// LuaAgent: the action interface of PlayerAgent, which is not registered itself.

double agentRandomDouble(LuaAgent& agent) {
    return agent.randomDouble();
}

void agentSelectWeapon(LuaAgent& agent, ScriptWeapon weapon) {
    agent.selectWeapon(checkedWeapon(weapon, "LuaAgent:selectWeapon"));
}

void agentMoveDirection(LuaAgent& agent, const Vector4d& direction) {
    agent.moveDirection(checkedVector(direction, "LuaAgent:moveDirection"));
}

void agentMoveTo(LuaAgent& agent, const Vector4d& target) {
    agent.moveTo(checkedVector(target, "LuaAgent:moveTo"));
}

void agentReload(LuaAgent& agent) {
    agent.reload();
}

void agentRotate(LuaAgent& agent, const Vector4d& direction) {
    agent.rotate(checkedVector(direction, "LuaAgent:rotate"));
}

void agentShootAt(LuaAgent& agent, const ActorInfo& enemy) {
    checkedVector(enemy.getPosition(), "LuaAgent:shootAt");
    agent.shootAt(enemy);
}

void agentShootAtPoint(LuaAgent& agent, const Vector4d& point) {
    agent.shootAtPoint(checkedVector(point, "LuaAgent:shootAtPoint"));
}

void agentWait(LuaAgent& agent) {
    agent.wait();
}

void agentContinueAction(LuaAgent& agent) {
    agent.continueAction();
}

// Navigation

bool navigationAnyRayCrateColision(Navigation& navigation, const Vector4d& displacement,
                                   const Vector4d& position) {
    return navigation.anyRayCrateColision(displacement, position);
}

Vector4d navigationGetNodePosition(Navigation& navigation, double index) {
    return navigation.getNodePosition(
        checkedIndex(index, navigation.getNumberOfPoints(), "Navigation:getNodePosition"));
}

std::vector<int> navigationSearchWay(Navigation& navigation, const Vector4d& from,
                                     const Vector4d& to) {
    return navigation.searchWay(from, to);
}

int navigationGetNumberOfTriggers(Navigation& navigation) {
    return navigation.getNumberOfTriggers();
}

Trigger* navigationGetTrigger(Navigation& navigation, double index) {
    return navigation.getTrigger(
        checkedIndex(index, navigation.getNumberOfTriggers(), "Navigation:getTrigger"));
}

int navigationGetNumberOfSpawnPoints(Navigation& navigation) {
    return navigation.getNumberOfSpawnPoints();
}

Vector4d navigationGetSpawnPoint(Navigation& navigation, double index) {
    return navigation.getSpawnPoint(
        checkedIndex(index, navigation.getNumberOfSpawnPoints(), "Navigation:getSpawnPoint"));
}

int navigationGetNumberOfPoints(Navigation& navigation) {
    return navigation.getNumberOfPoints();
}

// Trigger: two operations of Entity, which is not registered.

Vector4d triggerGetPosition(const Trigger& trigger) {
    return trigger.getPosition();
}

double triggerGetBoundingRadius(const Trigger& trigger) {
    return trigger.getBoundingRadius();
}

// ActorKnowledge

int knowledgeGetAmmo(ActorKnowledge& knowledge, ScriptWeapon weapon) {
    return knowledge.getAmmo(checkedWeapon(weapon, "ActorKnowledge:getAmmo"));
}

bool knowledgeIsLoaded(ActorKnowledge& knowledge, ScriptWeapon weapon) {
    return knowledge.isLoaded(checkedWeapon(weapon, "ActorKnowledge:isLoaded"));
}

// ActorInfo

// A snapshot may only hold one of the weapons, like every other weapon a script hands in.
void infoSetWeaponType(ActorInfo& info, ScriptWeapon weapon) {
    info.setWeaponType(checkedWeapon(weapon, "ActorInfo:setWeaponType"));
}

// The two lists

std::size_t intListSize(const std::vector<int>& list) {
    return list.size();
}

int intListAt(const std::vector<int>& list, double index) {
    return list[checkedIndex(index, static_cast<int>(list.size()), "vectorOfInt:at")];
}

std::size_t infoListSize(const std::vector<ActorInfo>& list) {
    return list.size();
}

// A copy: it stays valid whatever becomes of the list.
ActorInfo infoListAt(const std::vector<ActorInfo>& list, double index) {
    return list[checkedIndex(index, static_cast<int>(list.size()), "vectorOfActorInfo:at")];
}

/// The script base name: the path without its first directory and its last four characters.
std::string scriptBaseName(const std::string& path) {
    std::string::size_type slash = path.find('/');
    std::string rest = slash == std::string::npos ? path : path.substr(slash + 1);
    // Too short to lose four characters: the base name is empty.
    if (rest.size() < 4)
        return std::string();
    return rest.substr(0, rest.size() - 4);
}

} // namespace

LuaAgent::LuaAgent(std::string filename, lua_State* pL) : luaEnv(nullptr) {
    std::string error;
    if (!GuardedLuaState::runFile(pL, filename, error))
        std::cerr << "[Lua] Error " << 1 << ": " << error
                  << " - during execution of script: " << filename << "\n";
    luaEnv = pL;
    std::string base = scriptBaseName(filename);
    whatToName = base + "whatTo";
    onStartName = base + "onStart";
}

LuaAgent::~LuaAgent() = default;

void LuaAgent::whatToDo(ActorKnowledge* actorKnowledge, GameTime time) {
    callScript(whatToName, actorKnowledge, time);
}

void LuaAgent::onStart(ActorKnowledge* actorKnowledge, GameTime time) {
    callScript(onStartName, actorKnowledge, time);
}

void LuaAgent::callScript(const std::string& name, ActorKnowledge* actorKnowledge, GameTime time) {
    // Scripts get the low 32 bits of the clock as a signed number.
    if (!GuardedLuaState::callGlobal(luaEnv, name, this, actorKnowledge,
                                     static_cast<int>(static_cast<std::uint32_t>(time)))) {
        std::cerr << "lua runtime error" << std::endl;
        // Wait for a key; at end of input the read fails at once and every later one too.
        char key;
        std::cin >> key;
    }
}

lua_State* LuaAgent::createLuaEnv() {
    lua_State* pL = luaL_newstate();
    // Only memory exhaustion fails here, and the battle cannot go on without its scripts.
    if (pL == nullptr)
        throw std::bad_alloc();
    luaL_openlibs(pL);
    luabind::open(pL);

    using namespace luabind;
    // clang-format off
    module(pL)[
        class_<Vector4d>("Vector4d")
            .def("value", &vectorValue)
            .def(constructor<double, double, double, double>())
            .def("dot", &Vector4d::dot)
            .def("length", &Vector4d::length)
            .def("lengthSquared", &Vector4d::lengthSquared)
            .def("normal", &Vector4d::normal)
            .def("normalize", &Vector4d::normalize)
            .def(self * double())
            .def("__div", &vectorDivide)
            .def(self + self)
            .def(self - self)
            .def(self == self),
        class_<LuaAgent>("LuaAgent")
            .def("randomDouble", &agentRandomDouble)
            .def("selectWeapon", &agentSelectWeapon)
            .def("moveDirection", &agentMoveDirection)
            .def("moveTo", &agentMoveTo)
            .def("reload", &agentReload)
            .def("rotate", &agentRotate)
            .def("shootAt", &agentShootAt)
            .def("shootAtPoint", &agentShootAtPoint)
            .def("wait", &agentWait)
            .def("continueAction", &agentContinueAction),
        class_<Navigation>("Navigation")
            .def("anyRayCrateColision", &navigationAnyRayCrateColision)
            .def("getNodePosition", &navigationGetNodePosition)
            .def("searchWay", &navigationSearchWay)
            .def("getNumberOfTriggers", &navigationGetNumberOfTriggers)
            .def("getTrigger", &navigationGetTrigger)
            .def("getNumberOfSpawnPoints", &navigationGetNumberOfSpawnPoints)
            .def("getSpawnPoint", &navigationGetSpawnPoint)
            .def("getNumberOfPoints", &navigationGetNumberOfPoints),
        class_<Trigger>("Trigger")
            .enum_("TriggerType")[
                value("Weapon", Trigger::Weapon),
                value("Armour", Trigger::Armour),
                value("Health", Trigger::Health)]
            .def("getType", &Trigger::getType)
            .def("isActive", &Trigger::isActive)
            .def("getPosition", &triggerGetPosition)
            .def("getBoundingRadius", &triggerGetBoundingRadius),
        class_<ActorKnowledge>("ActorKnowledge")
            .def("getName", &ActorKnowledge::getName)
            .def("getPosition", &ActorKnowledge::getPosition)
            .def("getDirection", &ActorKnowledge::getDirection)
            .def("getTeam", &ActorKnowledge::getTeam)
            .def("getWeaponType", &ActorKnowledge::getWeaponType)
            .def("getHealth", &ActorKnowledge::getHealth)
            .def("getAmmo", &knowledgeGetAmmo)
            .def("getSeenFriends", &ActorKnowledge::getSeenFriends)
            .def("getSeenFoes", &ActorKnowledge::getSeenFoes)
            .def("getEstimatedTimeToReach", &ActorKnowledge::getEstimatedTimeToReach)
            .def("getSelf", &ActorKnowledge::getSelf)
            .def("getNavigation", &ActorKnowledge::getNavigation)
            .def("getArmour", &ActorKnowledge::getArmour)
            .def("isMoving", &ActorKnowledge::isMoving)
            .def("isLoaded", &knowledgeIsLoaded)
            .def("getLongDestination", &ActorKnowledge::getLongDestination)
            .def("getShortDestination", &ActorKnowledge::getShortDestination),
        class_<ObjectInfo>("ObjectInfo"),
        class_<ActorInfo>("ActorInfo")
            .def(constructor<>())
            .def("getHealth", &ActorInfo::getHealth)
            .def("getPosition", &ActorInfo::getPosition)
            .def("getDirection", &ActorInfo::getDirection)
            .def("getTeam", &ActorInfo::getTeam)
            .def("getName", &ActorInfo::getName)
            .def("getWeaponType", &ActorInfo::getWeaponType)
            .def("setHealth", &ActorInfo::setHealth)
            .def("setPosition", &ActorInfo::setPosition)
            .def("setDirection", &ActorInfo::setDirection)
            .def("setTeam", &ActorInfo::setTeam)
            .def("setWeaponType", &infoSetWeaponType),
        class_<std::vector<int>>("vectorOfInt")
            .def("size", &intListSize)
            .def("at", &intListAt),
        class_<std::vector<ActorInfo>>("vectorOfActorInfo")
            .def("size", &infoListSize)
            .def("at", &infoListAt),
        class_<Enumerations>("Enumerations")
            .enum_("ActionType")[
                value("Moving", Enumerations::Moving),
                value("Shooting", Enumerations::Shooting),
                value("ChangingWeapon", Enumerations::ChangingWeapon),
                value("Dying", Enumerations::Dying),
                value("Reloading", Enumerations::Reloading),
                value("Waiting", Enumerations::Waiting)]
            .enum_("WeaponType")[
                value("Chaingun", Enumerations::Chaingun),
                value("Railgun", Enumerations::Railgun),
                value("RocketLuncher", Enumerations::RocketLuncher),
                value("Shotgun", Enumerations::Shotgun),
                value("WeaponSize", Enumerations::WeaponSize)]
    ];
    // clang-format on
    GuardedLuaState::guard(pL);
    return pL;
}

const std::chrono::milliseconds LuaAgent::kCloseBound = EndBounds::kStates;

void LuaAgent::destroyLuaEnv(lua_State* pL) {
    destroyLuaEnv(pL, kCloseBound);
}

bool LuaAgent::destroyLuaEnv(lua_State* pL, std::chrono::milliseconds bound) {
    if (GuardedLuaState::close(pL, bound))
        return true;
    std::cerr << "[Lua] A team's finalizers still ran after " << bound.count() / 1000.0
              << " s; the rest of them will not run\n";
    return false;
}

void LuaAgent::destroyLuaEnvs(const std::vector<lua_State*>& states,
                              std::chrono::milliseconds bound) {
    using Clock = std::chrono::steady_clock;
    // Each state gets an equal part of the time still left, so the quick finalizers of a team
    // closed last still run after teams whose finalizers renew themselves. A state gets some
    // time even when those before it overran theirs: a full collection that runs long is only
    // looked at once it ends.
    const std::chrono::milliseconds least(100);
    Clock::time_point deadline = Clock::now() + bound;
    for (std::size_t i = 0; i < states.size(); ++i) {
        auto left = std::chrono::round<std::chrono::milliseconds>(deadline - Clock::now());
        auto share = left / static_cast<long>(states.size() - i);
        destroyLuaEnv(states[i], std::max(share, least));
    }
}
