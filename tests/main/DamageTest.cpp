/*
 * Checks how the game applies damage to actors: armour absorbing part of each hit, death at zero
 * health, kill and friend-kill counts, respawning at randomly picked spawn points, and health that
 * saturates at the int limits. Each test builds a TestWorld, adds an attacker and a victim with
 * team numbers, sets health and armour, then inflicts a hit at a given game time, directly or
 * through a rocket's explosion, and reads the actors back. The respawn tests steer the shared
 * random source, either by reseeding it and replaying its draws or by rigging the C library
 * generator with DrawsOfOne, so the expected position is known before the hit.
 */
#include "main/Game.h"

#include "actions/Action.h"
#include "actions/ShootAtAction.h"
#include "entities/Actor.h"
#include "entities/CustomShell.h"
#include "main/GameFactory.h"
#include "main/RandomGenerator.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Fills the C library generator's additive state with all ones bits, so that each of its next
// three draws is RAND_MAX and the random source gives exactly 1.0 three times.
class DrawsOfOne {
public:
    DrawsOfOne() {
        // Created first: creating the source reseeds the generator.
        RandomGenerator::getInstance();
        // initstate installs the local array as the generator's state with seed 1 and returns the
        // old state, which the destructor hands back to setstate so later draws carry on from the
        // old state.
        previous = initstate(1, reinterpret_cast<char*>(state), sizeof state);
        // Element 0 is skipped because initstate keeps its own record of the generator's type
        // there; only the words after it are overwritten.
        for (std::size_t i = 1; i < sizeof state / sizeof state[0]; ++i)
            state[i] = -1;
    }
    ~DrawsOfOne() { setstate(previous); }

private:
    // Thirty-two 32-bit words, 128 bytes, are the size passed to initstate.
    std::int32_t state[32];
    char* previous;
};

TestWorld::Setup withRespawns(const std::string& map) {
    TestWorld::Setup setup;
    setup.args = {"--respawns"};
    setup.map = map;
    return setup;
}

} // namespace

TEST(Damage, ArmourTakesUpToHalf) {
    struct Case {
        int damage, armour, health;
        int healthAfter, armourAfter;
    };
    // A hit absorbs damage / 2 rounded down, capped at the armour, and only while armour is
    // positive: 10 on armour 3 absorbs 3 and costs 7 health, 7 on armour 100 absorbs 3, a hit of 1
    // absorbs nothing, and armour of -4 absorbs nothing and stays -4.
    const Case cases[] = {
        {10, 3, 100, 93, 0},   {7, 100, 100, 96, 97}, {1, 50, 100, 99, 50},
        {0, 50, 100, 100, 50}, {30, 0, 100, 70, 0},   {9, -4, 100, 91, -4},
    };
    TestWorld world;
    Actor* attacker = world.addActor(Vector4d(0, 0), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "damage " << c.damage << " on armour " << c.armour);
        // Each case gets a fresh victim at full health, so earlier cases do not carry over; no
        // case kills, so the attacker's kill count stays 0.
        Actor* victim = world.addActor(Vector4d(50, 50), 2);
        victim->setArmour(c.armour);
        victim->setHealth(c.health);
        world.game().inflictDamage(victim, c.damage, 1, attacker);
        EXPECT_EQ(victim->getHealth(), c.healthAfter);
        EXPECT_EQ(victim->getArmour(), c.armourAfter);
        EXPECT_FALSE(victim->isDead());
        EXPECT_EQ(victim->getKilled(), 0);
    }
    EXPECT_EQ(attacker->getKills(), 0);
}

// Without respawns the victim dies where it fell; later hits only lower its health and armour.
TEST(Damage, DeathWithoutRespawn) {
    TestWorld world;
    Actor* attacker = world.addActor(Vector4d(0, 0), 1);
    Actor* victim = world.addActor(Vector4d(50, 60), 2);
    victim->setHealth(20);
    victim->setArmour(4);
    // 48 against armour 4: 4 is absorbed and 44 taken from 20 health leaves -24; the dying action
    // is stamped with game time 7, the time passed in.
    world.game().inflictDamage(victim, 48, 7, attacker);
    EXPECT_EQ(victim->getHealth(), -24);
    EXPECT_EQ(victim->getArmour(), 0);
    ASSERT_TRUE(victim->isDead());
    EXPECT_EQ(victim->getActionStarted(), 7u);
    EXPECT_EQ(victim->getPosition(), Vector4d(50, 60));
    Action* dying = victim->getCurrentAction();

    victim->setArmour(10);
    // Armour 10 absorbs 5 of the 10, so health falls from -24 to -29 and armour to 5, but the
    // dying action is not replaced and no second kill is counted.
    world.game().inflictDamage(victim, 10, 8, attacker);
    EXPECT_EQ(victim->getHealth(), -29);
    EXPECT_EQ(victim->getArmour(), 5);
    EXPECT_EQ(victim->getCurrentAction(), dying);
    EXPECT_EQ(attacker->getKills(), 1);
    EXPECT_EQ(victim->getKilled(), 1);
    EXPECT_EQ(victim->getFriendKills(), 0);
}

TEST(Damage, HealthOfExactlyZeroKills) {
    TestWorld world;
    Actor* attacker = world.addActor(Vector4d(0, 0), 1);
    Actor* victim = world.addActor(Vector4d(50, 60), 2);
    victim->setHealth(5);
    // 5 minus 5 leaves exactly 0, which already counts as dead.
    world.game().inflictDamage(victim, 5, 1, attacker);
    EXPECT_EQ(victim->getHealth(), 0);
    EXPECT_TRUE(victim->isDead());
}

TEST(Damage, TeamMateKillCountsAgainstTheVictim) {
    TestWorld world;
    Actor* attacker = world.addActor(Vector4d(0, 0), 3);
    Actor* victim = world.addActor(Vector4d(50, 60), 3);
    // Attacker and victim share team 3: the attacker gains no kill, while the victim records both
    // a death and a friend kill.
    world.game().inflictDamage(victim, 100, 1, attacker);
    EXPECT_TRUE(victim->isDead());
    EXPECT_EQ(attacker->getKills(), 0);
    EXPECT_EQ(victim->getKilled(), 1);
    EXPECT_EQ(victim->getFriendKills(), 1);
}

// A respawned actor is back at once, fresh, at a spawn point picked by the third draw, offset by
// the second draw in x and the first in y, each between -20 and 20; over many deaths every spawn
// point is used.
TEST(Damage, RespawnAtARandomSpawnPoint) {
    TestWorld world(withRespawns("three-spawn-points.map"));
    const Vector4d spawns[] = {Vector4d(50, 50), Vector4d(350, 50), Vector4d(200, 350)};
    Actor* attacker = world.addActor(Vector4d(0, 0), 1);
    Actor* victim = world.addActor(Vector4d(200, 200), 2);
    RandomGenerator& random = RandomGenerator::getInstance();
    bool used[3] = {false, false, false};
    for (int death = 1; death <= 30; ++death) {
        // Seeding, drawing the three values the respawn will use and seeding again lets the game's
        // respawn repeat exactly the draws the expectation was built from.
        random.seed(death);
        double y = random.random(), x = random.random(), pick = random.random();
        // A pick below 1/3 gives the first spawn point, below 2/3 the second, otherwise the third,
        // as long as the pick is under 1; a pick of exactly 1 is the next test's case.
        int index = static_cast<int>(pick * 3);
        // Each draw in [0, 1] maps to an offset from -20 to +20; a draw of 0.25, for example,
        // gives -10.
        Vector4d expected = spawns[index] + Vector4d(40 * x - 20, 40 * y - 20);
        random.seed(death);

        victim->setArmour(20);
        // Armour and extra railgun ammo are given before each death, so the checks below show the
        // respawn resetting them to 0 armour and 3 railgun ammo.
        victim->addAmmo(Enumerations::Railgun, 7);
        // 500 damage, less at most 20 absorbed, is far beyond the 100 health a respawn restores,
        // so every hit kills; deaths fall at game times 41 to 70.
        world.game().inflictDamage(victim, 500, 40 + death, attacker);
        EXPECT_EQ(victim->getPosition(), expected);
        EXPECT_EQ(victim->getHealth(), 100);
        EXPECT_EQ(victim->getArmour(), 0);
        EXPECT_EQ(victim->getAmmo(Enumerations::Railgun), 3);
        EXPECT_EQ(victim->getCurrentAction()->getActionType(), Enumerations::Waiting);
        EXPECT_EQ(victim->getActionStarted(), static_cast<GameTime>(40 + death));
        EXPECT_EQ(victim->getKilled(), death);
        EXPECT_EQ(attacker->getKills(), death);
        used[index] = true;
    }
    // Thirty seeds are expected to reach each of the three spawn points at least once.
    EXPECT_TRUE(used[0] && used[1] && used[2]);
}

// Three draws of exactly 1 give offsets of +20 and a spawn index one past the list: the last
// spawn point is taken. Without spawn points the actor respawns where it fell.
TEST(Damage, RespawnWithDrawsOfOne) {
    {
        // The rigged state alone, before any world exists, must give three draws of exactly 1.0;
        // leaving the block restores the generator.
        DrawsOfOne rigged;
        EXPECT_EQ(RandomGenerator::getInstance().random(), 1.0);
        EXPECT_EQ(RandomGenerator::getInstance().random(), 1.0);
        EXPECT_EQ(RandomGenerator::getInstance().random(), 1.0);
    }
    struct Case {
        std::string map;
        Vector4d expected;
    };
    // The last spawn point (200, 350) plus +20 on each axis gives (220, 370); with the empty map
    // name the victim's own (100, 60) plus the same offsets gives (120, 80).
    const Case cases[] = {
        {"three-spawn-points.map", Vector4d(220, 370)},
        {"", Vector4d(120, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        TestWorld world(withRespawns(c.map));
        Actor* attacker = world.addActor(Vector4d(0, 0), 1);
        Actor* victim = world.addActor(Vector4d(100, 60), 2);
        // Rigged only after the world and both actors exist, so nothing done while building them
        // can use up the three all-ones draws meant for the respawn.
        DrawsOfOne rigged;
        world.game().inflictDamage(victim, 100, 5, attacker);
        EXPECT_EQ(victim->getPosition(), c.expected);
        EXPECT_EQ(victim->getHealth(), 100);
        EXPECT_EQ(victim->getKilled(), 1);
    }
}

// Every configured health and every armour take a hit of each kind: the health saturates at the
// int range instead of overflowing.
TEST(Damage, HealthAtTheIntLimitsSaturates) {
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    struct Case {
        int maxHealth, armour;
    };
    // Each extreme health is paired with zero, extreme or ordinary armour; negative armour absorbs
    // nothing.
    const Case cases[] = {{lowest, 0},  {lowest, highest},  {lowest + 3, lowest},
                          {-1, 0},      {0, highest},       {highest, lowest},
                          {highest, 0}, {highest, highest}, {100, 7}};
    // The three shells' direct hits, and a rocket's blast 10.5 away: 39.
    const int blast = 39;
    // The table entries are cast to int so they take part in the same arithmetic as the blast
    // value.
    const int hits[] = {static_cast<int>(ShootAtAction::damage[Enumerations::Chaingun]),
                        static_cast<int>(ShootAtAction::damage[Enumerations::Railgun]),
                        static_cast<int>(ShootAtAction::damage[Enumerations::Shotgun]), blast};
    for (const Case& c : cases) {
        for (int hit : hits) {
            SCOPED_TRACE(testing::Message()
                         << "health " << c.maxHealth << ", armour " << c.armour << ", hit " << hit);
            TestWorld::Setup setup;
            setup.config = "actor.maxHealth=" + std::to_string(c.maxHealth) + "\n";
            TestWorld world(setup);
            Actor* attacker = world.addActor(Vector4d(100, 100), 1);
            // The victim stands 10.5 to the right of where the rocket explodes, the distance the
            // blast value was worked out for.
            Actor* victim = world.addActor(Vector4d(110.5, 100), 2);
            ASSERT_EQ(victim->getHealth(), c.maxHealth);
            victim->setArmour(c.armour);
            if (hit == blast) {
                // The rocket starts at the attacker's position, is registered with the game
                // through the factory and is exploded at once at the current game time.
                CustomShell* rocket =
                    new CustomShell(attacker, Vector4d(100, 100), true, 0, 60, 350, 50, 50, 0);
                GameFactory::getInstance().addObject(rocket);
                rocket->explode(world.game().getGameTime());
            } else {
                world.game().inflictDamage(victim, hit, 1, attacker);
            }
            // The expected health is computed in long long so it can fall below the int range: the
            // lowest int hit by 39 with no armour gives lowest - 39, which is clamped back to
            // lowest, while the highest armour absorbs 39 / 2 = 19.
            long long absorbed = c.armour > 0 ? std::min(hit / 2, c.armour) : 0;
            long long expected = static_cast<long long>(c.maxHealth) - (hit - absorbed);
            EXPECT_EQ(victim->getHealth(), std::max<long long>(expected, lowest));
            EXPECT_EQ(victim->getArmour(), c.armour - absorbed);
            // Death is judged on the unclamped value, so a saturated health still counts as dead.
            EXPECT_EQ(victim->isDead(), expected <= 0);
        }
    }
}
