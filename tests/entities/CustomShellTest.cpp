#include "entities/CustomShell.h"

#include "actions/ShootAtAction.h"
#include "entities/Actor.h"
#include "entities/HealthPack.h"
#include "entities/Wall.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const unsigned int red = 0xff0000ffu;

// A shell fired now from the shooter's position, added to the game as the shot adds it.
CustomShell* fire(Entity* shooter, Vector4d aim, double speed, double damage, double radius,
                  bool stopAtAim) {
    Game* game = GameFactory::getInstance().getCurrentGame();
    CustomShell* shell = new CustomShell(shooter, aim, stopAtAim, game->getGameTime(), 60, speed,
                                         damage, radius, red);
    GameFactory::getInstance().addObject(shell);
    return shell;
}

CustomShell* fireChaingun(Entity* shooter, Vector4d aim) {
    return fire(shooter, aim, 500, 5, 0, false);
}

CustomShell* fireRocket(Entity* shooter, Vector4d aim, double speed = 350) {
    return fire(shooter, aim, speed, 50, 50, true);
}

bool inGame(Entity* entity) {
    std::vector<Entity*>& objects = GameFactory::getInstance().getCurrentGame()->getObjects();
    return std::find(objects.begin(), objects.end(), entity) != objects.end();
}

void addWall(Vector4d from, Vector4d to) {
    GameFactory::getInstance().addObject(new Wall(from, to));
}

// A shell in its last tick ends itself in the next update and leaves the list in the one after.
void expectRemoved(TestWorld& world, CustomShell* shell) {
    world.step();
    EXPECT_FALSE(shell->isValid());
    world.step();
    EXPECT_FALSE(inGame(shell));
}

} // namespace

// 59 steps of speed / kTicksPerSecond before the shell is removed at fire tick + 60; a rocket that
// reaches nothing explodes in mid-air in its last tick.
TEST(CustomShell, RangeAndLifetime) {
    const double ranges[] = {983.33, 29500, 688.33, 1966.67};
    for (int w = 0; w < Enumerations::WeaponSize; ++w) {
        SCOPED_TRACE(w);
        TestWorld world;
        Actor* shooter = world.addActor(Vector4d(0, 0), 1);
        world.step(5);
        const GameTime fired = world.game().getGameTime();
        CustomShell* shell =
            fire(shooter, Vector4d(100000, 0), ShootAtAction::speed[w], ShootAtAction::damage[w],
                 ShootAtAction::radius[w], ShootAtAction::stopAtTarget[w]);
        // Beside the end of the flight, off its path, at 10.5 units from the end point.
        Actor* bystander =
            world.addActor(Vector4d(59 * ShootAtAction::speed[w] / kTicksPerSecond, 10.5), 2);
        world.step(58);
        EXPECT_EQ(bystander->getHealth(), 100);
        world.step();
        EXPECT_NEAR(shell->getPosition().value(0), ranges[w], 0.005);
        EXPECT_EQ(shell->getInvalidateTime(), static_cast<double>(fired + 60));
        EXPECT_EQ(bystander->getHealth(), w == Enumerations::RocketLuncher ? 61 : 100);
        expectRemoved(world, shell);
    }
}

// Of the living actors on one step the nearest is hit; at equal distance the earlier in the
// entity list. The shell stops where it crosses the victim's square and is removed next tick.
TEST(CustomShell, DirectHitTakesTheNearestLivingActor) {
    struct Case {
        Vector4d first, second;
        bool firstHit;
    };
    const Case cases[] = {
        {Vector4d(12, 0), Vector4d(10, 0), false},
        {Vector4d(10, 1), Vector4d(10, -1), true},
    };
    for (const Case& c : cases) {
        TestWorld world;
        Actor* shooter = world.addActor(Vector4d(0, 0), 1);
        Actor* first = world.addActor(c.first, 2);
        Actor* second = world.addActor(c.second, 2);
        CustomShell* shell = fireChaingun(shooter, Vector4d(100, 0));
        world.step();
        EXPECT_EQ(first->getHealth(), c.firstHit ? 95 : 100);
        EXPECT_EQ(second->getHealth(), c.firstHit ? 100 : 95);
        EXPECT_EQ(shooter->getHealth(), 100);
        EXPECT_NEAR(shell->getPosition().value(0), 7.5, 1e-9);
        EXPECT_EQ(shell->getInvalidateTime(), static_cast<double>(world.game().getGameTime() + 1));
        expectRemoved(world, shell);
        EXPECT_EQ(first->getHealth() + second->getHealth(), 195);
    }
}

TEST(CustomShell, PassesDeadActorsPacksAndShells) {
    TestWorld world;
    Actor* shooter = world.addActor(Vector4d(0, 0), 1);
    Actor* dead = world.addActor(Vector4d(10, 0), 2);
    dead->setHealth(0);
    GameFactory::getInstance().addObject(new HealthPack(20, 0, 1, 25));
    Actor* parker = world.addActor(Vector4d(30, 0), 2);
    parker->setHealth(-5);
    CustomShell* parked = fire(parker, Vector4d(30, 100), 0, 5, 0, false);
    Actor* target = world.addActor(Vector4d(45, 0), 2);
    CustomShell* shell = fireChaingun(shooter, Vector4d(100, 0));
    world.step(2);
    EXPECT_TRUE(shell->isValid());
    EXPECT_EQ(target->getHealth(), 100);
    world.step();
    EXPECT_EQ(target->getHealth(), 95);
    EXPECT_NEAR(shell->getPosition().value(0), 42.5, 1e-9);
    EXPECT_EQ(dead->getHealth(), 0);
    EXPECT_EQ(parker->getHealth(), -5);
    EXPECT_TRUE(inGame(parked));
}

TEST(CustomShell, WallStopsShellAtTheCrossing) {
    TestWorld world;
    Actor* shooter = world.addActor(Vector4d(0, 0), 1);
    addWall(Vector4d(20, -10), Vector4d(20, 10));
    Actor* behind = world.addActor(Vector4d(30, 0), 2);
    CustomShell* shell = fire(shooter, Vector4d(100, 0), 1000, 15, 0, false);
    world.step();
    EXPECT_EQ(shell->getPosition(), Vector4d(20, 0));
    EXPECT_EQ(shell->getPrevPosition(), Vector4d(0, 0));
    // Its last tick: drawn as a circle of radius 0.
    EXPECT_EQ(shell->getInvalidateTime(), static_cast<double>(world.game().getGameTime() + 1));
    EXPECT_EQ(shell->getRadius(), 0.0);
    expectRemoved(world, shell);
    EXPECT_EQ(behind->getHealth(), 100);
}

// A rocket passing its aim point stops exactly on it, even with a wall beyond it within the same
// step; the explosion reaches every actor in its radius, the shooter too, unless a wall lies
// between.
TEST(CustomShell, RocketExplodesAtItsAimPoint) {
    TestWorld world;
    Actor* shooter = world.addActor(Vector4d(0, 0), 1);
    addWall(Vector4d(11, -20), Vector4d(11, 20));
    Actor* shielded = world.addActor(Vector4d(15, 0), 2);
    Actor* beside = world.addActor(Vector4d(10, 10.5), 2);
    CustomShell* rocket = fireRocket(shooter, Vector4d(10, 0));
    world.step();
    EXPECT_EQ(rocket->getPosition(), Vector4d(10, 0));
    EXPECT_EQ(rocket->getInvalidateTime(), static_cast<double>(world.game().getGameTime() + 1));
    EXPECT_EQ(shooter->getHealth(), 60);
    EXPECT_EQ(beside->getHealth(), 61);
    EXPECT_EQ(shielded->getHealth(), 100);
    expectRemoved(world, rocket);
    EXPECT_EQ(shooter->getHealth(), 60);
}

TEST(CustomShell, RocketExplodesAtAWall) {
    TestWorld world;
    Actor* shooter = world.addActor(Vector4d(0, 0), 1);
    addWall(Vector4d(25, -20), Vector4d(25, 20));
    // Steps of exactly 10 units: the third one meets the wall at x = 25.
    CustomShell* rocket = fireRocket(shooter, Vector4d(500, 0), 300);
    world.step(2);
    EXPECT_EQ(rocket->getPosition(), Vector4d(20, 0));
    world.step();
    EXPECT_EQ(rocket->getPosition(), Vector4d(25, 0));
    EXPECT_EQ(rocket->getInvalidateTime(), static_cast<double>(world.game().getGameTime() + 1));
    expectRemoved(world, rocket);
}

// Damage falls off linearly from the centre and is truncated; the length of a zero vector is not
// zero, so an actor at the very centre takes 49.
TEST(CustomShell, BlastDamageByDistance) {
    TestWorld world;
    const Vector4d centre(100, 100);
    Actor* shooter = world.addActor(centre, 1);
    struct Case {
        Vector4d offset;
        int health;
    };
    const Case cases[] = {
        {Vector4d(10.5, 0), 100 - 39}, {Vector4d(0, 49), 100 - 1}, {Vector4d(-49.5, 0), 100},
        {Vector4d(0, -50), 100},       {Vector4d(-10, 10), 100}, // behind the wall
    };
    addWall(centre + Vector4d(-5, 2), centre + Vector4d(-5, 20));
    std::vector<Actor*> victims;
    for (const Case& c : cases)
        victims.push_back(world.addActor(centre + c.offset, 2));
    CustomShell* rocket = fireRocket(shooter, centre + Vector4d(100, 0));
    rocket->explode(world.game().getGameTime());
    EXPECT_EQ(shooter->getHealth(), 100 - 49);
    for (std::size_t i = 0; i < victims.size(); ++i)
        EXPECT_EQ(victims[i]->getHealth(), cases[i].health) << "victim " << i;
}

TEST(CustomShell, OwnRocketKillCountsAgainstTheShooter) {
    TestWorld world;
    Actor* shooter = world.addActor(Vector4d(0, 0), 1);
    shooter->setHealth(10);
    fireRocket(shooter, Vector4d(5, 0));
    world.step();
    EXPECT_TRUE(shooter->isDead());
    EXPECT_EQ(shooter->getKills(), 0);
    EXPECT_EQ(shooter->getKilled(), 1);
    EXPECT_EQ(shooter->getFriendKills(), 1);
}
