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

const int kCheckpointEvery = 100;

struct Played {
    std::vector<std::uint64_t> checkpoints; ///< chained digests, one per kCheckpointEvery ticks
    std::string results;                    ///< the printed results, without the TIME line
};

/// Plays a seeded battle of the shipped data for a number of ticks. extraOptions go on the
/// command line; actorsFile (when given) is copied into the run directory first.
Played play(std::vector<const char*> extraOptions, const std::string& actorsFile, int ticks,
            std::size_t actors) {
    // The shipped run-time data in a scratch working directory, where result.txt may land.
    TempDirectory run(true);
    std::filesystem::copy(std::string(FRAYMARK_TEST_DATA) + "/../../data", run.path(),
                          std::filesystem::copy_options::recursive);
    if (!actorsFile.empty())
        std::filesystem::copy_file(std::string(FRAYMARK_TEST_DATA) + "/actors/" + actorsFile,
                                   actorsFile);

    Configuration& config = Configuration::getInstance();
    config.reset();
    extraOptions.insert(extraOptions.begin(), "fraymark");
    config.addOptions(static_cast<int>(extraOptions.size()), extraOptions.data());
    config.addOptions(std::string("Fraymark.cfg"));
    RandomGenerator::getInstance().seed(20261216);
    GameFactory& factory = GameFactory::getInstance();
    factory.createGame(nullptr);
    Game& game = *factory.getCurrentGame();
    EXPECT_EQ(game.getActors().size(), actors);
    game.startGame();

    // One digest per stretch of ticks, chained, so a failure tells roughly when play parted.
    Played played;
    Digest chain;
    for (int tick = 1; tick <= ticks; ++tick) {
        game.updateWorld();
        game.updateAI();
        chain.add(tickDigest(game));
        if (tick % kCheckpointEvery == 0)
            played.checkpoints.push_back(chain.get());
    }

    game.endGame();
    testing::internal::CaptureStdout();
    game.printResults();
    std::istringstream printed(testing::internal::GetCapturedStdout());
    for (std::string line; std::getline(printed, line);)
        if (line.rfind("TIME:", 0) != 0) // the battle's length on the system clock varies
            played.results += line + "\n";
    factory.createEmptyGame();
    return played;
}

} // namespace

TEST(BattleDigest, SampleBotsOnTheDefaultMapPlayAsPinned) {
    Played played = play({}, "", 900, 8);
    const std::vector<std::uint64_t> pinned = {
        16879275678267872020ULL, 10639603310527228479ULL, 5545027528758584591ULL,
        6899137295490689105ULL,  11502270219838958269ULL, 17752706374799611588ULL,
        3428347131145378778ULL,  12119239328554757904ULL, 8619600815583891037ULL};
    EXPECT_EQ(played.checkpoints, pinned);
    EXPECT_EQ(played.results, "Ash Kills: 1 Killed: 1 Friend kills: 0\n"
                              "Birch Kills: 1 Killed: 0 Friend kills: 0\n"
                              "Cedar Kills: 1 Killed: 0 Friend kills: 0\n"
                              "Dogwood Kills: 1 Killed: 0 Friend kills: 0\n"
                              "Elm Kills: 0 Killed: 1 Friend kills: 0\n"
                              "Fir Kills: 1 Killed: 1 Friend kills: 0\n"
                              "Gorse Kills: 0 Killed: 1 Friend kills: 0\n"
                              "Hazel Kills: 0 Killed: 1 Friend kills: 0\n"
                              "RESULT: 2 1 0 3 \n");
}

// A crowd, with respawns: every bot sees many others, so the team's shared work (one list of
// positions read for many bots) is in play on nearly every tick.
TEST(BattleDigest, CrowdWithRespawnsPlaysAsPinned) {
    Played played = play({"--map.actors.file", "crowd32.faf", "--respawns"}, "crowd32.faf", 600, 32);
    const std::vector<std::uint64_t> pinned = {
        7294316604647296434ULL,  10675856887394962173ULL, 15388513920094547896ULL,
        13166323516865447929ULL, 14060542647451469225ULL, 9057228747081828797ULL};
    EXPECT_EQ(played.checkpoints, pinned);
    EXPECT_EQ(played.results, "F0 Kills: 6 Killed: 7 Friend kills: 1\n"
                              "F1 Kills: 3 Killed: 4 Friend kills: 0\n"
                              "F2 Kills: 3 Killed: 2 Friend kills: 0\n"
                              "F3 Kills: 3 Killed: 6 Friend kills: 0\n"
                              "F4 Kills: 7 Killed: 0 Friend kills: 0\n"
                              "F5 Kills: 3 Killed: 4 Friend kills: 0\n"
                              "F6 Kills: 3 Killed: 2 Friend kills: 0\n"
                              "F7 Kills: 3 Killed: 2 Friend kills: 0\n"
                              "F8 Kills: 0 Killed: 0 Friend kills: 0\n"
                              "F9 Kills: 2 Killed: 0 Friend kills: 0\n"
                              "F10 Kills: 2 Killed: 12 Friend kills: 0\n"
                              "F11 Kills: 2 Killed: 13 Friend kills: 0\n"
                              "F12 Kills: 6 Killed: 1 Friend kills: 0\n"
                              "F13 Kills: 4 Killed: 3 Friend kills: 0\n"
                              "F14 Kills: 4 Killed: 7 Friend kills: 0\n"
                              "F15 Kills: 1 Killed: 2 Friend kills: 0\n"
                              "F16 Kills: 4 Killed: 3 Friend kills: 0\n"
                              "F17 Kills: 3 Killed: 4 Friend kills: 0\n"
                              "F18 Kills: 1 Killed: 3 Friend kills: 0\n"
                              "F19 Kills: 5 Killed: 10 Friend kills: 0\n"
                              "F20 Kills: 6 Killed: 3 Friend kills: 0\n"
                              "F21 Kills: 5 Killed: 3 Friend kills: 0\n"
                              "F22 Kills: 3 Killed: 0 Friend kills: 0\n"
                              "F23 Kills: 1 Killed: 1 Friend kills: 0\n"
                              "F24 Kills: 0 Killed: 0 Friend kills: 0\n"
                              "F25 Kills: 0 Killed: 0 Friend kills: 0\n"
                              "F26 Kills: 2 Killed: 1 Friend kills: 0\n"
                              "F27 Kills: 1 Killed: 0 Friend kills: 0\n"
                              "F28 Kills: 6 Killed: 1 Friend kills: 1\n"
                              "F29 Kills: 3 Killed: 3 Friend kills: 0\n"
                              "F30 Kills: 3 Killed: 2 Friend kills: 0\n"
                              "F31 Kills: 3 Killed: 1 Friend kills: 0\n"
                              "RESULT: 2 1 16 16 \n");
}
