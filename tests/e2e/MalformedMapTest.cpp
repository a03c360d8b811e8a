/*
 * Runs the program with `--map.filename` pointing at a prepared map and checks how it reacts to
 * broken content. The first test walks a table of a missing path, a directory and faulty files.
 * Each case must exit nonzero, end stderr with one line giving the file, the line number and the
 * fault, and write no result file. The second test shows that a word where a record type belongs
 * stops reading without any error, and the run then finishes normally.
 */
#include "support/e2e/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Three nodes, no arcs yet.
const std::string kNodes = "3\nn 0 x 10 y 10\nn 1 x 20 y 10\nn 2 x 30 y 10\n";
} // namespace

TEST(MalformedMap, StopsBeforeTheBattleWithOneLineNamingFileAndFault) {
    // Chooses what sits at bad.map: nothing, a regular file holding `map`, or a directory.
    enum Kind { Absent, File, Directory };
    struct Case {
        Kind kind;
        std::string map;
        // Expected text after the fixed prefix "Fraymark: map file \"bad.map\": ".
        std::string detail;
    };
    const Case cases[] = {
        {Absent, "", "cannot be opened: No such file or directory"},
        {Directory, "", "cannot be read: Is a directory"},
        {File, "", "line 1: the file ends where the node count should be"},
        {File, "three\n", "line 1: expected the node count (an integer), found \"three\""},
        {File, "\n\n-2\n", "line 3: the node count -2 is negative"},
        {File, "2\nn 0 x 0 y 0\nn 2 x 5 y 5\n0\n100 100\n",
         "line 3: node record 1 carries the index 2, but it must be 1 (its place in the file) "
         "or -1"},
        {File, "2\nn 0 x 0 y 0\nn 1 x 5",
         "line 3: node record 1 is cut short by the end of the file"},
        {File, "1\nn 0 x zero y 0\n0\n100 100\n",
         "line 2: node record 0: expected x (a number), found \"zero\""},
        {File, kNodes, "line 4: the file ends where the arc count should be"},
        {File,
         kNodes + "3\na 0 b 1 c 1 d 0 e 0\na 1 b 2 c 1 d 0 e 0\na 2 b 7 c 1 d 0 e 0\n100 100\n",
         "line 8: arc 2 leads to node 7, but there are only 3 nodes"},
        {File, kNodes + "1\na -1 b 1 c 1 d 0 e 0\n100 100\n",
         "line 6: arc 0 leaves node -1, which is not a node position"},
        {File, kNodes + "1\na 0 b 1 c 1 d",
         "line 6: arc record 0 is cut short by the end of the file"},
        {File, kNodes + "-1\n100 100\n", "line 5: the arc count -1 is negative"},
        {File, "0\n0\n", "line 2: the map size is cut short by the end of the file"},
        {File, "0\n0\n0 100\n", "line 3: the map width 0 is not greater than zero"},
        {File, "0\n0\n100 -5\n", "line 3: the map height -5 is not greater than zero"},
        {File, "0\n0\n100 100\n0 1 2\n3 4",
         "line 5: wall record is cut short by the end of the file"},
        {File, "0\n0\n100 100\n4 0 x 5 0 0 1\n",
         "line 4: health pack record: expected x (a number), found \"x\""},
        {File, "0\n0\n100 100\n7 0 5 5 0\n",
         "line 4: rocket pack record is cut short by the end of the file"},
        // Positive, but too small for any zoom to fit it into the window.
        {File, "0\n0\n1e-320 1e-320\n",
         "the map size 9.99989e-321 by 9.99989e-321 is too small to be drawn"},
    };
    for (const Case& c : cases) {
        // A fresh directory per case keeps one case's files out of the next.
        RunDirectory run;
        run.write("actors.faf", "");
        if (c.kind == File)
            run.write("bad.map", c.map);
        else if (c.kind == Directory)
            run.write("bad.map/inside", "");
        ProgramResult result = runProgram(run.path(), {"--map.filename", "bad.map"});

        // Tags every failure in this iteration with the case's expected detail.
        SCOPED_TRACE(c.detail);
        EXPECT_NE(result.status, 0);
        // The front end may complain first (no font here); the map's line ends the run.
        std::vector<std::string> err = lines(result.err);
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.back(), "Fraymark: map file \"bad.map\": " + c.detail);
        // Neither the "Exit ok" line nor result.txt may appear, which shows the run stopped before
        // the battle.
        EXPECT_EQ(result.err.find("Exit ok"), std::string::npos);
        EXPECT_FALSE(run.exists("result.txt"));
    }
}

TEST(MalformedMap, WordWhereATypeIsExpectedEndsTheRecordsQuietly) {
    RunDirectory run;
    run.write("actors.faf", "");
    // After the size line comes one six-number record; then "the" stands where the next type
    // number belongs.
    run.write("quiet.map", "0\n0\n100 100\n5 0 10 20 0 0\nthe rest is ignored 0 1\n");
    ProgramResult result = runProgram(run.path(), {"--map.filename", "quiet.map"});
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> err = lines(result.err);
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "Exit ok .");
    // No map error is printed, so the trailing words are ignored rather than reported.
    EXPECT_EQ(result.err.find("map file"), std::string::npos);
}
