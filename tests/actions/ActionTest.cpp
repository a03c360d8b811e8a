/*
 * Tests the action classes and how actors own and hand over actions. A table checks each simple
 * kind's fixed attributes, and direct calls check that waiting and dying never finish. Probe and
 * LoadsFirst count entries and destructions through a Counters object. That shows who frees an
 * action and when: a finished action passes its successor on in the same tick, a replaced action
 * frees the successor it held, setCurrentAction leaves the old action to its caller, and an action
 * can step aside for a reload. TestWorld supplies the actors, the deciding agents and the ticks.
 */
#include "actions/Action.h"
#include "actions/ChangeWeaponAction.h"
#include "actions/DieAction.h"
#include "actions/ReloadAction.h"
#include "actions/WaitAction.h"
#include "entities/Actor.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One row per action kind. make builds a fresh instance that the test then owns.
struct Attributes {
    const char* name;
    Action* (*make)();
    Enumerations::ActionType type;
    const char* code;
    bool breakable;
    bool repeatable;
};

// Change weapon and reload share the code "reload"; only wait and reload are repeatable, and only
// wait is breakable.
const Attributes kAttributes[] = {
    {"wait", [] { return static_cast<Action*>(new WaitAction()); }, Enumerations::Waiting,
     "stopped", true, true},
    {"die", [] { return static_cast<Action*>(new DieAction()); }, Enumerations::Dying, "dying",
     false, false},
    {"change weapon",
     [] { return static_cast<Action*>(new ChangeWeaponAction(Enumerations::Railgun)); },
     Enumerations::ChangingWeapon, "reload", false, false},
    {"reload", [] { return static_cast<Action*>(new ReloadAction(3)); }, Enumerations::Reloading,
     "reload", false, true},
};

} // namespace

TEST(Action, AttributesOfEachKind) {
    for (const Attributes& expected : kAttributes) {
        SCOPED_TRACE(expected.name);
        // Freed at the end of each iteration, since nothing else takes the action.
        std::unique_ptr<Action> action(expected.make());
        EXPECT_EQ(expected.type, action->getActionType());
        EXPECT_EQ(expected.code, action->getActionCode());
        EXPECT_EQ(expected.breakable, action->isBreakable());
        EXPECT_EQ(expected.repeatable, action->isRepeatable());
        EXPECT_EQ(nullptr, action->getNextAction());
    }
}

TEST(WaitAction, NeverFinishes) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    WaitAction wait;
    wait.onEnter(actor, 7);
    // The start time is the tick passed to onEnter.
    EXPECT_EQ(7u, wait.getActionStarted());
    for (GameTime t : {GameTime(7), GameTime(8), GameTime(1000000)})
        EXPECT_FALSE(wait.execute(actor, t));
}

TEST(DieAction, StopsTheActorAndNeverFinishes) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    // The actor is set moving first, so the test can see dying stop it.
    actor->setMoveVector(Vector4d(1, 0));
    DieAction die;
    die.onEnter(actor, 3);
    EXPECT_EQ(3u, die.getActionStarted());
    EXPECT_FALSE(die.execute(actor, 500));
    EXPECT_FALSE(actor->isMoving());
}

namespace {

// Kept outside the probes, so the counts can still be read after a probe is destroyed.
struct Counters {
    int entered = 0;
    int destroyed = 0;
};

// An action that counts its entries and destructions and finishes when told to.
class Probe : public Action {
public:
    explicit Probe(Counters* counters, bool finishes = false)
        : counters(counters), finishes(finishes) {}
    ~Probe() override { ++counters->destroyed; }
    void onEnter(Actor* actor, GameTime gameTime) override {
        ++counters->entered;
        Action::onEnter(actor, gameTime);
    }
    // Returning true means finished; the actor then frees this action and enters its successor.
    bool execute(Actor*, GameTime) override { return finishes; }

private:
    Counters* counters;
    bool finishes;
};

// Loads before it does anything, as a shot does: it puts a reload in front of itself and
// hands itself to that reload as successor.
class LoadsFirst : public Probe {
public:
    explicit LoadsFirst(Counters* counters) : Probe(counters) {}
    void onEnter(Actor* actor, GameTime gameTime) override {
        Probe::onEnter(actor, gameTime);
        // With a loaded weapon it simply stays current.
        if (actor->isLoaded(actor->getCurrentWeapon()))
            return;
        Action* reload = new ReloadAction(2);
        // setCurrentAction does not free this action, which stays alive as the reload's successor.
        actor->setCurrentAction(reload);
        reload->setNextAction(this);
        // The reload is entered here explicitly, in the same tick.
        actor->getCurrentAction()->onEnter(actor, gameTime);
    }
};

} // namespace

TEST(Action, FinishedActionHandsItsSuccessorOverInTheSameTick) {
    Counters first, second; // outlive the world, which frees the last probe
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    // Given to the first probe as its successor, which takes it over.
    Probe* next = new Probe(&second);
    world.agent(actor).decideOnce([&] {
        Action* action = new Probe(&first, true);
        action->setNextAction(next);
        return action;
    });
    world.step(1); // decided and entered at tick 1
    world.step(1); // finishes at tick 2
    // The finished probe is freed, its successor becomes current with tick 2 as its start, and the
    // successor itself survives.
    EXPECT_EQ(1, first.destroyed);
    EXPECT_EQ(next, actor->getCurrentAction());
    EXPECT_EQ(2u, actor->getActionStarted());
    EXPECT_EQ(0, second.destroyed);
}

TEST(Action, ReplacedActionFreesTheSuccessorItHeld) {
    struct Case {
        const char* how;
        void (*replace)(TestWorld&, Actor*);
    };
    const Case cases[] = {
        {"decision",
         [](TestWorld& world, Actor* actor) {
             world.agent(actor).decideOnce([] { return new WaitAction(); });
             world.step(1);
         }},
        {"death",
         [](TestWorld& world, Actor* actor) { world.game().inflictDamage(actor, 500, 1, actor); }},
        {"respawn", [](TestWorld&, Actor* actor) { actor->reset(Vector4d(20, 20), 1); }},
        {"end of the game",
         [](TestWorld&, Actor*) { GameFactory::getInstance().createEmptyGame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Counters dropped;
        TestWorld world;
        Actor* actor = world.addActor(Vector4d(10, 10));
        // The probe hangs as successor of the actor's initial action. Each way of replacing that
        // action must free it once without ever entering it.
        actor->getCurrentAction()->setNextAction(new Probe(&dropped));
        c.replace(world, actor);
        EXPECT_EQ(0, dropped.entered);
        EXPECT_EQ(1, dropped.destroyed);
    }
}

TEST(Action, SetCurrentActionLeavesThePreviousToTheCaller) {
    Counters counters;
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    Probe* probe = new Probe(&counters);
    // The probe becomes current without a successor or an entry.
    actor->resetCurrentAction(probe);
    actor->setCurrentAction(new WaitAction());
    EXPECT_EQ(0, counters.destroyed);
    // setCurrentAction left the probe alive, so the test frees it itself.
    delete probe;
}

// An action that steps aside for a reload, as a shot does when nothing is loaded.
TEST(Action, StepAsideForAReload) {
    struct Case {
        const char* name;
        int reserve;
        bool killedDuringReload;
        int entered;
        int destroyed;
        bool loaded;
    };
    const Case cases[] = {
        // The reload hands over at once and frees the waiting action with itself.
        {"empty reserve", 0, false, 1, 1, false},
        // The reload ends at tick 3 and the action is entered again.
        {"reload runs", 50, false, 2, 0, true},
        {"killed while reloading", 50, true, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counters counters;
        TestWorld world;
        Actor* actor = world.addActor(Vector4d(10, 10));
        // Adds c.reserve minus the current amount, so the chaingun's reserve ends at exactly
        // c.reserve.
        actor->addAmmo(Enumerations::Chaingun, c.reserve - actor->getAmmo(Enumerations::Chaingun));
        world.agent(actor).decideOnce([&] { return new LoadsFirst(&counters); });
        // Tick 1 decides and enters LoadsFirst. An entry count of 2 in the middle case shows this
        // first entry found the weapon unloaded and put a reload in front.
        world.step(1);
        if (c.killedDuringReload)
            world.game().inflictDamage(actor, 500, 2, actor);
        // Covers tick 3, where the reload ends in the case that runs and LoadsFirst is entered
        // again.
        world.step(2);
        EXPECT_EQ(c.entered, counters.entered);
        EXPECT_EQ(c.destroyed, counters.destroyed);
        EXPECT_EQ(c.loaded, actor->isLoaded(Enumerations::Chaingun));
    }
}
