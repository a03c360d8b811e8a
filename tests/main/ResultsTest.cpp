/*
 * Checks what Game::printResults writes: a TIME line, one line per actor with its kills, deaths
 * and friend kills, and a RESULT line with the team numbers followed by each team's living count.
 * Standard output gets all of these lines, while result.txt gets only the TIME and RESULT lines.
 * The fixture helpers fix the battle length through startGame and endGame, capture standard
 * output, read result.txt back and kill an actor by entering a DieAction. Each test runs in its
 * own entered temporary directory, so one test's result.txt never reaches another.
 */
#include "main/Game.h"

#include "actions/DieAction.h"
#include "entities/Actor.h"
#include "support/TempDirectory.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs each test in a fresh temporary working directory, where the results file is written.
class Results : public testing::Test {
protected:
    // Entering the directory makes it the working directory, and TearDown's reset goes back to the
    // previous one and removes the directory with its contents.
    void SetUp() override { dir.reset(new TempDirectory(true)); }
    void TearDown() override { dir.reset(); }

    // A battle that lasted exactly the given number of seconds.
    static void lasted(Game& game, double seconds) {
        // The double seconds are cast to the clock's own tick type so they can be subtracted from
        // a time_point, which sets the start back from the end without waiting.
        auto length = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds));
        auto end = std::chrono::system_clock::now();
        game.startGame(end - length);
        game.endGame(end);
    }

    static std::string print(Game& game) {
        testing::internal::CaptureStdout();
        game.printResults();
        return testing::internal::GetCapturedStdout();
    }

    static std::string resultFile() {
        std::ifstream file("result.txt");
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    static void kill(Actor* actor) {
        // The actor takes ownership of the DieAction, and onEnter at time 1 runs its entry; the
        // team test expects such an actor to leave its team's living count.
        actor->resetCurrentAction(new DieAction());
        actor->getCurrentAction()->onEnter(actor, 1);
    }

    std::unique_ptr<TempDirectory> dir;
};

} // namespace

// The counters only change the actor lines: neither actor died, so team 7 still has 2 living and
// the RESULT line is "7 2".
TEST_F(Results, LinesOfOneTeam) {
    TestWorld world;
    Actor* alice = world.addActor(Vector4d(10, 10), 7, "alice");
    Actor* bob = world.addActor(Vector4d(20, 10), 7, "bob");
    alice->incrementKills();
    alice->incrementKills();
    alice->incrementKilled();
    bob->incrementKilled();
    bob->incrementFriendsKilled();
    lasted(world.game(), 1234.5);
    EXPECT_EQ(print(world.game()), "TIME: 1234.5 s.\n"
                                   "alice Kills: 2 Killed: 1 Friend kills: 0\n"
                                   "bob Kills: 0 Killed: 1 Friend kills: 1\n"
                                   "RESULT: 7 2 \n");
    // The per-actor lines appear on standard output only, never in the file.
    EXPECT_EQ(resultFile(), "TIME: 1234.5 s.\nRESULT: 7 2 \n");
}

// Six significant digits, without trailing zeros or point.
TEST_F(Results, BattleLength) {
    // 100000.2 keeps six significant digits as 100000, and 1234567 needs an exponent as
    // 1.23457e+06; with no actors the RESULT line is empty after its space.
    const std::pair<double, const char*> cases[] = {
        {100000.2, "TIME: 100000 s.\n"},
        {1234567.0, "TIME: 1.23457e+06 s.\n"},
    };
    for (const auto& c : cases) {
        TestWorld world;
        lasted(world.game(), c.first);
        EXPECT_EQ(print(world.game()), std::string(c.second) + "RESULT: \n");
        EXPECT_EQ(resultFile(), std::string(c.second) + "RESULT: \n");
    }
}

// The team order is free, but both halves follow it; a team whose actors all die stays with 0.
TEST_F(Results, TeamWithAllActorsDyingStaysListed) {
    TestWorld world;
    world.addActor(Vector4d(10, 10), 1, "a");
    kill(world.addActor(Vector4d(20, 10), 2, "b"));
    world.addActor(Vector4d(30, 10), 1, "c");
    kill(world.addActor(Vector4d(40, 10), 2, "d"));
    lasted(world.game(), 60);
    print(world.game());
    std::string file = resultFile();
    // The RESULT line always follows the TIME line, so it is found after a newline.
    std::string::size_type lineStart = file.find("\nRESULT: ");
    ASSERT_NE(lineStart, std::string::npos);
    std::string line = file.substr(lineStart + 1);
    // All team numbers and counts here are one digit, so the line has this length whichever order
    // the teams come in.
    ASSERT_EQ(line.size(), std::string("RESULT: 1 2 2 0 \n").size());
    ASSERT_EQ(line.substr(line.size() - 2), " \n");
    // The first 8 characters are "RESULT: ", and the numbers after them are two team numbers
    // followed by two living counts.
    std::istringstream numbers(line.substr(8));
    std::vector<int> values;
    for (int value; numbers >> value;)
        values.push_back(value);
    ASSERT_EQ(values.size(), 4u);
    // Pairing the i-th team with the i-th count makes the check independent of team order; it also
    // shows team 2 kept with 0 after both its actors died.
    std::map<int, int> living{{values[0], values[2]}, {values[1], values[3]}};
    EXPECT_EQ(living, (std::map<int, int>{{1, 2}, {2, 0}}));
}

// Standard output still gets every line; one line on the error stream says why the file failed,
// whether it could not be opened or a write to it failed (a full disk).
TEST_F(Results, UnwritableResultFile) {
    struct Case {
        const char* what;
        void (*prepare)();
        const char* reason;
        mode_t type; // what stays at result.txt
    };
    // A directory at result.txt makes opening fail, while a link to /dev/full opens but fails on
    // write, so each of the two paths to the error message is covered.
    const Case cases[] = {
        {"a directory in its place", [] { ASSERT_EQ(mkdir("result.txt", 0755), 0); },
         "Is a directory", S_IFDIR},
        {"a full disk", [] { ASSERT_EQ(symlink("/dev/full", "result.txt"), 0); },
         "No space left on device", S_IFLNK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous directory is dropped first so that the previous case's result.txt cannot
        // block this case's mkdir or symlink.
        dir.reset();
        dir.reset(new TempDirectory(true));
        c.prepare();
        TestWorld world;
        world.addActor(Vector4d(10, 10), 4, "solo");
        lasted(world.game(), 4242.5);
        // Standard error is captured around print, which captures standard output itself.
        testing::internal::CaptureStderr();
        std::string out = print(world.game());
        std::string err = testing::internal::GetCapturedStderr();
        // The failed file still leaves every line on standard output, including "RESULT: 4 1" for
        // the single actor of team 4.
        EXPECT_EQ(out, "TIME: 4242.5 s.\nsolo Kills: 0 Killed: 0 Friend kills: 0\nRESULT: 4 1 \n");
        EXPECT_EQ(err, std::string("Could not write result.txt: ") + c.reason + "\n");
        struct stat info;
        // lstat looks at the entry itself rather than at /dev/full, showing that the directory or
        // link was left in place and not replaced.
        ASSERT_EQ(lstat("result.txt", &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.type);
    }
}
