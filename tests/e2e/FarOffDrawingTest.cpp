#include "support/e2e/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

// World coordinates far beyond the window (finite, so the readers accept them) are clamped before
// they become pixels: the sanitizer build stops at an undefined float-to-int conversion.
TEST(FarOffDrawing, AWallAndAFighterBillionsOfUnitsAwayAreDrawn) {
    RunDirectory run;
    run.write("far.map", "1\nn 0 x 10 y 10\n0\n100 100\n"
                         "0 0 0 3e9 0 0 0\n"
                         "0 -1e300 50 1e300 50 0 0\n"
                         "4 0 1e18 -1e18 0 0 1\n");
    run.write("actors.faf", "A ms 1 2e9 10 skel\n"
                            "B ms 2 50 50 skel\n");
    ProgramResult result = runProgram(run.path(), {"--map.filename", "far.map", "--time", "1"}, 60);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("runtime error"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Exit ok ."), std::string::npos) << result.err;
}
