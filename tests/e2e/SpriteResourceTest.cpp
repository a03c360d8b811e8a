#include "support/e2e/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A map of 4 by 3 units fits the default window at 200 pixels a unit: a shipped frame scaled
// that far outgrows the whole surface cache, which ends the run through the entry point.
TEST(SpriteResource, FrameLargerThanTheCacheEndsTheRunWithOneLine) {
    RunDirectory run(true);
    // A copy of the build's run directory may hold the result of an earlier run there.
    std::filesystem::remove(std::filesystem::path(run.path()) / "result.txt");
    run.write("tiny", "0\n0\n4 3\n");
    run.write("actors.faf", "Lone ms 1 2 1 skel\n");
    ProgramResult result = runProgram(run.path(), {"--map.filename", "tiny"});

    EXPECT_EQ(result.status, 1) << result.err;
    std::vector<std::string> err = lines(result.err);
    ASSERT_EQ(err.size(), 1u) << result.err;
    const std::string prefix = "Fraymark: Resource skelstopped.";
    const std::string suffix = " is to big to be loaded";
    EXPECT_EQ(err[0].rfind(prefix, 0), 0u) << err[0];
    ASSERT_GT(err[0].size(), prefix.size() + suffix.size());
    EXPECT_EQ(err[0].substr(err[0].size() - suffix.size()), suffix) << err[0];
    EXPECT_FALSE(run.exists("result.txt"));
}
