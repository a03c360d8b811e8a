#include "main/Game.h"

#include "entities/Entity.h"
#include "main/GameFactory.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {
// Records every update it gets; may invalidate itself or fire a new entity into the game.
class ProbeEntity : public Entity {
public:
    ProbeEntity(std::vector<std::string>* log, std::string name, bool invalidateOnUpdate = false,
                bool spawnOnUpdate = false)
        : log(log), name(name), invalidateOnUpdate(invalidateOnUpdate),
          spawnOnUpdate(spawnOnUpdate) {}
    ~ProbeEntity() override { log->push_back("~" + name); }
    void update(GameTime time) override {
        log->push_back(name + "@" + std::to_string(time));
        if (invalidateOnUpdate)
            invalidate();
        if (spawnOnUpdate) {
            spawnOnUpdate = false;
            GameFactory::getInstance().addObject(new ProbeEntity(log, name + "-child"));
        }
    }

private:
    std::vector<std::string>* log;
    std::string name;
    bool invalidateOnUpdate;
    bool spawnOnUpdate;
};
} // namespace

TEST(Game, WorldPassRunsFromTheEndAndDropsInvalidEntities) {
    std::vector<std::string> log; // outlives the world, whose end destroys the probes
    TestWorld world;
    Game* game = &world.game();
    GameFactory::getInstance().addObject(new ProbeEntity(&log, "a"));
    GameFactory::getInstance().addObject(new ProbeEntity(&log, "b", true));
    GameFactory::getInstance().addObject(new ProbeEntity(&log, "c", false, true));

    game->updateWorld();
    // c's child is appended during the pass and waits for the next one; b stays listed
    // (and drawn) until the next pass removes it.
    EXPECT_EQ(log, (std::vector<std::string>{"c@1", "b@1", "a@1"}));
    EXPECT_EQ(game->getObjects().size(), 4u);

    log.clear();
    game->updateWorld();
    EXPECT_EQ(log, (std::vector<std::string>{"c-child@2", "c@2", "~b", "a@2"}));
    EXPECT_EQ(game->getObjects().size(), 3u);
    EXPECT_EQ(game->getGameTime(), 2u);
}

TEST(Game, BattleWithoutActorsIsOverAtOnce) {
    TestWorld world;
    world.game().startGame();
    EXPECT_TRUE(world.game().isFinished());
}

TEST(Game, TimeLeftAndTheEndByTime) {
    using std::chrono::milliseconds;
    struct Case {
        const char* time;
        int elapsedMs; // negative: the clock was set back after the start
        int left;
    };
    const Case cases[] = {
        {"300", 12500, 288},
        {"300", 300500, 0},
        {"300", 301500, -1},
        // The extremes the option takes: slow frames, or a clock set back, would overflow.
        {"-2147483648", 1500, -2147483647 - 1},
        {"-2147483648", -2500, -2147483646},
        {"2147483647", -2500, 2147483647},
        {"2147483647", 3500, 2147483644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.time) + " s, " + std::to_string(c.elapsedMs) + " ms gone");
        TestWorld world({{"--time", c.time}});
        // The clock runs on between the start and the reading, and each case is half a second
        // from the next whole second: a reading that took that long (a busy machine) is taken
        // again.
        int left = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            auto before = std::chrono::steady_clock::now();
            world.game().startGame(std::chrono::system_clock::now() - milliseconds(c.elapsedMs));
            left = world.game().getTimeToEnd();
            if (std::chrono::steady_clock::now() - before < milliseconds(400))
                break;
        }
        EXPECT_EQ(left, c.left);
    }

    // A time of 0 or less ends the battle at once.
    for (const char* time : {"0", "-5", "-2147483648"}) {
        TestWorld timeUp({{"--time", time}});
        timeUp.game().startGame();
        EXPECT_TRUE(timeUp.game().isFinished()) << time;
    }
}
