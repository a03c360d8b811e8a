/*
 * Checks Actor's own state and rules inside a TestWorld, whose optional settings text sets the
 * configuration before any actor reads it. Tests either build an Actor directly with no agent, or
 * add one to the world and drive it tick by tick with world.step, watching the TestAgent that
 * counts starts and decisions. They cover the fresh and respawned state, the order in which an
 * agent starts and decides, death, the health and armour caps, ammunition and loading, values
 * outside the weapon enumeration, and a negative configured reserve.
 */
#include "entities/Actor.h"

#include "actions/DieAction.h"
#include "actions/ReloadAction.h"
#include "actions/WaitAction.h"
#include "main/Configuration.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using W = Enumerations::WeaponType;

namespace {

// The ammo arrays below are indexed by the weapon value itself, so they give the amounts in the
// order of these enumeration values.
const W kWeapons[] = {Enumerations::Chaingun, Enumerations::Railgun, Enumerations::RocketLuncher,
                      Enumerations::Shotgun};

// Non-default values, so that a fresh state read from the configuration cannot be mistaken for the
// built-in defaults.
const char* const kSettings = "actor.maxHealth=80\n"
                              "actor.maxArmour=60\n"
                              "actor.speed=12.5\n"
                              "weapon.chaingun.ammo=7\n"
                              "weapon.railgun.ammo=2\n"
                              "weapon.rocket.ammo=9\n"
                              "weapon.shotgun.ammo=1\n";

// Health, armour, ammunition and weapon as reset gives them with kSettings.
void expectFreshState(Actor* actor) {
    // Health starts at the configured maximum, but armour starts at 0 rather than at its maximum
    // of 60.
    EXPECT_EQ(80, actor->getHealth());
    EXPECT_EQ(0, actor->getArmour());
    EXPECT_EQ(12.5, actor->getSpeed());
    EXPECT_EQ(Enumerations::Chaingun, actor->getCurrentWeapon());
    const int ammo[] = {7, 2, 9, 1};
    for (W weapon : kWeapons) {
        EXPECT_EQ(ammo[weapon], actor->getAmmo(weapon)) << weapon;
        // No weapon is loaded after a reset, even one that was loaded before it.
        EXPECT_FALSE(actor->isLoaded(weapon)) << weapon;
    }
}

} // namespace

TEST(Actor, FreshActorState) {
    TestWorld world({{}, kSettings});
    // The world is built first so the actor picks up kSettings. The actor has no agent and is
    // never added to the world, so the test deletes it itself.
    Actor* actor = new Actor(nullptr, 3, Vector4d(12, 34));
    expectFreshState(actor);
    EXPECT_EQ(3u, actor->getTeam());
    ASSERT_NE(nullptr, actor->getCurrentAction());
    EXPECT_EQ(Enumerations::Waiting, actor->getCurrentAction()->getActionType());
    EXPECT_EQ(0u, actor->getActionStarted());
    EXPECT_EQ(Vector4d(12, 34), actor->getPosition());
    EXPECT_EQ(Vector4d(12, 34), actor->getLongDestination());
    EXPECT_EQ(Vector4d(12, 34), actor->getShortDestination());
    EXPECT_FALSE(actor->isMoving());
    EXPECT_FALSE(actor->isDead());
    EXPECT_EQ(0, actor->getKills());
    EXPECT_EQ(0, actor->getKilled());
    EXPECT_EQ(0, actor->getFriendKills());
    // With no name given, the name is an empty C string, not null.
    EXPECT_STREQ("", actor->getName());
    EXPECT_EQ("", actor->getResourceName());
    ASSERT_NE(nullptr, actor->getActorKnowledge());

    // The wanted facing is the facing itself: turning leaves it where it is.
    Vector4d facing = actor->getDirection();
    // The facing is a unit vector. Because the wanted facing starts equal to it, rotate() leaves
    // it in place.
    EXPECT_NEAR(1.0, facing.dot(facing), 1e-12);
    actor->rotate();
    EXPECT_NEAR(facing.value(0), actor->getDirection().value(0), 1e-12);
    EXPECT_NEAR(facing.value(1), actor->getDirection().value(1), 1e-12);
    delete actor;
}

TEST(Actor, ResetRenewsTheActorButKeepsCountersAndFacing) {
    TestWorld world({{}, kSettings});
    Actor* actor = world.addActor(Vector4d(10, 10), 2, "kept");
    // One tick starts the agent once, so the count of 2 below proves the reset brought one more
    // start.
    world.step(1);
    actor->setHealth(5);
    actor->setArmour(30);
    actor->setCurrentWeapon(Enumerations::Railgun);
    actor->loadAmmo(Enumerations::Railgun);
    actor->addAmmo(Enumerations::Shotgun, 10);
    actor->setMoveVector(Vector4d(1, 0));
    actor->incrementKills();
    actor->incrementKilled();
    actor->incrementFriendsKilled();
    actor->resetCurrentAction(new DieAction());
    Vector4d facing = actor->getDirection();

    // The second argument becomes the new wait's start time: 42 here.
    actor->reset(Vector4d(50, 60), 42);
    expectFreshState(actor);
    EXPECT_EQ(Enumerations::Waiting, actor->getCurrentAction()->getActionType());
    EXPECT_EQ(42u, actor->getActionStarted());
    EXPECT_EQ(Vector4d(50, 60), actor->getPosition());
    EXPECT_EQ(Vector4d(50, 60), actor->getLongDestination());
    EXPECT_EQ(Vector4d(50, 60), actor->getShortDestination());
    EXPECT_FALSE(actor->isMoving());
    EXPECT_EQ(facing, actor->getDirection());
    EXPECT_EQ(1, actor->getKills());
    EXPECT_EQ(1, actor->getKilled());
    EXPECT_EQ(1, actor->getFriendKills());
    EXPECT_STREQ("kept", actor->getName());
    EXPECT_EQ(2u, actor->getTeam());

    // The agent starts again before the next decision.
    world.step(1);
    EXPECT_EQ(2, world.agent(actor).starts);
}

TEST(Actor, StartsOncePerLifeAndDecidesWhileWaiting) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    TestAgent& agent = world.agent(actor);
    GameTime startedAt = 0;
    // Start must come before any decision and must receive the actor's own knowledge.
    agent.onStart = [&](ActorKnowledge* knowledge, GameTime time) {
        EXPECT_EQ(actor->getActorKnowledge(), knowledge);
        EXPECT_EQ(0, agent.decisions);
        startedAt = time;
    };
    Action* waiting = actor->getCurrentAction();
    world.step(3);
    EXPECT_EQ(1, agent.starts);
    // The first tick has time 1. With three decisions in three ticks, the start and the first
    // decision share that tick.
    EXPECT_EQ(1u, startedAt);
    EXPECT_EQ(3, agent.decisions);
    // Null decisions keep the action.
    EXPECT_EQ(waiting, actor->getCurrentAction());
}

TEST(Actor, ActWithoutActionStartsButDoesNotDecide) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    TestAgent& agent = world.agent(actor);
    world.step(2);
    // This is a new life at tick 2 with no action at all. act then starts the agent but has
    // nothing to decide for.
    actor->reset(actor->getPosition(), 2); // a new life
    actor->resetCurrentAction(nullptr);
    EXPECT_EQ(2u, actor->getActionStarted()); // the game's tick
    int decisions = agent.decisions;
    actor->act(2);
    EXPECT_EQ(2, agent.starts);
    EXPECT_EQ(decisions, agent.decisions);

    // The world update puts a wait in place and runs it in the same tick.
    actor->update(3);
    ASSERT_NE(nullptr, actor->getCurrentAction());
    EXPECT_EQ(Enumerations::Waiting, actor->getCurrentAction()->getActionType());
    EXPECT_EQ(3u, actor->getActionStarted());
}

TEST(Actor, DeadActorStaysAsItFell) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    world.step(1);
    actor->setMoveVector(Vector4d(1, 0));
    actor->setDirectionVector(actor->getDirection() * -1.0);
    // 500 is far above the default health of 100, so one hit kills the actor.
    world.game().inflictDamage(actor, 500, 1, actor);
    ASSERT_TRUE(actor->isDead());
    Action* dying = actor->getCurrentAction();
    Vector4d position = actor->getPosition();
    Vector4d facing = actor->getDirection();
    int decisions = world.agent(actor).decisions;

    world.step(5);
    EXPECT_EQ(position, actor->getPosition());
    EXPECT_EQ(facing, actor->getDirection());
    EXPECT_EQ(dying, actor->getCurrentAction());
    // The dying action keeps its start of tick 1, and the agent takes no more decisions.
    EXPECT_EQ(1u, actor->getActionStarted());
    EXPECT_EQ(decisions, world.agent(actor).decisions);
}

TEST(Actor, ActorWithoutAgentKeepsWaiting) {
    TestWorld world;
    // Added without an agent, the actor is stepped by the world, but nothing ever replaces its
    // wait.
    Actor* actor = new Actor(nullptr, 1, Vector4d(10, 10));
    GameFactory::getInstance().addActorForTest(actor);
    Action* waiting = actor->getCurrentAction();
    world.step(3);
    EXPECT_EQ(waiting, actor->getCurrentAction());
}

TEST(Actor, HealthAndArmourCappedFromAbove) {
    struct Case {
        int start;
        int add;
        int result;
    };
    // Caps 80 and 60 from kSettings.
    const int kMax = std::numeric_limits<int>::max();
    // Each case adds first and then caps. With 95 − 10 = 85, the cap gives 80. There is no floor,
    // so −30 stays −30. −50 + kMin would leave the int range, and it stays at kMin.
    const int kMin = std::numeric_limits<int>::min();
    // A huge amount (e.g. a configured health pack) must not overflow.
    const Case health[] = {{70, 30, 80},  {50, 20, 70},   {50, -80, -30},
                           {95, -10, 80}, {70, kMax, 80}, {-50, kMin, kMin}};
    const Case armour[] = {{50, 30, 60}, {0, 20, 20}, {10, -30, -20}, {59, kMax, 60}};
    TestWorld world({{}, kSettings});
    Actor* actor = world.addActor(Vector4d(10, 10));
    for (const Case& c : health) {
        actor->setHealth(c.start);
        actor->addHealth(c.add);
        EXPECT_EQ(c.result, actor->getHealth()) << c.start << " + " << c.add;
    }
    for (const Case& c : armour) {
        actor->setArmour(c.start);
        actor->addArmour(c.add);
        EXPECT_EQ(c.result, actor->getArmour()) << c.start << " + " << c.add;
    }

    // The cap is read at every call.
    Configuration& config = Configuration::getInstance();
    // A reset with only a program name and empty text restores the defaults, where the health cap
    // is 100: 90 + 30 gives 100.
    const char* argv[] = {"fraymark"};
    config.reset();
    config.addOptions(1, argv);
    config.addOptions(std::string());
    actor->setHealth(90);
    actor->addHealth(30);
    EXPECT_EQ(100, actor->getHealth());
}

TEST(Actor, AmmunitionAndLoading) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    actor->addAmmo(Enumerations::Chaingun, 100);
    // 50 by default plus 100 gives 150.
    EXPECT_EQ(150, actor->getAmmo(Enumerations::Chaingun)); // no cap

    // Loading does not test the reserve.
    actor->addAmmo(Enumerations::Shotgun, -4);
    actor->loadAmmo(Enumerations::Shotgun);
    EXPECT_EQ(-1, actor->getAmmo(Enumerations::Shotgun));
    EXPECT_TRUE(actor->isLoaded(Enumerations::Shotgun));

    // A shot unloads the weapon in hand only and leaves the reserve.
    actor->loadAmmo(Enumerations::Chaingun);
    actor->setCurrentWeapon(Enumerations::Shotgun);
    // The shotgun is in hand, so the shot unloads it and not the loaded chaingun.
    actor->bulletFired();
    EXPECT_FALSE(actor->isLoaded(Enumerations::Shotgun));
    EXPECT_TRUE(actor->isLoaded(Enumerations::Chaingun));
    EXPECT_EQ(-1, actor->getAmmo(Enumerations::Shotgun));
}

TEST(Actor, ValueThatIsNoWeaponTouchesNothing) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    // WeaponSize, 5 and 7 lie outside the weapons. Every call with them is ignored, and the
    // defaults {50, 3, 5, 4} stay as they were.
    for (int value : {int(Enumerations::WeaponSize), 5, 7}) {
        SCOPED_TRACE(value);
        W bad = static_cast<W>(value);
        EXPECT_EQ(0, actor->getAmmo(bad));
        EXPECT_FALSE(actor->isLoaded(bad));
        actor->addAmmo(bad, 10);
        actor->loadAmmo(bad);
        actor->setCurrentWeapon(bad);
        EXPECT_EQ(Enumerations::Chaingun, actor->getCurrentWeapon());
        const int ammo[] = {50, 3, 5, 4};
        for (W weapon : kWeapons) {
            EXPECT_EQ(ammo[weapon], actor->getAmmo(weapon));
            EXPECT_FALSE(actor->isLoaded(weapon));
        }
    }
}

// A negative starting reserve would make every reload load nothing and hold a shooting actor
// for ever; it starts at 0, so a reload hands over at once.
TEST(Actor, NegativeStartingAmmunitionCountsAsZero) {
    // Only the chaingun reserve is configured, as −3. It reads back as 0.
    TestWorld world({{}, "weapon.chaingun.ammo=-3\n"});
    Actor* actor = world.addActor(Vector4d(10, 10));
    EXPECT_EQ(0, actor->getAmmo(Enumerations::Chaingun));
    // A reload decided once, with nothing in reserve, ends within the tick, so the actor is
    // waiting again after a single step.
    world.agent(actor).decideOnce([] { return new ReloadAction(0); });
    world.step(1);
    EXPECT_EQ(Enumerations::Waiting, actor->getCurrentAction()->getActionType());
}
