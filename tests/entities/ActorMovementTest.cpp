#include "entities/Actor.h"

#include "main/Game.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// actor-open.map: 100 x 100, no walls.
// actor-detour.map: 100 x 100, a wall from (0, 30) to (44.9, 30); waypoint 0 at (45, 10) and
// waypoint 1 at (45, 50), joined both ways. From (10, 10) to (10, 50) the walk goes round the
// wall's end: waypoint 0 stays hidden-past until the actor stands on it, waypoint 1 can be seen
// past from about y = 30 on.

namespace {

const double kStep = 1.0 / 3.0; // a tick at the default speed of 10
const Vector4d kWaypoint0(45, 10);
const Vector4d kWaypoint1(45, 50);

void expectNear(const Vector4d& expected, const Vector4d& actual, double tolerance = 1e-9) {
    EXPECT_NEAR(expected.value(0), actual.value(0), tolerance);
    EXPECT_NEAR(expected.value(1), actual.value(1), tolerance);
}

} // namespace

TEST(ActorMovement, StraightWalkArrivesAndStops) {
    TestWorld world({{}, "", "actor-open.map"});
    Actor* actor = world.addActor(Vector4d(10, 50));
    actor->setDestination(Vector4d(20, 50));
    EXPECT_TRUE(actor->isMoving());
    EXPECT_EQ(Vector4d(20, 50), actor->getShortDestination());

    int ticks = 0;
    while (actor->isMoving() && ticks < 100) {
        world.step(1);
        ++ticks;
    }
    // 10 units at a third of a unit a tick.
    EXPECT_GE(ticks, 30);
    EXPECT_LE(ticks, 31);
    expectNear(Vector4d(20, 50), actor->getPosition());

    Vector4d arrived = actor->getPosition();
    world.step(10);
    EXPECT_EQ(arrived, actor->getPosition());
    EXPECT_FALSE(actor->isMoving());
}

TEST(ActorMovement, WalkAroundWallFollowsWaypointsAndSkipsThoseInSight) {
    TestWorld world({{}, "", "actor-detour.map"});
    Actor* actor = world.addActor(Vector4d(10, 10));
    actor->setDestination(Vector4d(10, 50));
    EXPECT_EQ(kWaypoint0, actor->getShortDestination());
    EXPECT_EQ(Vector4d(10, 50), actor->getLongDestination());

    // Where the actor stood before and after each tick in which its target changed.
    std::vector<Vector4d> targets{actor->getShortDestination()};
    std::vector<Vector4d> before, after;
    int ticks = 0;
    while (actor->isMoving() && ticks < 400) {
        Vector4d position = actor->getPosition();
        world.step(1);
        ++ticks;
        if (actor->getShortDestination() != targets.back()) {
            targets.push_back(actor->getShortDestination());
            before.push_back(position);
            after.push_back(actor->getPosition());
        }
    }
    ASSERT_EQ(3u, targets.size());
    EXPECT_EQ(kWaypoint1, targets[1]);
    EXPECT_EQ(Vector4d(10, 50), targets[2]);
    // Waypoint 0 is passed through its gate: the actor stands on it when it takes waypoint 1.
    expectNear(kWaypoint0, after[0]);
    // Waypoint 1 is given up for the goal as soon as the goal shows past the wall's end.
    // (The heading to waypoint 1 was taken from where the actor stood before its gate step, a
    // third of a unit short of waypoint 0, so it drifts a little to the right.)
    EXPECT_NEAR(45.0, before[1].value(0), 0.2);
    EXPECT_GT(before[1].value(1), 29.0);
    EXPECT_LT(before[1].value(1), 31.0);
    expectNear(Vector4d(10, 50), actor->getPosition());
    EXPECT_FALSE(actor->isMoving());
}

TEST(ActorMovement, LivingActorInTheWayMakesTheWalkerGiveItsWaypointUp) {
    for (bool living : {true, false}) {
        SCOPED_TRACE(living ? "living" : "dead");
        TestWorld world({{}, "", "actor-detour.map"});
        Actor* walker = world.addActor(Vector4d(10, 10));
        Actor* standing = world.addActor(Vector4d(25, 10));
        if (!living)
            standing->setHealth(0);
        walker->setDestination(Vector4d(10, 50));

        bool blocked = false;
        int ticks = 0;
        while (walker->getShortDestination() == kWaypoint0 && ticks < 200) {
            Vector4d before = walker->getPosition();
            world.step(1);
            ++ticks;
            if (walker->getPosition() == before && !walker->isMoving())
                blocked = true;
        }
        EXPECT_EQ(living, blocked);
        EXPECT_EQ(kWaypoint1, walker->getShortDestination());
        EXPECT_TRUE(walker->isMoving());
        if (living) // stopped short of the other actor, which keeps its place
            EXPECT_LT(walker->getPosition().value(0), 18.0);
        else // walked through the dead one up to the waypoint
            expectNear(kWaypoint0, walker->getPosition());
        EXPECT_EQ(Vector4d(25, 10), standing->getPosition());
    }
}

// Passing a waypoint 6 units to its side, the actor moves the whole distance to it at once.
TEST(ActorMovement, GateStepMovesTheFullRemainingDistance) {
    TestWorld world({{}, "", "actor-open.map"});
    Actor* actor = world.addActor(Vector4d(10, 10));
    actor->setDestination(Vector4d(16, 20));
    actor->setMoveVector(Vector4d(0, 1)); // walks up past the goal's side

    int ticks = 0;
    while (actor->isMoving() && ticks < 100) {
        Vector4d before = actor->getPosition();
        world.step(1);
        ++ticks;
        double moved = (actor->getPosition() - before).length();
        if (actor->isMoving()) {
            EXPECT_NEAR(kStep, moved, 1e-9) << "tick " << ticks;
        } else {
            double remaining = (Vector4d(16, 20) - before).length();
            EXPECT_NEAR(remaining, moved, 1e-9);
            EXPECT_GT(moved, 5.9);
            EXPECT_NEAR(10.0, actor->getPosition().value(0), 1e-9);
        }
    }
    EXPECT_GE(ticks, 30);
    EXPECT_LE(ticks, 31);
}

TEST(ActorMovement, RespawnKeepsTheWayLeft) {
    TestWorld world({{}, "", "actor-detour.map"});
    Actor* actor = world.addActor(Vector4d(10, 10));
    actor->setDestination(Vector4d(10, 50));
    world.step(5);
    ASSERT_EQ(kWaypoint0, actor->getShortDestination());

    actor->reset(Vector4d(20, 60), world.game().getGameTime());
    world.step(1);
    // The next waypoint is taken from the old way, and the walk ends where the actor respawned.
    EXPECT_EQ(kWaypoint1, actor->getShortDestination());
    EXPECT_EQ(Vector4d(20, 60), actor->getLongDestination());
    EXPECT_TRUE(actor->isMoving());
}

// actor-isolated.map: actor-detour.map plus waypoint 2 at (12, 95), which no arc reaches.
TEST(ActorMovement, UnreachableDestinationKeepsTheWalkGoing) {
    TestWorld world({{}, "", "actor-isolated.map"});
    Actor* actor = world.addActor(Vector4d(10, 10));
    actor->setDestination(Vector4d(10, 50));
    world.step(5);
    ASSERT_EQ(kWaypoint0, actor->getShortDestination());

    // (10, 90) lies behind the wall and its nearest waypoint has no route: no path.
    actor->setDestination(Vector4d(10, 90));
    EXPECT_FALSE(actor->isMoving());
    EXPECT_EQ(Vector4d(10, 50), actor->getLongDestination());
    EXPECT_EQ(kWaypoint0, actor->getShortDestination());

    // The path was dropped: the next tick heads straight for the old goal.
    world.step(1);
    EXPECT_TRUE(actor->isMoving());
    EXPECT_EQ(Vector4d(10, 50), actor->getShortDestination());
}

TEST(ActorMovement, StoppingEndsAStraightWalkButNotAWalkWithWaypointsLeft) {
    TestWorld world({{}, "", "actor-detour.map"});
    Actor* walker = world.addActor(Vector4d(10, 10), 1, "walker");
    walker->setDestination(Vector4d(10, 50));
    world.step(3);
    walker->setMoveVector(Vector4d(0, 0));
    world.step(1);
    // The waypoint it was heading for is given up for the next one.
    EXPECT_TRUE(walker->isMoving());
    EXPECT_EQ(kWaypoint1, walker->getShortDestination());

    Actor* stroller = world.addActor(Vector4d(60, 80), 1, "stroller");
    stroller->setDestination(Vector4d(90, 80));
    world.step(3);
    stroller->setMoveVector(Vector4d(0, 0));
    Vector4d stopped = stroller->getPosition();
    world.step(5);
    EXPECT_FALSE(stroller->isMoving());
    EXPECT_EQ(stopped, stroller->getPosition());
}

TEST(ActorMovement, TurnsByAStepATickAndSnapsWithinOne) {
    const double step = 0.39269908125;
    struct Case {
        const char* name;
        Vector4d wanted;
        double sense;     // +1 turns counter-clockwise
        int turningTicks; // before the snap; -1: never snaps
    };
    const Case cases[] = {
        {"quarter turn left", Vector4d(0, 1), 1, 4},
        {"quarter turn right", Vector4d(0, -1), -1, 4},
        // The cross value is zero: the positive sense. The step is a hair short of 22.5
        // degrees, so seven steps leave the facing just outside one step and it turns an eighth
        // time before the snap.
        {"half turn", Vector4d(-1, 0), 1, 8},
        {"within one step", Vector4d(std::cos(0.35), std::sin(0.35)), 1, 0},
        {"zero wanted facing", Vector4d(0, 0), 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        Actor* actor = world.addActor(Vector4d(10, 10));
        actor->setDirection(Vector4d(1, 0));
        actor->setDirectionVector(c.wanted);
        int ticks = c.turningTicks < 0 ? 40 : c.turningTicks;
        for (int k = 1; k <= ticks; ++k) {
            world.step(1);
            double angle = c.sense * k * step;
            expectNear(Vector4d(std::cos(angle), std::sin(angle)), actor->getDirection());
        }
        if (c.turningTicks >= 0) {
            world.step(1);
            expectNear(c.wanted.normal(), actor->getDirection(), 1e-15);
            world.step(1);
            expectNear(c.wanted.normal(), actor->getDirection(), 1e-15);
        }
    }
}
