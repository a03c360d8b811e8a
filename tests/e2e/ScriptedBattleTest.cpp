#include "support/e2e/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A wall from (100, 20) to (100, 80) splits the map; the corridors below and above it are
// one-way: the bottom one leads east (nodes 1 -> 2), the top one west (nodes 4 -> 5).
const char* kSplitMap = "6\n"
                        "node 0 x 50 y 50\n"
                        "node 1 x 50 y 90\n"
                        "node 2 x 150 y 90\n"
                        "node 3 x 150 y 50\n"
                        "node 4 x 150 y 10\n"
                        "node 5 x 50 y 10\n"
                        "10\n"
                        "arc 0 to 1 cost 40 kind 0 flags 0\n"
                        "arc 1 to 0 cost 40 kind 0 flags 0\n"
                        "arc 1 to 2 cost 100 kind 0 flags 0\n"
                        "arc 2 to 3 cost 40 kind 0 flags 0\n"
                        "arc 3 to 2 cost 40 kind 0 flags 0\n"
                        "arc 3 to 4 cost 40 kind 0 flags 0\n"
                        "arc 4 to 3 cost 40 kind 0 flags 0\n"
                        "arc 4 to 5 cost 100 kind 0 flags 0\n"
                        "arc 5 to 0 cost 40 kind 0 flags 0\n"
                        "arc 0 to 5 cost 40 kind 0 flags 0\n"
                        "200 100\n"
                        "0 100 20 100 80 0 0\n";

// red walks east from the west side, blue west from the east side; each has a sentry that no
// one on the other side can see. Team 3 has a script that fails, one that is missing and one
// with an empty path (a separator and nothing after it).
const char* kActors = "red sc:bots/walker.lua 1 20 60 skel\n"
                      "redSentry sc:bots/walker.lua 1 30 75 skel\n"
                      "blue sc:bots/walker.lua 2 180 40 skel\n"
                      "blueSentry sc:bots/walker.lua 2 170 25 skel\n"
                      "broken sc:bots/broken.lua 3 190 95 skel\n"
                      "ghost sc:bots/missing.lua 3 10 5 skel\n"
                      "hollow sc/ 3 5 95 skel\n";

std::string dataFile(const std::string& relative) {
    std::ifstream file(std::string(FRAYMARK_TEST_DATA) + "/" + relative);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(ScriptedBattle, ScriptsWalkAroundWallsAndReportWhatTheySee) {
    RunDirectory run;
    run.write("random", kSplitMap);
    run.write("actors.faf", kActors);
    run.write("Fraymark.cfg", "actor.speed=150\n");
    run.write("bots/walker.lua", dataFile("lua/battle/walker.lua"));
    run.write("bots/broken.lua", dataFile("lua/battle/broken.lua"));
    // The walks take 35 ticks: six seconds leave room for a busy machine's slow frames.
    ProgramResult result = runProgram(run.path(), {"--time", "6"});

    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> out = lines(result.out);
    // Each walker plans its way from Lua (goal first): through the corridor that leads its way.
    EXPECT_TRUE(has(out, "red plans 3 2 1 0")) << result.out;
    EXPECT_TRUE(has(out, "blue plans 0 5 4 3")) << result.out;
    // The actors walk those ways around the wall to their goals.
    EXPECT_TRUE(has(out, "red arrived")) << result.out;
    EXPECT_TRUE(has(out, "blue arrived")) << result.out;
    // Team-mates on one side see each other at once; a foe is seen once it has come round.
    EXPECT_TRUE(has(out, "redSentry sees friend red")) << result.out;
    EXPECT_TRUE(has(out, "blueSentry sees friend blue")) << result.out;
    EXPECT_TRUE(has(out, "redSentry sees foe blue")) << result.out;
    EXPECT_TRUE(has(out, "blueSentry sees foe red")) << result.out;
    // The wall always stands between the two sentries.
    EXPECT_FALSE(has(out, "redSentry sees foe blueSentry")) << result.out;
    EXPECT_FALSE(has(out, "blueSentry sees foe redSentry")) << result.out;

    // The failing scripts are reported and the battle runs to its end all the same.
    std::vector<std::string> err = lines(result.err);
    EXPECT_TRUE(has(err, "[Lua] Error 1: cannot open bots/missing.lua: No such file or "
                         "directory - during execution of script: bots/missing.lua"))
        << result.err;
    EXPECT_TRUE(has(err, "[Lua] Error 1: cannot open : No such file or directory - during "
                         "execution of script: "))
        << result.err;
    EXPECT_GE(std::count(err.begin(), err.end(), "lua runtime error"), 6) << result.err;
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "Exit ok .");
    std::vector<std::string> results = lines(run.read("result.txt"));
    ASSERT_EQ(results.size(), 2u);
    // No one shoots: every team keeps its fighters, team 3 all three of them.
    EXPECT_EQ(results[1], "RESULT: 3 2 1 3 2 2 ");
}
