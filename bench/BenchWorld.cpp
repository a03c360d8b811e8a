/*
 * Builds a throwaway battle for the benchmarks and writes the actors files they use. It finds the
 * open grid points on each side of the default map, lays fighters of two alternating teams over
 * them, and writes the empty bot when asked. A BenchWorld copies the shipped data into a fresh
 * temporary directory, writes the actors file there, makes that the working directory, then fills
 * the configuration and seeds the random source before the game is built from it. The destructor
 * undoes this in reverse: an empty game first, then the old working directory, then the removal of
 * the scratch copy.
 */
#include "BenchWorld.h"

#include "main/Configuration.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "main/RandomGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An axis-aligned rectangle in map units, with left below right and top below bottom.
struct Box {
    double left, top, right, bottom;
};

// The default map ("random"): 400 by 300, a border wall 8 units in, a long crate in the
// middle and four small ones.
const Box kCrates[] = {{185, 90, 215, 210},
                       {90, 40, 120, 70},
                       {280, 40, 310, 70},
                       {90, 230, 120, 260},
                       {280, 230, 310, 260}};
const double kClearance = 8; // from walls and crates, so that nobody starts inside one

// True when the point lies outside every crate grown by kClearance on each side. The tests are
// strict, so a point exactly on a grown edge counts as open: (177, 100) sits on the long crate's
// grown left edge and is open.
bool open(double x, double y) {
    for (const Box& c : kCrates)
        if (x > c.left - kClearance && x < c.right + kClearance && y > c.top - kClearance &&
            y < c.bottom + kClearance)
            return false;
    return true;
}

/// The open grid points (12 units apart) of one half of the map.
std::vector<std::pair<double, double>> spots(double fromX, double toX) {
    std::vector<std::pair<double, double>> result;
    // Rows start at 18 (border 8, clearance 8, then 2 more) and stay below 284, so the last row is
    // at y = 282.
    for (double y = 8 + kClearance + 2; y < 300 - 8 - kClearance; y += 12)
        for (double x = fromX; x < toX; x += 12)
            if (open(x, y))
                result.emplace_back(x, y);
    return result;
}

const char* const kSampleBots[] = {"hunter", "sniper", "rocketeer", "scavenger"};

} // namespace

void writeActorsFile(const std::string& runDir, const std::string& actorsFile, int count,
                     Bots bots) {
    const auto left = spots(18, 180);
    const auto right = spots(222, 384);
    // Each team draws only from its own half, so the largest count is twice the smaller half; a
    // count of 0 writes an empty file.
    if (count < 0 || static_cast<std::size_t>(count) > 2 * std::min(left.size(), right.size()))
        throw std::invalid_argument("too many fighters for the default map");
    if (bots == Bots::Empty) {
        fs::create_directories(fs::path(runDir) / "bots");
        std::ofstream(fs::path(runDir) / "bots/empty.lua")
            << "-- empty.lua: decides nothing; what the engine costs without a bot's own work.\n"
               "function emptyonStart(agent, knowledge, time) end\n"
               "function emptywhatTo(agent, knowledge, time) end\n";
    }
    std::ofstream out(fs::path(runDir) / actorsFile);
    for (int i = 0; i < count; ++i) {
        // Even indices go to team 1 on the left and odd ones to team 2 on the right; i / 2 is the
        // fighter's index within its team.
        int team = 1 + i % 2;
        const auto& half = team == 1 ? left : right;
        // A stride prime to the count of spots spreads the fighters over the whole half.
        std::size_t stride = 37;
        // The stride only grows by 2, so it stays odd. Once it is prime to the spot count,
        // consecutive fighters of a team land on distinct spots until every spot is used: with 40
        // spots they take 0, 37, 34, ...
        while (std::gcd(stride, half.size()) != 1)
            stride += 2;
        std::size_t spot = (static_cast<std::size_t>(i / 2) * stride) % half.size();
        std::string bot = bots == Bots::Empty ? "empty" : kSampleBots[(i / 2) % 4];
        out << "F" << i << " sc:bots/" << bot << ".lua " << team << " " << half[spot].first << " "
            << half[spot].second << " " << (team == 1 ? "skel" : "staff") << "\n";
    }
    // Checked once, after all the writes, so a failed open and a failed write both end up here.
    if (!out)
        throw std::runtime_error("cannot write " + actorsFile);
}

BenchWorld::BenchWorld(int fighters, Bots bots) {
    // mkdtemp needs a writable, NUL-terminated buffer ending in XXXXXX and replaces those
    // characters in place.
    std::string pattern = (fs::temp_directory_path() / "fraymark-bench-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary directory");
    dir = name.data();
    fs::copy(FRAYMARK_DATA_DIR, dir, fs::copy_options::recursive);
    writeActorsFile(dir, "bench.faf", fighters, bots);
    // Saved before the directory changes, so the destructor can go back to it.
    before = fs::current_path().string();
    fs::current_path(dir);

    Configuration& config = Configuration::getInstance();
    // Cleared first, because several worlds are built one after another in the same process.
    config.reset();
    const char* argv[] = {"fraymark", "--respawns", "--map.actors.file", "bench.faf"};
    config.addOptions(4, argv);
    config.addOptions(std::string("Fraymark.cfg"));
    // A fixed seed makes every world of a given size replay the same battle.
    RandomGenerator::getInstance().seed(1);
    GameFactory::getInstance().createGame(nullptr);
    game().startGame();
}

BenchWorld::~BenchWorld() {
    // The game goes first, while its files and scripts still exist.
    GameFactory::getInstance().createEmptyGame();
    // The error_code overloads keep the destructor from throwing.
    std::error_code ignored;
    fs::current_path(before, ignored);
    fs::remove_all(dir, ignored);
}

// The factory's current game, which stays this world's game only until the destructor replaces it.
Game& BenchWorld::game() {
    return *GameFactory::getInstance().getCurrentGame();
}
