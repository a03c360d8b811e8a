#include "support/e2e/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// No waypoints, no arcs, a 100 x 100 map without objects.
const char* kEmptyMap = "0\n0\n100 100\n";
} // namespace

TEST(MainLoop, EmptyBattleRunsTwentyPacedFrames) {
    RunDirectory run;
    run.write("random", kEmptyMap);
    run.write("actors.faf", "");
    ProgramResult result = runProgram(run.path(), {});

    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> err = lines(result.err);
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "Exit ok .");

    std::vector<std::string> file = lines(run.read("result.txt"));
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0].rfind("TIME: ", 0), 0u);
    EXPECT_EQ(file[0].substr(file[0].size() - 3), " s.");
    EXPECT_EQ(file[1], "RESULT: ");
    EXPECT_EQ(lines(result.out), file);

    // Twenty frames at 30 a second, and the pacing sleeps instead of spinning.
    double battle = std::stod(file[0].substr(6));
    EXPECT_GT(battle, 0.55);
    EXPECT_LT(battle, 1.5);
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
