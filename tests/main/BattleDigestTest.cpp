// Pins the behaviour of a whole battle: the shipped sample bots on the default map, seeded,
// stepped tick by tick. Speed work must leave every digest below as it is; a change that means
// to alter how the battle plays updates them (and says so).
#include "actions/Action.h"
#include "entities/Actor.h"
#include "main/Configuration.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "main/RandomGenerator.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// FNV-1a over raw bytes: doubles enter bit for bit, so a change in the last bit shows.
class Digest {
public:
    void add(const void* data, std::size_t size) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 1099511628211ULL;
        }
    }
    template <typename T> void add(const T& item) { add(&item, sizeof item); }
    void add(const std::string& text) { add(text.data(), text.size()); }
    std::uint64_t get() const { return value; }

private:
    std::uint64_t value = 14695981039346656037ULL;
};

void addVector(Digest& digest, const Vector4d& v) {
    for (double component : v.val)
        digest.add(component);
}

/// Everything an observer sees of the actors after one tick.
std::uint64_t tickDigest(Game& game) {
    Digest digest;
    digest.add(game.getGameTime());
    for (Actor* actor : game.getActors()) {
        addVector(digest, actor->getPosition());
        addVector(digest, actor->getDirection());
        digest.add(actor->getHealth());
        digest.add(actor->getArmour());
        digest.add(static_cast<int>(actor->getCurrentWeapon()));
        Action* action = actor->getCurrentAction();
        digest.add(action ? static_cast<int>(action->getActionType()) : -1);
        digest.add(actor->getActionStarted());
    }
    return digest.get();
}

const int kTicks = 900;
const int kCheckpointEvery = 100;

} // namespace

TEST(BattleDigest, SampleBotsOnTheDefaultMapPlayAsPinned) {
    // The shipped run-time data in a scratch working directory, where result.txt may land.
    TempDirectory run(true);
    std::filesystem::copy(std::string(FRAYMARK_TEST_DATA) + "/../../data", run.path(),
                          std::filesystem::copy_options::recursive);

    Configuration& config = Configuration::getInstance();
    config.reset();
    const char* argv[] = {"fraymark"};
    config.addOptions(1, argv);
    config.addOptions(std::string("Fraymark.cfg"));
    RandomGenerator::getInstance().seed(20261216);
    GameFactory& factory = GameFactory::getInstance();
    factory.createGame(nullptr);
    Game& game = *factory.getCurrentGame();
    ASSERT_EQ(game.getActors().size(), 8u);
    game.startGame();

    // One digest per stretch of ticks, chained, so a failure tells roughly when play parted.
    std::vector<std::uint64_t> checkpoints;
    Digest chain;
    for (int tick = 1; tick <= kTicks; ++tick) {
        game.updateWorld();
        game.updateAI();
        chain.add(tickDigest(game));
        if (tick % kCheckpointEvery == 0)
            checkpoints.push_back(chain.get());
    }

    game.endGame();
    testing::internal::CaptureStdout();
    game.printResults();
    std::istringstream printed(testing::internal::GetCapturedStdout());
    std::string results;
    for (std::string line; std::getline(printed, line);)
        if (line.rfind("TIME:", 0) != 0) // the battle's length on the system clock varies
            results += line + "\n";

    const std::vector<std::uint64_t> pinned = {
        16879275678267872020ULL, 10639603310527228479ULL, 5545027528758584591ULL,
        6899137295490689105ULL,  11502270219838958269ULL, 17752706374799611588ULL,
        3428347131145378778ULL,  12119239328554757904ULL, 8619600815583891037ULL};
    EXPECT_EQ(checkpoints, pinned);
    EXPECT_EQ(results, "Ash Kills: 1 Killed: 1 Friend kills: 0\n"
                       "Birch Kills: 1 Killed: 0 Friend kills: 0\n"
                       "Cedar Kills: 1 Killed: 0 Friend kills: 0\n"
                       "Dogwood Kills: 1 Killed: 0 Friend kills: 0\n"
                       "Elm Kills: 0 Killed: 1 Friend kills: 0\n"
                       "Fir Kills: 1 Killed: 1 Friend kills: 0\n"
                       "Gorse Kills: 0 Killed: 1 Friend kills: 0\n"
                       "Hazel Kills: 0 Killed: 1 Friend kills: 0\n"
                       "RESULT: 2 1 0 3 \n");
    factory.createEmptyGame();
}
