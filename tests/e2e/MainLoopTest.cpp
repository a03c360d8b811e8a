#include "support/e2e/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
// No waypoints, no arcs, a 100 x 100 map without objects.
const char* kEmptyMap = "0\n0\n100 100\n";
} // namespace

// A lone fighter's battle is over at once; the loop still runs twenty frames, each with one
// decision, at which the fighter's script writes the tick.
TEST(MainLoop, FinishedBattleRunsTwentyPacedFrames) {
    RunDirectory run(true);
    std::filesystem::remove(std::filesystem::path(run.path()) / "result.txt");
    run.write("random", kEmptyMap);
    run.write("bots/ticks.lua", "function ticksonStart() end\n"
                                "function tickswhatTo(agent, knowledge, time)\n"
                                "  io.stderr:write('tick ', time, '\\n')\n"
                                "end\n");
    run.write("actors.faf", "Lone sc:bots/ticks.lua 1 50 50 skel\n");
    ProgramResult result = runProgram(run.path(), {});

    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> err = lines(result.err);
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "Exit ok .");
    std::vector<std::string> ticks;
    for (const std::string& line : err)
        if (line.rfind("tick ", 0) == 0)
            ticks.push_back(line);
    ASSERT_EQ(ticks.size(), 20u) << result.err;
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i], "tick " + std::to_string(i + 1));

    std::vector<std::string> file = lines(run.read("result.txt"));
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0].rfind("TIME: ", 0), 0u);
    EXPECT_EQ(file[0].substr(file[0].size() - 3), " s.");
    EXPECT_EQ(file[1], "RESULT: 1 1 ");
    EXPECT_EQ(
        lines(result.out),
        std::vector<std::string>({file[0], "Lone Kills: 0 Killed: 0 Friend kills: 0", file[1]}));

    // Paced, however busy the machine: frame k starts no sooner than k / 30 s after the window
    // opened, so the twentieth ends the run no sooner than 0.63 s after the start. The pacing
    // sleeps instead of spinning (waiting for a busy processor only lowers the share).
    EXPECT_GT(result.wallSeconds, 0.6);
    double battle = std::stod(file[0].substr(6));
    EXPECT_GE(battle, 0);
    EXPECT_LT(battle, result.wallSeconds);
    EXPECT_LT(result.cpuSeconds, result.wallSeconds / 2)
        << "cpu " << result.cpuSeconds << " wall " << result.wallSeconds;
}

TEST(MainLoop, BadOptionsStopBeforeTheBattle) {
    struct Case {
        std::vector<std::string> args;
        std::string configFile;
        std::string named;
    };
    const Case cases[] = {
        {{"--no-such-option"}, "", "no-such-option"},
        {{"--actor.speed", "5"}, "", "actor.speed"},
        {{"--time", "soon"}, "", "time"},
        {{}, "actor.sped = 5\n", "actor.sped"},
        {{}, "actor.maxHealth = lots\n", "actor.maxHealth"},
        // Sizes no window can have, and numbers that are not finite, before the window opens.
        {{"-w", "0", "-h", "0"}, "", "option '--width' is out of range"},
        {{"-w", "2147483647", "-h", "2147483647"}, "", "option '--width' is out of range"},
        {{"-w", "98304", "-h", "600"}, "", "option '--width' is out of range"},
        {{"-h", "-1"}, "", "option '--height' is out of range"},
        {{}, "height = 16384\n", "option 'height' is out of range"},
        {{}, "actor.speed = nan\n", "the argument ('nan') for option 'actor.speed' is invalid"},
        {{}, "actor.speed = -inf\n", "the argument ('-inf') for option 'actor.speed' is invalid"},
    };
    for (const Case& c : cases) {
        RunDirectory run;
        run.write("random", kEmptyMap);
        run.write("actors.faf", "");
        run.write("result.txt", "earlier result\n");
        if (!c.configFile.empty())
            run.write("Fraymark.cfg", c.configFile);
        ProgramResult result = runProgram(run.path(), c.args);

        EXPECT_EQ(result.status, 1) << c.named;
        std::vector<std::string> err = lines(result.err);
        ASSERT_EQ(err.size(), 1u) << result.err;
        EXPECT_NE(err[0].find(c.named), std::string::npos) << err[0];
        if (!c.configFile.empty()) {
            EXPECT_NE(err[0].find("Fraymark.cfg"), std::string::npos) << err[0];
        }
        EXPECT_EQ(run.read("result.txt"), "earlier result\n");
    }
}
