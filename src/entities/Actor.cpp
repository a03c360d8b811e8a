#include "entities/Actor.h"

#include "actions/Action.h"
#include "actions/WaitAction.h"
#include "agents/AbstractAgent.h"
#include "agents/ActorInfo.h"
#include "agents/ActorKnowledge.h"
#include "entities/BoundingBox.h"
#include "main/Configuration.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "main/Navigation.h"
#include "main/Saturate.h"

#include <algorithm>
#include <cassert>
#include <iostream>
#include <limits>

namespace {

// Pi is taken as 3.14159265: a quarter turn to nine decimals and a quarter of it per tick.
const double kQuarterTurn = 1.570796325;
const double kTurnStep = 0.39269908125;
const double kCosOfPiBy8 = 0.9238795325112867;

const char* const kAmmoOptions[Enumerations::WeaponSize] = {
    "weapon.chaingun.ammo", "weapon.railgun.ammo", "weapon.rocket.ammo", "weapon.shotgun.ammo"};

bool isWeapon(Enumerations::WeaponType t) {
    int value = static_cast<int>(t);
    return value >= Enumerations::Chaingun && value < Enumerations::WeaponSize;
}

// A negative starting reserve would let a shot alternate with empty reloads for ever, holding the
// actor; it counts as 0 instead, and the setting is reported once per run.
int startingAmmo(int weapon) {
    static bool reported[Enumerations::WeaponSize] = {false, false, false, false};
    int value = Configuration::getInstance().getInt(kAmmoOptions[weapon]);
    if (value >= 0)
        return value;
    if (!reported[weapon]) {
        reported[weapon] = true;
        std::cerr << "Fraymark: option \"" << kAmmoOptions[weapon] << "\" is " << value
                  << ", below 0; the starting reserve is 0" << std::endl;
    }
    return 0;
}

// value + amount capped from above at cap, summed in 64 bits so that a huge configured amount
// cannot overflow; below, only the range of int bounds it.
int cappedSum(int value, int amount, int cap) {
    return saturateToInt(
        std::min(static_cast<long long>(value) + amount, static_cast<long long>(cap)));
}

} // namespace

Actor::Actor(AbstractAgent* agent, unsigned int team, Vector4d position)
    : armour(0), health(0), started(false), agent(nullptr), speed(0.0), team(0),
      currentWeapon(Enumerations::Chaingun), kills(0), killed(0), friendkills(0) {
    for (int i = 0; i < Enumerations::WeaponSize; ++i) {
        loaded[i] = false;
        ammo[i] = 0;
    }
    // reset runs before the agent, the team and the knowledge are in place and uses none of them.
    reset(position, 0);
    kills = 0;
    killed = 0;
    friendkills = 0;
    resourceName = "";
    this->agent = agent;
    this->team = team;
    actorKnowledge.reset(new ActorKnowledge(this));
}

Actor::~Actor() {
    discard(currentAction.release(), nullptr);
}

void Actor::reset(Vector4d position, GameTime time) {
    Configuration& config = Configuration::getInstance();
    for (int i = 0; i < Enumerations::WeaponSize; ++i) {
        loaded[i] = false;
        ammo[i] = startingAmmo(i);
    }
    moveVector = Vector4d(0, 0, 0, 0);
    directionVector = direction;
    armour = 0;
    speed = config.getDouble("actor.speed");
    currentWeapon = Enumerations::Chaingun;
    health = config.getInt("actor.maxHealth");
    Action* wait = new WaitAction();
    resetCurrentAction(wait);
    this->position = position;
    longDestination = position;
    shortDestination = position;
    wait->onEnter(this, time);
    started = false;
}

void Actor::update(GameTime time) {
    if (isDead())
        return;
    move();
    rotate();
    if (!currentAction)
        installWait(time);
    if (!currentAction->execute(this, time))
        return;

    Action* finished = currentAction.get();
    finished->onExit(this, time);
    assert(currentAction.get() == finished && "an action's exit replaced the current action");
    // A finished action hands its successor over instead of freeing it.
    Action* next = finished->getNextAction();
    assert(next != finished);
    currentAction.release();
    delete finished;
    currentAction.reset(next != nullptr ? next : new WaitAction());
    // The entry may replace the action (a reload that hands over): touch nothing of it after.
    currentAction->onEnter(this, time);
}

void Actor::act(GameTime time) {
    actorKnowledge->updateSpotting();
    // Without an agent the actor keeps what it is doing; no decision is ever made for it.
    if (agent == nullptr)
        return;
    if (!started) {
        agent->start(actorKnowledge.get(), time);
        started = true;
    }
    if (!currentAction || !currentAction->isBreakable())
        return;
    Action* decision = agent->whatToDoNow(actorKnowledge.get(), time);
    if (decision == nullptr)
        return;
    resetCurrentAction(decision);
    // A shot may step aside for a reload that drops it: touch nothing of the decision after.
    decision->onEnter(this, time);
}

void Actor::installWait(GameTime time) {
    Action* wait = new WaitAction();
    resetCurrentAction(wait);
    wait->onEnter(this, time);
}

Action* Actor::getCurrentAction() const {
    return currentAction.get();
}

void Actor::resetCurrentAction(Action* a) {
    if (a == currentAction.get())
        return;
    Action* replaced = currentAction.release();
    currentAction.reset(a);
    discard(replaced, a);
}

void Actor::setCurrentAction(Action* a) {
    // The released action is the caller's.
    currentAction.release();
    currentAction.reset(a);
}

void Actor::discard(Action* replaced, const Action* keep) {
    // Collect first: a successor's link must not be read after its holder is freed, and a chain
    // that loops back on itself is freed once.
    std::vector<Action*> chain;
    for (Action* a = replaced; a != nullptr && a != keep; a = a->getNextAction()) {
        if (std::find(chain.begin(), chain.end(), a) != chain.end())
            break;
        chain.push_back(a);
    }
    for (Action* a : chain)
        delete a;
}

GameTime Actor::getActionStarted() const {
    if (currentAction)
        return currentAction->getActionStarted();
    Game* game = GameFactory::getInstance().getCurrentGame();
    return game != nullptr ? game->getGameTime() : 0;
}

bool Actor::isDead() const {
    return currentAction && currentAction->getActionType() == Enumerations::Dying;
}

int Actor::getHealth() const {
    return health;
}

void Actor::setHealth(int h) {
    health = h;
}

int Actor::getArmour() const {
    return armour;
}

void Actor::setArmour(int a) {
    armour = a;
}

void Actor::addHealth(int h) {
    health = cappedSum(health, h, Configuration::getInstance().getInt("actor.maxHealth"));
}

void Actor::addArmour(int a) {
    armour = cappedSum(armour, a, Configuration::getInstance().getInt("actor.maxArmour"));
}

void Actor::addAmmo(Enumerations::WeaponType t, int n) {
    // No cap but the range of int: a huge configured reserve saturates instead of overflowing.
    if (isWeapon(t))
        ammo[t] = cappedSum(ammo[t], n, std::numeric_limits<int>::max());
}

int Actor::getAmmo(Enumerations::WeaponType t) const {
    return isWeapon(t) ? ammo[t] : 0;
}

bool Actor::isLoaded(Enumerations::WeaponType t) const {
    return isWeapon(t) && loaded[t];
}

void Actor::loadAmmo(Enumerations::WeaponType t) {
    if (!isWeapon(t))
        return;
    ammo[t] -= 1;
    loaded[t] = true;
}

void Actor::bulletFired() {
    loaded[currentWeapon] = false;
}

Enumerations::WeaponType Actor::getCurrentWeapon() const {
    return currentWeapon;
}

void Actor::setCurrentWeapon(Enumerations::WeaponType weapon) {
    // The weapon in hand indexes every per-weapon table: it is always one of the four.
    if (isWeapon(weapon))
        currentWeapon = weapon;
}

double Actor::getSpeed() const {
    return speed;
}

unsigned int Actor::getTeam() const {
    return team;
}

const char* Actor::getName() const {
    return name.c_str();
}

namespace {
std::uint64_t nameChanges = 0;
}

void Actor::setName(const std::string& newName) {
    name = newName;
    ++nameChanges;
}

std::uint64_t Actor::getNameChanges() {
    return nameChanges;
}

std::string Actor::getResourceName() const {
    return resourceName;
}

void Actor::setResourceName(std::string resource) {
    resourceName = resource;
}

ActorKnowledge* Actor::getActorKnowledge() const {
    return actorKnowledge.get();
}

ActorInfo Actor::getActorInfo() {
    return ActorInfo(this);
}

void Actor::updateSpotting() {
    actorKnowledge->updateSpotting();
}

Navigation* Actor::getNavigation() const {
    return navigation;
}

Vector4d Actor::getLongDestination() const {
    return longDestination;
}

Vector4d Actor::getShortDestination() const {
    return shortDestination;
}

bool Actor::isMoving() const {
    return moveVector != Vector4d(0, 0, 0, 0);
}

int Actor::getKills() const {
    return kills;
}

int Actor::getKilled() const {
    return killed;
}

int Actor::getFriendKills() const {
    return friendkills;
}

void Actor::incrementKills() {
    ++kills;
}

void Actor::incrementKilled() {
    ++killed;
}

void Actor::incrementFriendsKilled() {
    ++friendkills;
}

void Actor::move() {
    // Look-ahead: skip to the next waypoint (or the goal) as soon as no wall hides it.
    if (shortDestination != longDestination) {
        bool fromWay = !way.empty();
        Vector4d candidate = fromWay ? navigation->getNodePosition(way.back()) : longDestination;
        if (!anyRayCrateColision(candidate - position, position)) {
            shortDestination = candidate;
            if (fromWay)
                way.pop_back();
            moveVector = (shortDestination - position).normal();
        }
    }

    Vector4d distance = (moveVector * speed) / kTicksPerSecond;

    // The arrival gate: 20 units across the direction of travel, centred on the target. A
    // standing actor's gate is a point on its own path, so it passes at once.
    Vector4d malyprostopadly = moveVector * 10.0;
    malyprostopadly.rotateZ(kQuarterTurn, true);
    if (BoundingBox::checkIntersection(position, position + distance,
                                       shortDestination - malyprostopadly,
                                       shortDestination + malyprostopadly)) {
        distance = moveVector * (shortDestination - position).length();
        if (!way.empty()) {
            shortDestination = navigation->getNodePosition(way.back());
            way.pop_back();
            moveVector = (shortDestination - position).normal();
        } else if (shortDestination != longDestination) {
            shortDestination = longDestination;
            moveVector = (longDestination - position).normal();
        } else {
            moveVector = Vector4d(0, 0, 0, 0);
        }
    }

    Game* game = GameFactory::getInstance().getCurrentGame();
    if (game != nullptr) {
        for (Entity* entity : game->getObjects()) {
            if (entity == this || !entity->checkColision(this, distance))
                continue;
            // A dead actor never blocks. The collision tests change nothing, so asking them
            // first gives the same answer and leaves the type test to the few that collide.
            Actor* other = dynamic_cast<Actor*>(entity);
            if (other != nullptr && other->getHealth() <= 0)
                continue;
            distance = Vector4d(0, 0, 0, 0);
            moveVector = Vector4d(0, 0, 0, 0);
            break;
        }
    }

    position += distance;
}

void Actor::rotate() {
    if (directionVector.dot(direction) < kCosOfPiBy8) {
        double cross = directionVector.value(0) * direction.value(1) -
                       directionVector.value(1) * direction.value(0);
        Vector4d turned = direction;
        turned.rotateZ(cross > 0 ? -kTurnStep : kTurnStep, true);
        direction = turned.normal();
    } else {
        direction = directionVector.normal();
    }
}

void Actor::setDestination(Vector4d vect) {
    if (vect == position) {
        moveVector = Vector4d(0, 0, 0, 0);
        return;
    }
    if (!anyRayCrateColision(vect - position, position)) {
        longDestination = vect;
        shortDestination = vect;
        way.clear();
        moveVector = (vect - position).normal();
        return;
    }
    way = navigation->searchWay(position, vect);
    if (way.empty()) {
        moveVector = Vector4d(0, 0, 0, 0);
        return;
    }
    longDestination = vect;
    shortDestination = navigation->getNodePosition(way.back());
    way.pop_back();
    moveVector = (shortDestination - position).normal();
}

void Actor::setMoveVector(Vector4d vect) {
    moveVector = vect.normal();
}

void Actor::setDirectionVector(Vector4d vect) {
    directionVector = vect.normal();
}
