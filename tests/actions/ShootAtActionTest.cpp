#include "actions/ShootAtAction.h"

#include "entities/Actor.h"
#include "entities/CustomShell.h"
#include "main/Game.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const double pi = 3.14159265358979;

// Shells made during the latest world update: they have not flown yet.
std::vector<CustomShell*> newShells(Game& game) {
    std::vector<CustomShell*> shells;
    for (Entity* entity : game.getObjects()) {
        CustomShell* shell = dynamic_cast<CustomShell*>(entity);
        if (shell != nullptr && shell->getPrevPosition() == shell->getPosition())
            shells.push_back(shell);
    }
    return shells;
}

// Angle in degrees between a shell's flight and the x axis.
double flightAngle(CustomShell* shell, Vector4d from) {
    Vector4d d = shell->getPosition() + shell->getDirection() - from;
    return std::atan2(d.value(1), d.value(0)) * 180.0 / pi;
}

// An actor at the origin facing +x that holds the given weapon with a large reserve.
Actor* gunner(TestWorld& world, Enumerations::WeaponType weapon) {
    Actor* actor = world.addActor(Vector4d(0, 0), 1, "gunner");
    actor->setCurrentWeapon(weapon);
    actor->addAmmo(weapon, 1000);
    actor->setDirection(Vector4d(1, 0));
    actor->setDirectionVector(Vector4d(1, 0));
    return actor;
}

} // namespace

// The agent shoots at a faced point at every decision. Nothing is loaded at spawn, so the first
// shot waits for a short reload (its table value in ticks, at least one tick), then the firing
// delay; every later shot follows the previous one by the delay plus the 30-fold reload.
TEST(ShootAtAction, FireRateOfEachWeapon) {
    struct Case {
        Enumerations::WeaponType weapon;
        int firstShotTick;
        int interval;
        int shellsPerShot;
    };
    const Case cases[] = {
        {Enumerations::Chaingun, 1 + 1 + 1, 2, 1},
        {Enumerations::Railgun, 1 + 3 + 5, 95, 1},
        {Enumerations::RocketLuncher, 1 + 1 + 2, 47, 1},
        {Enumerations::Shotgun, 1 + 1 + 1, 31, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        TestWorld world;
        Actor* actor = gunner(world, c.weapon);
        world.agent(actor).onDecide = [](ActorKnowledge*, GameTime) {
            return new ShootAtAction(Vector4d(200, 0));
        };
        std::vector<int> shotTicks;
        for (int tick = 1; tick <= c.firstShotTick + 3 * c.interval; ++tick) {
            world.step();
            std::vector<CustomShell*> fired = newShells(world.game());
            if (fired.empty())
                continue;
            shotTicks.push_back(tick);
            EXPECT_EQ(static_cast<int>(fired.size()), c.shellsPerShot);
        }
        ASSERT_EQ(shotTicks.size(), 4u);
        EXPECT_EQ(shotTicks[0], c.firstShotTick);
        for (std::size_t i = 1; i < shotTicks.size(); ++i)
            EXPECT_EQ(shotTicks[i] - shotTicks[i - 1], c.interval);
    }
}

TEST(ShootAtAction, EachPelletDrawsItsOwnAimError) {
    TestWorld world;
    Actor* actor = gunner(world, Enumerations::Shotgun);
    actor->loadAmmo(Enumerations::Shotgun);
    world.agent(actor).onDecide = [](ActorKnowledge*, GameTime) {
        return new ShootAtAction(Vector4d(200, 0));
    };
    world.step(2);
    std::vector<CustomShell*> pellets = newShells(world.game());
    ASSERT_EQ(pellets.size(), 10u);
    std::vector<double> angles;
    for (CustomShell* pellet : pellets) {
        double angle = flightAngle(pellet, Vector4d(0, 0));
        // Five standard deviations of 3 degrees.
        EXPECT_LT(std::fabs(angle), 15.0);
        for (double other : angles)
            EXPECT_NE(angle, other);
        angles.push_back(angle);
        EXPECT_EQ(pellet->getColor(), 0x000000ffu);
    }
}

// A shot needs a loaded weapon: with an empty reserve the reload in front of it hands over at
// once, the shot is dropped and the agent is asked again in the same tick.
TEST(ShootAtAction, LastLoadedShotThenDroppedShots) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(0, 0), 1, "gunner");
    actor->setDirection(Vector4d(1, 0));
    actor->setDirectionVector(Vector4d(1, 0));
    actor->setCurrentWeapon(Enumerations::Railgun);
    actor->loadAmmo(Enumerations::Railgun);
    actor->addAmmo(Enumerations::Railgun, -actor->getAmmo(Enumerations::Railgun));
    std::vector<GameTime> decisions;
    world.agent(actor).onDecide = [&decisions](ActorKnowledge*, GameTime time) {
        decisions.push_back(time);
        return new ShootAtAction(Vector4d(200, 0));
    };
    int shells = 0;
    for (int tick = 1; tick <= 9; ++tick) {
        world.step();
        shells += static_cast<int>(newShells(world.game()).size());
    }
    EXPECT_EQ(shells, 1);
    // Fired at tick 6; the reload after it finds the reserve empty and hands over at once.
    EXPECT_EQ(decisions, (std::vector<GameTime>{1, 6, 7, 8, 9}));
    EXPECT_EQ(actor->getCurrentAction()->getActionType(), Enumerations::Waiting);
    EXPECT_FALSE(actor->isLoaded(Enumerations::Railgun));
    EXPECT_EQ(actor->getAmmo(Enumerations::Railgun), 0);
}

// Turning 22.5 degrees a tick toward a point at 170 degrees: 157.5 degrees after seven turns is
// within 22.5 degrees of it. The shot then points the actor exactly at the target.
TEST(ShootAtAction, FiresOnlyOnceFacingTheTarget) {
    TestWorld world;
    Actor* actor = gunner(world, Enumerations::Railgun);
    actor->loadAmmo(Enumerations::Railgun);
    Vector4d target(100 * std::cos(170 * pi / 180), 100 * std::sin(170 * pi / 180));
    bool chosen = false;
    world.agent(actor).onDecide = [&](ActorKnowledge*, GameTime) -> Action* {
        if (chosen)
            return nullptr;
        chosen = true;
        return new ShootAtAction(target);
    };
    // The railgun's delay of 5 ticks passes first; the facing holds the shot until tick 8.
    world.step(7);
    EXPECT_EQ(world.game().getObjects().size(), 1u);
    world.step();
    std::vector<CustomShell*> fired = newShells(world.game());
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(actor->getDirection(), target.normal());
    // An aim error of 0.1 degrees standard deviation.
    EXPECT_NEAR(flightAngle(fired[0], Vector4d(0, 0)), 170.0, 0.5);
    EXPECT_EQ(actor->getCurrentAction()->getActionType(), Enumerations::Reloading);
}

// A point under the actor's feet has no direction: the shot holds the actor, which is not asked
// again, until it stands elsewhere.
TEST(ShootAtAction, TargetUnderTheActorHoldsItUntilItMoves) {
    TestWorld world;
    Actor* actor = gunner(world, Enumerations::Chaingun);
    actor->loadAmmo(Enumerations::Chaingun);
    world.agent(actor).decideOnce([] { return new ShootAtAction(Vector4d(0, 0)); });
    world.step(20);
    EXPECT_EQ(world.game().getObjects().size(), 1u);
    EXPECT_EQ(actor->getCurrentAction()->getActionType(), Enumerations::Shooting);
    EXPECT_EQ(world.agent(actor).decisions, 1);
    actor->setPosition(Vector4d(-50, 0));
    world.step(10);
    EXPECT_EQ(world.game().getObjects().size(), 2u);
    EXPECT_EQ(actor->getDirection(), Vector4d(1, 0));
}
