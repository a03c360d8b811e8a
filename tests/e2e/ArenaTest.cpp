// The battles that ship: each map of the run directory with the sample actors file and
// bots, played by the real program, headless and in real time.
#include "support/e2e/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Fighter {
    int team = 0;
    int kills = -1;
    int killed = -1;
    int friendKills = -1;
};

/// One finished battle: the program's report and what the shipped actors file says.
struct Battle {
    ProgramResult result;
    double seconds = -1;       ///< from the TIME line of result.txt
    std::vector<int> teams;    ///< team numbers of the RESULT line, in its order
    std::map<int, int> living; ///< living fighters by team, from the RESULT line
    /// By name: the team from the actors file, the counts from the standard output.
    std::map<std::string, Fighter> fighters;
};

/// Plays one battle in a copy of the run directory and reads what it reported.
Battle play(const std::vector<std::string>& args, double timeoutSeconds) {
    RunDirectory run(true);
    // A results file left in the build's run directory must not pass for this battle's.
    std::filesystem::remove(std::filesystem::path(run.path()) / "result.txt");

    Battle battle;
    std::istringstream actors(run.read("actors.faf"));
    std::string name, control, resource;
    double x = 0, y = 0;
    int team = 0;
    while (actors >> name >> control >> team >> x >> y >> resource)
        battle.fighters[name].team = team;

    battle.result = runProgram(run.path(), args, timeoutSeconds);

    std::vector<std::string> file = lines(run.read("result.txt"));
    if (file.size() != 2)
        return battle;
    std::istringstream timeLine(file[0]);
    std::string timeWord, unit;
    double seconds = -1;
    if (timeLine >> timeWord >> seconds >> unit && timeWord == "TIME:" && unit == "s.")
        battle.seconds = seconds;
    std::istringstream counts(file[1].substr(file[1].find(' ') + 1));
    std::vector<int> numbers;
    for (int n = 0; counts >> n;)
        numbers.push_back(n);
    battle.teams.assign(numbers.begin(), numbers.begin() + numbers.size() / 2);
    for (size_t i = 0; i < battle.teams.size(); ++i)
        battle.living[battle.teams[i]] = numbers[battle.teams.size() + i];

    // "<name> Kills: <n> Killed: <n> Friend kills: <n>"
    for (const std::string& line : lines(battle.result.out)) {
        std::istringstream words(line);
        std::string who, kills, killed, friendWord, friendKills;
        Fighter parsed;
        if (words >> who >> kills >> parsed.kills >> killed >> parsed.killed >> friendWord >>
                friendKills >> parsed.friendKills &&
            kills == "Kills:" && killed == "Killed:" && friendWord == "Friend" &&
            friendKills == "kills:" && battle.fighters.count(who)) {
            Fighter& fighter = battle.fighters[who];
            fighter.kills = parsed.kills;
            fighter.killed = parsed.killed;
            fighter.friendKills = parsed.friendKills;
        }
    }
    return battle;
}

/// What every battle must show: a clean exit, working bots, and statistics that add up.
void expectCleanRun(const Battle& battle) {
    EXPECT_EQ(battle.result.status, 0) << battle.result.err;
    std::vector<std::string> err = lines(battle.result.err);
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "Exit ok .");
    // A bot that fails to load or to run reports itself here.
    EXPECT_EQ(battle.result.err.find("[Lua] Error"), std::string::npos) << battle.result.err;
    EXPECT_EQ(battle.result.err.find("lua runtime error"), std::string::npos) << battle.result.err;

    ASSERT_EQ(battle.fighters.size(), 8u) << "two teams of four in the actors file";
    int kills = 0, friendKills = 0, deaths = 0;
    for (const auto& [name, fighter] : battle.fighters) {
        ASSERT_GE(fighter.killed, 0) << name << " has no statistics line:\n" << battle.result.out;
        kills += fighter.kills;
        friendKills += fighter.friendKills;
        deaths += fighter.killed;
    }
    // Every death is a kill of a foe or a death by the own team.
    EXPECT_EQ(kills + friendKills, deaths) << battle.result.out;

    std::map<int, int> members;
    for (const auto& [name, fighter] : battle.fighters)
        ++members[fighter.team];
    std::vector<int> teams;
    for (const auto& [team, count] : members)
        teams.push_back(team);
    std::vector<int> reported = battle.teams;
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, teams) << battle.result.out;
}

struct ShippedMap {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const ShippedMap& map, std::ostream* out) {
    *out << map.name;
}

class ArenaDemo : public testing::TestWithParam<ShippedMap> {};

// Without respawns a fighter dies at most once, so a team's living fighters are those
// never killed. The last fighters of two teams can kill each other in one tick (a shell
// is still in flight when its shooter falls), which leaves no team standing.
// The battle's time runs on the wall clock, and a busy machine plays fewer ticks in it than 30
// a second: the limit is ten times what these battles take on an idle one.
TEST_P(ArenaDemo, EndsByElimination) {
    const double limit = 600;
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--time", std::to_string(static_cast<int>(limit))});
    Battle battle = play(args, limit + 120);
    expectCleanRun(battle);
    ASSERT_GT(battle.seconds, 0) << "no result.txt";
    EXPECT_LT(battle.seconds, limit) << "the battle ran to its time";

    int standing = 0;
    for (const auto& [team, living] : battle.living) {
        int neverKilled = 0;
        for (const auto& [name, fighter] : battle.fighters)
            neverKilled += fighter.team == team && fighter.killed == 0;
        EXPECT_EQ(living, neverKilled) << "team " << team << "\n" << battle.result.out;
        standing += living > 0;
    }
    EXPECT_LE(standing, 1) << battle.result.out;
}

INSTANTIATE_TEST_SUITE_P(
    ShippedMaps, ArenaDemo,
    testing::Values(ShippedMap{"random", {}},
                    ShippedMap{"pillars", {"--map.filename", "maps/pillars"}},
                    ShippedMap{"courtyard", {"--map.filename", "maps/courtyard"}}),
    [](const testing::TestParamInfo<ShippedMap>& info) { return std::string(info.param.name); });

// With respawns nobody stays dead: the battle runs to its time and every fighter counts.
TEST(Arena, RespawnsRunToTheEndWithEveryFighter) {
    Battle battle = play({"--respawns", "--time", "15"}, 300);
    expectCleanRun(battle);
    EXPECT_GE(battle.seconds, 15);
    std::map<int, int> members;
    for (const auto& [name, fighter] : battle.fighters)
        ++members[fighter.team];
    EXPECT_EQ(battle.living, members) << battle.result.out;
}

} // namespace
