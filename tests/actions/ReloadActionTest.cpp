/*
 * Tests ReloadAction's timing and what it does to the Chaingun's loaded state and reserve. When an
 * agent decides on it at tick 1, it runs for its cost in ticks, with at least one tick. In its
 * ending tick it loads one shot from the reserve and hands over to a waiting action. Entered while
 * already loaded or with an empty reserve, it hands over to waiting at once and destroys its
 * queued next action. A negative reserve or a death before the end leaves the weapon unloaded.
 */
#include "actions/ReloadAction.h"
#include "entities/Actor.h"
#include "main/Game.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// A successor that records its own destruction.
class Follower : public Action {
public:
    explicit Follower(bool* destroyed) : destroyed(destroyed) {}
    // Sets the flag the test checks; the flag is a local of the test loop and outlives the
    // follower.
    ~Follower() override { *destroyed = true; }
    bool execute(Actor*, GameTime) override { return false; }

private:
    bool* destroyed;
};

// Adds the difference to the current reserve, so the reserve becomes exactly the target: from the
// spawn reserve of 50, a target of -2 adds -52.
void setReserve(Actor* actor, int reserve) {
    actor->addAmmo(Enumerations::Chaingun, reserve - actor->getAmmo(Enumerations::Chaingun));
}

} // namespace

// Entered at tick 1 by a decision; ends at 1 + cost, or 1 + 1 for a cost of 0 or 1.
TEST(ReloadAction, EndsAfterItsCostAndLoadsOneShot) {
    struct Case {
        int cost;
        GameTime end;
    };
    // Costs 0 and 1 both end at tick 2; a cost of 3 ends at 1 + 3 = 4 and a cost of 90 at 91.
    for (Case c : {Case{0, 2}, Case{1, 2}, Case{3, 4}, Case{90, 91}}) {
        SCOPED_TRACE(c.cost);
        TestWorld world;
        Actor* actor = world.addActor(Vector4d(10, 10));
        world.agent(actor).decideOnce([c] { return new ReloadAction(c.cost); });
        // Stops one tick before the end, while the reload still runs and nothing is loaded.
        world.step(static_cast<int>(c.end) - 1);
        EXPECT_EQ(Enumerations::Reloading, actor->getCurrentAction()->getActionType());
        EXPECT_FALSE(actor->isLoaded(Enumerations::Chaingun));

        // The ending tick loads one shot, takes the reserve from 50 to 49 and starts waiting in
        // that same tick.
        world.step(1);
        EXPECT_TRUE(actor->isLoaded(Enumerations::Chaingun));
        EXPECT_EQ(49, actor->getAmmo(Enumerations::Chaingun));
        EXPECT_EQ(Enumerations::Waiting, actor->getCurrentAction()->getActionType());
        EXPECT_EQ(c.end, actor->getActionStarted());
    }
}

TEST(ReloadAction, HandsOverAtOnceWhenLoadedOrReserveEmpty) {
    struct Case {
        const char* name;
        bool loaded;
        int reserve;
    };
    for (Case c : {Case{"loaded", true, 20}, Case{"empty reserve", false, 0},
                   Case{"loaded and empty", true, 0}}) {
        SCOPED_TRACE(c.name);
        bool followerDestroyed = false;
        TestWorld world;
        Actor* actor = world.addActor(Vector4d(10, 10));
        // One extra shot when loaded, because loadAmmo takes it from the reserve, leaving exactly
        // c.reserve for the check below.
        setReserve(actor, c.reserve + (c.loaded ? 1 : 0));
        if (c.loaded)
            actor->loadAmmo(Enumerations::Chaingun);
        // Reaches tick 3, the time then passed to onEnter.
        world.step(3);

        ReloadAction* reload = new ReloadAction(5);
        reload->setNextAction(new Follower(&followerDestroyed));
        // The reload must be the current action before onEnter, which replaces it with a waiting
        // action started at 3 and destroys the follower.
        actor->resetCurrentAction(reload);
        reload->onEnter(actor, 3);

        Action* current = actor->getCurrentAction();
        EXPECT_EQ(Enumerations::Waiting, current->getActionType());
        EXPECT_EQ(3u, current->getActionStarted());
        EXPECT_TRUE(followerDestroyed);
        EXPECT_EQ(c.reserve, actor->getAmmo(Enumerations::Chaingun));
        EXPECT_EQ(c.loaded, actor->isLoaded(Enumerations::Chaingun));
        // Waiting again, the actor is asked for a decision at once.
        int decisions = world.agent(actor).decisions;
        world.step(1);
        EXPECT_EQ(decisions + 1, world.agent(actor).decisions);
    }
}

TEST(ReloadAction, NegativeReserveRunsFullTimeAndLoadsNothing) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    // With a reserve of -2 the reload still runs its full cost of 3 ticks, to tick 4, and loads
    // nothing, so the reserve stays at -2.
    setReserve(actor, -2);
    world.agent(actor).decideOnce([] { return new ReloadAction(3); });
    world.step(3);
    EXPECT_EQ(Enumerations::Reloading, actor->getCurrentAction()->getActionType());
    world.step(1);
    EXPECT_EQ(Enumerations::Waiting, actor->getCurrentAction()->getActionType());
    EXPECT_FALSE(actor->isLoaded(Enumerations::Chaingun));
    EXPECT_EQ(-2, actor->getAmmo(Enumerations::Chaingun));
}

TEST(ReloadAction, CutShortByDeathLoadsNothing) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    world.agent(actor).decideOnce([] { return new ReloadAction(3); });
    world.step(2);
    // 500 damage at tick 2 kills the actor before the reload's end at tick 4, so the reserve stays
    // at its spawn value of 50.
    world.game().inflictDamage(actor, 500, 2, actor);
    world.step(5);
    EXPECT_FALSE(actor->isLoaded(Enumerations::Chaingun));
    EXPECT_EQ(50, actor->getAmmo(Enumerations::Chaingun));
}
