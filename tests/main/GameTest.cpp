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
    TestWorld world({{"--time", "300"}});
    Game* game = &world.game();
    using std::chrono::milliseconds;
    struct Case {
        int elapsedMs;
        int left;
    };
    // Each case is half a second from the next whole second, so that a stall of a busy machine
    // between the start and the reading cannot change the count; rounding would give one less.
    for (Case c : {Case{12500, 288}, Case{300500, 0}, Case{301500, -1}}) {
        game->startGame(std::chrono::system_clock::now() - milliseconds(c.elapsedMs));
        EXPECT_EQ(game->getTimeToEnd(), c.left) << c.elapsedMs;
    }

    TestWorld timeUp({{"--time", "0"}});
    timeUp.game().startGame();
    EXPECT_TRUE(timeUp.game().isFinished());
}
