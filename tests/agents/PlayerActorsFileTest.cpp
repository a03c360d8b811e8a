/*
 * Builds the shipped battle from a copy of the shipped data with player.faf as the actors file,
 * runs its first tick without a window, and checks that no foe sees the mouse-steered fighter and
 * that the fighter sees no foe. The fighter is found by the control field of its record, and the
 * game is replaced by an empty one at the end.
 */
#include "agents/ActorInfo.h"
#include "agents/ActorKnowledge.h"
#include "entities/Actor.h"
#include "main/Configuration.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "main/RandomGenerator.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {
const char* const kShippedData = FRAYMARK_TEST_DATA "/../../data";
} // namespace

// The shipped battle with a mouse-steered fighter, built as the program builds it from the
// shipped map, configuration and player.faf (without a window): a person gets to act before a
// foe sees their fighter.
TEST(PlayerActorsFile, MouseFighterStartsOutOfEveryFoesSight) {
    TempDirectory run(true);
    std::filesystem::copy(kShippedData, run.path(), std::filesystem::copy_options::recursive);
    std::string mouseFighter;
    std::istringstream records(run.read("player.faf"));
    // Each record starts with a name and a control field and the rest of the line is dropped; if
    // several records are "ms", the last one wins.
    for (std::string name, control, rest;
         records >> name >> control && std::getline(records, rest);)
        if (control == "ms")
            mouseFighter = name;
    ASSERT_FALSE(mouseFighter.empty()) << "player.faf has no mouse-steered fighter";

    const char* argv[] = {"fraymark", "--map.actors.file", "player.faf"};
    Configuration& config = Configuration::getInstance();
    // The reset drops options set by earlier tests; the file named by config-file is read after
    // the command line.
    config.reset();
    config.addOptions(3, argv);
    config.addOptions(config.getString("config-file"));
    // A fixed seed makes every run alike.
    RandomGenerator::getInstance().seed(1);
    testing::internal::CaptureStderr();
    GameFactory::getInstance().createGame(nullptr);
    Game* game = GameFactory::getInstance().getCurrentGame();
    game->startGame();
    game->updateWorld();
    game->updateAI();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("Error"), std::string::npos) << err;

    std::vector<Actor*>& actors = game->getActors();
    Actor* player = nullptr;
    int foes = 0;
    for (Actor* actor : actors)
        if (mouseFighter == actor->getName())
            player = actor;
    ASSERT_NE(player, nullptr);
    for (Actor* actor : actors) {
        ActorKnowledge* knowledge = actor->getActorKnowledge();
        // Spotting is refreshed before the lists are read.
        knowledge->updateSpotting();
        if (actor == player) {
            EXPECT_TRUE(knowledge->getSeenFoes().empty())
                << mouseFighter << " sees " << knowledge->getSeenFoes().front().getName();
            continue;
        }
        if (actor->getTeam() == player->getTeam())
            continue;
        ++foes;
        EXPECT_FALSE(actor->isDead());
        for (ActorInfo& seen : knowledge->getSeenFoes())
            EXPECT_NE(mouseFighter, seen.getName()) << actor->getName() << " sees it";
    }
    EXPECT_EQ(foes, 8);
    GameFactory::getInstance().createEmptyGame();
}
