/*
 * Shared harness for the fuzz targets. setUp makes one scratch directory per process and mutes the
 * standard streams, and writeFile puts each input there. configure refills the singleton
 * configuration from those files. runBattle chains startGame, the adding of BusyAgent actors at
 * the places placeFor picks, playFrames and endGame. The agents live in a file-level vector while
 * the game holds the actors, so the game has to be emptied before that vector is cleared.
 */
#include "FuzzBattle.h"

#include "agents/ActorInfo.h"
#include "agents/ActorKnowledge.h"
#include "agents/PlayerAgent.h"
#include "entities/Actor.h"
#include "entities/Trigger.h"
#include "main/Configuration.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "main/Navigation.h"
#include "main/RandomGenerator.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

/// Chooses among all that an agent can do, from the seeded random source: walks to waypoints,
/// spawn points, packs and foes, shoots at foes and points, changes weapons, reloads, waits.
class BusyAgent : public PlayerAgent {
protected:
    // No start-up work; every decision is made in whatToDo.
    void onStart(ActorKnowledge*, GameTime) override {}
    void whatToDo(ActorKnowledge* knowledge, GameTime) override {
        RandomGenerator& random = RandomGenerator::getInstance();
        Navigation* navigation = knowledge->getNavigation();
        std::vector<ActorInfo> foes = knowledge->getSeenFoes();
        // Scales the random value by 9 to pick a case; any value that is not 0 to 7 falls to the
        // default case.
        int choice = static_cast<int>(random.random() * 9);
        switch (choice) {
        case 0:
            // The index is scaled by the point count minus one, so with a single waypoint it is
            // always 0.
            if (navigation->getNumberOfPoints() > 0)
                moveTo(navigation->getNodePosition(
                    static_cast<int>(random.random() * (navigation->getNumberOfPoints() - 1))));
            break;
        case 1:
            if (navigation->getNumberOfSpawnPoints() > 0)
                moveTo(navigation->getSpawnPoint(0));
            break;
        case 2:
            if (navigation->getNumberOfTriggers() > 0)
                moveTo(navigation->getTrigger(0)->getPosition());
            break;
        case 3:
            if (!foes.empty())
                shootAt(foes.front());
            break;
        case 4:
            // Aims at a point 0 to 50 units along x and 3 units along y from the actor.
            shootAtPoint(knowledge->getPosition() + Vector4d(random.random() * 50, 3, 0, 0));
            break;
        case 5:
            // For a random value from 0 to 1, multiplying by 3.999 and truncating gives a weapon
            // index from 0 to 3.
            selectWeapon(
                static_cast<Enumerations::WeaponType>(static_cast<int>(random.random() * 3.999)));
            break;
        case 6:
            reload();
            break;
        case 7:
            rotate(Vector4d(random.random() - 0.5, random.random() - 0.5, 0, 0));
            // The result is thrown away; the call is there only to run the time estimate.
            knowledge->getEstimatedTimeToReach(knowledge->getPosition(),
                                               knowledge->getLongDestination());
            break;
        default:
            if (!foes.empty())
                moveTo(foes.front().getPosition());
            else
                wait();
            break;
        }
    }
};

// Owns the busy agents, while the actors hold only raw pointers to them.
std::vector<std::unique_ptr<BusyAgent>> busyAgents;
/// Where the inputs are written; the working directory stays as it is (libFuzzer reads the
/// corpus and writes findings relative to it).
std::string scratch;

} // namespace

namespace FuzzBattle {

const char* const kTwoRooms = "4\n"
                              "n 0 x 20 y 20\nn 1 x 20 y 80\nn 2 x 80 y 20\nn 3 x 80 y 80\n"
                              "4\n"
                              "a 0 b 1 c 60 d 0 e 0\na 1 b 3 c 60 d 0 e 0\n"
                              "a 3 b 2 c 60 d 0 e 0\na 2 b 0 c 60 d 0 e 0\n"
                              "100 100\n"
                              "0 50 0 50 40 1 1\n0 50 60 50 100 1 1\n"
                              "5 0 10 10 0 0\n4 0 30 50 0 0 1\n7 0 70 50 0 2\n10 0 50 50 0 3\n";

const std::string& scratchDirectory() {
    return scratch;
}

void setUp() {
    // Later calls return at once, so the directory and the stream changes are made once per
    // process.
    static bool done = false;
    if (done)
        return;
    done = true;
    char pattern[] = "/tmp/fraymark-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        std::abort();
    scratch = pattern;
    // Static, so the empty buffer outlives this call; reads from standard input hit end of input
    // at once.
    static std::istringstream nothing;
    std::cin.rdbuf(nothing.rdbuf());
    // A null buffer puts the stream in a failed state, and the program's output is dropped.
    std::cerr.rdbuf(nullptr);
    std::cout.rdbuf(nullptr);
}

std::string writeFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::string path = scratch + "/" + name;
    // Truncated so each input fully replaces the one before it; binary so the bytes are written as
    // they are.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

std::string writeFile(const std::string& name, const std::string& text) {
    return writeFile(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

bool configure(const std::string& map, const std::string& actors, const std::string& config) {
    const char* argv[] = {"Fraymark",          "--map.filename", map.c_str(),
                          "--map.actors.file", actors.c_str(),   "--respawns"};
    Configuration& configuration = Configuration::getInstance();
    // Reset so that options from the previous input do not carry over.
    configuration.reset();
    try {
        configuration.addOptions(6, argv);
        configuration.addOptions(config);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool startGame() {
    // Seeded before the game is built, so each input replays the same random sequence.
    RandomGenerator::getInstance().seed(1);
    try {
        GameFactory::getInstance().createGame(nullptr);
    } catch (const std::runtime_error&) {
        // No half-built game is left as the current one.
        GameFactory::getInstance().createEmptyGame();
        return false;
    }
    return true;
}

// With 1 spawn point and 4 waypoints: i = 0 gives the spawn point, i = 1 to 3 give waypoints 1 to
// 3, and i = 4 gives (width, height).
Vector4d placeFor(int i) {
    Game* game = GameFactory::getInstance().getCurrentGame();
    Navigation* navigation = game->navigation.get();
    if (i < navigation->getNumberOfSpawnPoints())
        return navigation->getSpawnPoint(i);
    if (i < navigation->getNumberOfPoints())
        return navigation->getNodePosition(i);
    return Vector4d(game->getWidth(), game->getHeight(), 0, 0);
}

void playFrames(int frames) {
    Game* game = GameFactory::getInstance().getCurrentGame();
    game->startGame();
    for (int frame = 0; frame < frames; ++frame) {
        game->updateWorld();
        game->updateAI();
        // The result is ignored; the call is made only because the main loop makes it.
        game->isFinished();
    }
}

void endGame() {
    GameFactory::getInstance().createEmptyGame();
}

bool runBattle(int extra, int frames) {
    if (!startGame())
        return false;
    busyAgents.clear();
    for (int i = 0; i < extra; ++i) {
        // Teams alternate 1, 2, 1, 2 in the order the actors are added.
        busyAgents.emplace_back(new BusyAgent());
        GameFactory::getInstance().addActorForTest(
            new Actor(busyAgents.back().get(), 1 + i % 2, placeFor(i)));
    }
    playFrames(frames);
    // The actors go with the game, before their agents.
    endGame();
    busyAgents.clear();
    return true;
}

} // namespace FuzzBattle
