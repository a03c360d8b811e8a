/*
 * Checks when the game reports a battle as finished, building one world per case with actors of
 * given teams and health and asking isFinished without starting the game.
 */
#include "entities/Actor.h"
#include "main/Game.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

// Over unless some pair of actors of different teams both have health above 0.
TEST(Game, FinishedWhenNoTwoTeamsHaveLivingActors) {
    struct Member {
        unsigned int team;
        int health;
    };
    struct Case {
        const char* name;
        std::vector<Member> actors;
        bool finished;
    };
    // In the late pair only team 1's second actor and team 3's actor are alive, and being of
    // different teams they keep the battle going.
    const Case cases[] = {
        {"two teams at health 1", {{1, 1}, {2, 1}}, false},
        {"one of them at 0", {{1, 1}, {2, 0}}, true},
        {"one of them below 0", {{1, -5}, {2, 1}}, true},
        {"all in one team", {{1, 100}, {1, 100}, {1, 100}}, true},
        {"a late pair", {{1, 0}, {1, 10}, {2, 0}, {2, 0}, {3, 10}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        // Each actor is placed 10 further along x than the last, using the count of actors already
        // added.
        for (const Member& m : c.actors)
            world.addActor(Vector4d(10.0 * world.game().getActors().size(), 10), m.team)
                ->setHealth(m.health);
        EXPECT_EQ(c.finished, world.game().isFinished());
    }
}
