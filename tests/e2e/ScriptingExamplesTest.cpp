#include "support/e2e/ProgramRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// Every Lua example of docs/scripting.md is a whole bot whose first line names its file
// ("-- bots/name.lua"). Each runs, as it stands, in a battle of the real program.

namespace {

struct Example {
    std::string file; ///< from the example's first line; empty when it names none
    std::string name; ///< the file's base name, or the example's line on the page
    std::string code;
};

void PrintTo(const Example& example, std::ostream* out) {
    *out << example.name;
}

std::vector<Example> pageExamples() {
    static const std::regex fileLine("-- (bots/(\\w+)\\.lua)\\s*");
    std::ifstream page(FRAYMARK_DOCS "/scripting.md");
    std::vector<Example> examples;
    std::string line;
    int number = 0;
    bool inExample = false;
    while (std::getline(page, line)) {
        ++number;
        if (!inExample) {
            if (line == "```lua") {
                inExample = true;
                examples.push_back(Example{"", "line" + std::to_string(number + 1), ""});
            }
            continue;
        }
        if (line.rfind("```", 0) == 0) {
            inExample = false;
            continue;
        }
        Example& example = examples.back();
        std::smatch match;
        if (example.code.empty() && std::regex_match(line, match, fileLine)) {
            example.file = match[1];
            example.name = match[2];
        }
        example.code += line + "\n";
    }
    return examples;
}

class ScriptingExample : public testing::TestWithParam<Example> {};

} // namespace

TEST(ScriptingExamples, ThePageHasExamplesThatNameTheirFiles) {
    std::vector<Example> examples = pageExamples();
    EXPECT_GE(examples.size(), 3u);
    for (const Example& example : examples)
        EXPECT_FALSE(example.file.empty())
            << "the example at page " << example.name << " names no bots/<name>.lua file";
}

TEST_P(ScriptingExample, RunsInABattleWithoutALuaError) {
    const Example& example = GetParam();
    ASSERT_FALSE(example.file.empty()) << example.code;
    RunDirectory run(true);
    run.write(example.file, example.code);
    // Two of the example's fighters face two sample bots in the open west half of the default
    // map, in sight of each other; respawns keep all four fighting to the end.
    run.write("actors.faf", "Ex1 sc:" + example.file + " 1 40 120 skel\n" +
                                "Ex2 sc:" + example.file + " 1 40 180 skel\n" +
                                "Foe1 sc:bots/hunter.lua 2 150 120 staff\n" +
                                "Foe2 sc:bots/scavenger.lua 2 150 180 staff\n");
    ProgramResult result = runProgram(run.path(), {"--time", "4", "--respawns"});

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("[Lua] Error"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("lua runtime error"), std::string::npos) << result.err;
    std::vector<std::string> err = lines(result.err);
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "Exit ok .");
}

INSTANTIATE_TEST_SUITE_P(Page, ScriptingExample, testing::ValuesIn(pageExamples()),
                         [](const testing::TestParamInfo<Example>& info) {
                             return info.param.name;
                         });
