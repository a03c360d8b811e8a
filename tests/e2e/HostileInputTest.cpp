#include "main/EndBounds.h"
#include "support/e2e/ProgramRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
// No waypoints, no arcs, a 100 x 100 map without objects.
const char* kEmptyMap = "0\n0\n100 100\n";
// Two teams that never meet: the battle lasts its whole time.
const char* kTwoIdleTeams = "A ms 1 10 10 skel\nB ms 2 90 90 skel\n";

/// Makes a named pipe in the run directory and a child process that writes `text` into it once
/// a reader opens it; the child gives up after a minute.
pid_t feedPipe(const RunDirectory& run, const std::string& name, const std::string& text) {
    std::string path = run.path() + "/" + name;
    if (mkfifo(path.c_str(), 0600) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0) {
        alarm(60);
        int fd = open(path.c_str(), O_WRONLY);
        for (std::size_t done = 0; fd >= 0 && done < text.size();) {
            ssize_t n = write(fd, text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    return pid;
}
} // namespace

// The signal goes once team 1's script has written "ready" at its first decision, so that the
// battle runs however slowly a busy machine started it. A loop that did not stop would play
// the battle's 60 s and be killed at the run's limit, half of that.
TEST(HostileInput, ASignalStopsTheBattleWithoutResults) {
    struct Case {
        int signalNumber;
        std::string script; // run by team 1's actor once it has written "ready"
        std::string line;
    };
    const Case cases[] = {
        {SIGINT, "", "Fraymark: stopped by SIGINT; no results written"},
        {SIGTERM, "", "Fraymark: stopped by SIGTERM; no results written"},
        // A script that never returns keeps the loop from looking: the grace time ends it.
        {SIGTERM, "while true do end\n", "Fraymark: stopped by a signal; no results written"},
    };
    for (const Case& c : cases) {
        RunDirectory run;
        run.write("random", kEmptyMap);
        run.write("bots/ready.lua", "function readyonStart() end\n"
                                    "function readywhatTo()\n"
                                    "  if not written then\n"
                                    "    io.open('ready', 'w'):close()\n"
                                    "    written = true\n"
                                    "  end\n" +
                                        c.script + "end\n");
        run.write("actors.faf", "A sc:bots/ready.lua 1 10 10 skel\nB ms 2 90 90 skel\n");
        ProgramResult result =
            runProgram(run.path(), {"--time", "60"}, 30, c.signalNumber, 0, "ready");

        SCOPED_TRACE(c.line);
        EXPECT_EQ(result.status, 128 + c.signalNumber) << result.err;
        std::vector<std::string> err = lines(result.err);
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.back(), c.line);
        EXPECT_EQ(result.err.find("Exit ok"), std::string::npos);
        EXPECT_EQ(result.out.find("RESULT"), std::string::npos);
        EXPECT_FALSE(run.exists("result.txt"));
    }
}

TEST(HostileInput, OsExitEndsWithItsStatusAndClosesTheStateOnce) {
    struct Case {
        std::string call;
        int status;
    };
    const Case cases[] = {
        {"os.exit(3, true)", 3},
        {"os.exit(false, true)", 1},
        {"os.exit(true)", 0},
        {"os.exit()", 0},
    };
    for (const Case& c : cases) {
        RunDirectory run;
        run.write("random", kEmptyMap);
        run.write("bots/quit.lua",
                  "setmetatable({}, {__gc = function() io.stderr:write('closed\\n') end})\n"
                  "function quitonStart() end\n"
                  "function quitwhatTo() " +
                      c.call + " end\n");
        run.write("actors.faf", "A sc:bots/quit.lua 1 10 10 skel\nB ms 2 90 90 skel\n");
        ProgramResult result = runProgram(run.path(), {"--time", "60"}, 30);

        SCOPED_TRACE(c.call);
        EXPECT_EQ(result.status, c.status) << result.err;
        // The team's state is closed exactly once, when the program exits.
        std::vector<std::string> err = lines(result.err);
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.back(), "closed");
        EXPECT_EQ(result.err.find("closed"), result.err.rfind("closed"));
        EXPECT_FALSE(run.exists("result.txt"));
    }
}

// os.exit ends the program with its status wherever a bot calls it: in the main chunk, in a
// callback (it unwinds the call first, so the close finalizes what the call's frames held, and a
// pcall around it only delays the end) and in a finalizer at the close of a finished battle,
// whose results stay.
TEST(HostileInput, OsExitKeepsItsStatusWhereverABotCallsIt) {
    struct Case {
        std::string what;
        std::string bot; // before the callbacks
        std::string decision;
        int status;
        std::string written; // a line the bot writes
        bool results;
    };
    const Case cases[] = {
        {"the main chunk", "os.exit(3)\n", "agent:wait()", 3, "", false},
        {"a callback whose frames hold a finalizer",
         "local setmetatable, io, Vector4d = setmetatable, io, Vector4d\n"
         "local function held() return setmetatable({}, {__gc = function()\n"
         "  setmetatable({}, {__gc = function()\n"
         "    io.stderr:write('held ', Vector4d(1, 0, 0, 0):value(0), '\\n') end}) end}) end\n",
         "local kept = held() os.exit(2)", 2, "held 1", false},
        {"a pcall around it", "", "pcall(os.exit, 4) io.stderr:write('caught\\n') agent:wait()", 4,
         "caught", false},
        {"a finalizer at the close",
         "keep = setmetatable({}, {__gc = function() os.exit(6) end})\n", "agent:wait()", 6,
         "Exit ok .", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunDirectory run;
        run.write("random", kEmptyMap);
        run.write("bots/quit.lua", c.bot +
                                       "function quitonStart() end\n"
                                       "function quitwhatTo(agent) " +
                                       c.decision + " end\n");
        run.write("actors.faf", "A sc:bots/quit.lua 1 10 10 skel\nB ms 2 90 90 skel\n");
        ProgramResult result = runProgram(run.path(), {"--time", "1"}, 30);

        EXPECT_EQ(result.status, c.status) << result.err;
        std::vector<std::string> err = lines(result.err);
        if (!c.written.empty()) {
            EXPECT_NE(std::find(err.begin(), err.end(), c.written), err.end()) << result.err;
        }
        EXPECT_EQ(run.exists("result.txt"), c.results);
        EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
    }
}

// A directory cannot be read; a file without end (a device, a pipe fed for ever) is one endless
// token or line, which the bound on either ends at once, with little memory, as a malformed file.
TEST(HostileInput, DirectoriesAndEndlessFilesAreRefused) {
    struct Case {
        std::string option;
        std::string file;
        std::string line;
    };
    const Case cases[] = {
        {"--config-file", "settings",
         "Fraymark: configuration file \"settings\": cannot be read: Is a directory"},
        {"--map.actors.file", "settings",
         "Fraymark: actors file \"settings\": cannot be read: Is a directory"},
        {"--map.filename", "/dev/zero",
         "Fraymark: map file \"/dev/zero\": line 1: a token is longer than 1048576 characters"},
        {"--map.actors.file", "/dev/zero",
         "Fraymark: actors file \"/dev/zero\": line 1: a token is longer than 1048576 "
         "characters"},
        {"--config-file", "/dev/zero",
         "Fraymark: configuration file \"/dev/zero\": line 1 is longer than 1048576 characters"},
    };
    for (const Case& c : cases) {
        RunDirectory run;
        run.write("random", kEmptyMap);
        run.write("actors.faf", kTwoIdleTeams);
        run.write("settings/inside", "");
        ProgramResult result = runProgram(run.path(), {c.option, c.file}, 30);

        SCOPED_TRACE(c.option + " " + c.file);
        EXPECT_EQ(result.status, 1) << result.err.substr(0, 500);
        // The front end may complain first (no font here); the file's line ends the run.
        std::vector<std::string> err = lines(result.err);
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.back(), c.line);
        EXPECT_EQ(result.out.find("RESULT"), std::string::npos);
        EXPECT_FALSE(run.exists("result.txt"));
        // Well under a second when idle; the bounds leave room for a loaded machine and the
        // sanitizer build, and catch a reader that goes on reading.
        EXPECT_LT(result.wallSeconds, 20);
        EXPECT_LT(result.peakMegabytes, 1000);
    }
}

TEST(HostileInput, NumbersThatAreNotFiniteMakeTheFileMalformed) {
    struct Case {
        std::string map;
        std::string actors;
        std::string line; // the last line on standard error
        int status;
    };
    const Case cases[] = {
        {"0\n0\n100 100\n0 0 0 1e999 0 0 0\n", "",
         "Fraymark: map file \"bad.map\": line 4: wall record: expected x2 (a number), found "
         "\"1e999\"",
         1},
        {"0\n0\n100 100\n5 0 nan 10 0 0\n", "",
         "Fraymark: map file \"bad.map\": line 4: spawn point record: expected x (a number), "
         "found \"nan\"",
         1},
        {"1\nn 0 x inf y 0\n0\n100 100\n", "",
         "Fraymark: map file \"bad.map\": line 2: node record 0: expected x (a number), found "
         "\"inf\"",
         1},
        // The actors file stops at the record; the battle goes on without it.
        {kEmptyMap, "A ms 1 -1e999 10 skel\n",
         "actors file \"actors.faf\": line 1: actor \"A\": expected x (a number), found "
         "\"-1e999\"; no more actors are read",
         0},
    };
    for (const Case& c : cases) {
        RunDirectory run;
        run.write("bad.map", c.map);
        run.write("actors.faf", c.actors);
        ProgramResult result = runProgram(run.path(), {"--map.filename", "bad.map"});

        SCOPED_TRACE(c.line);
        EXPECT_EQ(result.status, c.status);
        // The front end may complain first (no font here).
        std::vector<std::string> err = lines(result.err);
        ASSERT_FALSE(err.empty());
        if (c.status == 0)
            EXPECT_NE(std::find(err.begin(), err.end(), c.line), err.end()) << result.err;
        else
            EXPECT_EQ(err.back(), c.line);
    }
}

TEST(HostileInput, ScriptVectorsThatAreNotFiniteRaiseLuaErrors) {
    RunDirectory run;
    run.write("random", kEmptyMap);
    // Every operation that takes a point or a direction, each given a NaN or an infinity.
    run.write("bots/nan.lua",
              "function nanonStart() end\n"
              "function nanwhatTo(agent)\n"
              "  local bad = {Vector4d(0/0, 0, 0, 0), Vector4d(0, 1/0, 0, 0)}\n"
              "  local info = ActorInfo()\n"
              "  info:setPosition(Vector4d(0, 0, 0, -1/0))\n"
              "  local calls = {\n"
              "    function(v) agent:moveTo(v) end, function(v) agent:moveDirection(v) end,\n"
              "    function(v) agent:rotate(v) end, function(v) agent:shootAtPoint(v) end,\n"
              "    function(v) agent:shootAt(info) end}\n"
              "  for _, call in ipairs(calls) do\n"
              "    for _, v in ipairs(bad) do\n"
              "      local ok, err = pcall(call, v)\n"
              "      io.stderr:write(ok and 'accepted' or tostring(err), '\\n')\n"
              "    end\n"
              "  end\n"
              "  os.exit(0)\n"
              "end\n");
    run.write("actors.faf", "A sc:bots/nan.lua 1 10 10 skel\nB ms 2 90 90 skel\n");
    ProgramResult result = runProgram(run.path(), {"--time", "60"}, 30);

    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> err = lines(result.err);
    std::vector<std::string> verdicts;
    for (const std::string& line : err)
        if (line.find("LuaAgent:") != std::string::npos || line == "accepted")
            verdicts.push_back(line);
    const char* const operations[] = {"moveTo", "moveDirection", "rotate", "shootAtPoint",
                                      "shootAt"};
    ASSERT_EQ(verdicts.size(), 10u) << result.err;
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        std::string expected = std::string("LuaAgent:") + operations[i / 2] + ": the vector (";
        EXPECT_NE(verdicts[i].find(expected), std::string::npos) << verdicts[i];
        EXPECT_NE(verdicts[i].find(") is not finite"), std::string::npos) << verdicts[i];
    }
}

// Files that are no regular files still read as files when their content is sane.
TEST(HostileInput, NamedPipesAreReadAsFiles) {
    RunDirectory run;
    // The configuration names the other two pipes: each must have been read for the battle.
    pid_t writers[] = {
        feedPipe(run, "pipe.cfg", "map.filename=pipe.map\nmap.actors.file=pipe.faf\ntime=1\n"),
        feedPipe(run, "pipe.map", kEmptyMap),
        feedPipe(run, "pipe.faf", kTwoIdleTeams),
    };
    ProgramResult result = runProgram(run.path(), {"--config-file", "pipe.cfg"}, 60);
    for (pid_t writer : writers) {
        ASSERT_GT(writer, 0);
        kill(writer, SIGKILL); // one left waiting for a reader
        waitpid(writer, nullptr, 0);
    }

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("A Kills: 0"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("B Kills: 0"), std::string::npos) << result.out;
    EXPECT_TRUE(run.exists("result.txt"));
}

// Each hostile bot fights a sample bot for a short battle, which must reach its result. The
// sanitizer build runs the same battles: no report may end them.
TEST(HostileInput, BotsThatRaiseOutsideTheirCallbacksOrOutliveTheBattleCannotEndIt) {
    struct Case {
        std::string bot;
        int scripts;               // fighters of team 1 that run it
        bool callbacksFail;        // "lua runtime error" is reported
        std::string loadError;     // a line that loading the script reports, if any
        bool healthAtExit = false; // its finalizer writes the fighter's health last
    };
    // The bots write lines that start with their name only when something went wrong.
    const Case cases[] = {
        // The lookup of the missing start callback raises through a strict _G.
        {"strict", 1, true, ""},
        // Finalizers raise inside the callbacks and whenever the collector runs them.
        {"gcboom", 1, true, ""},
        // Finalizers left by the main chunk raise while the engine loads the next script or
        // passes a callback its arguments.
        {"gcload", 3, true,
         "[Lua] Error 1: error in __gc metamethod (bots/gcload.lua:7: boom) - during execution "
         "of script: bots/gcload.lua"},
        // A finalizer uses the fighter's knowledge and agent when the state closes at the exit.
        {"gcuaf", 1, false, "", true},
        // Constructors called on anything but an instance being built; a thousand vectors a
        // tick whose finalizer raises.
        {"builders", 1, false, ""},
    };
    RunDirectory run(true);
    for (const Case& c : cases) {
        std::filesystem::copy_file(std::string(FRAYMARK_TEST_DATA) + "/lua/hostile/" + c.bot +
                                       ".lua",
                                   run.path() + "/bots/" + c.bot + ".lua",
                                   std::filesystem::copy_options::overwrite_existing);
        std::string actors;
        for (int i = 0; i < c.scripts; ++i)
            actors += "H" + std::to_string(i) + " sc:bots/" + c.bot + ".lua 1 30 " +
                      std::to_string(105 + 30 * i) + " skel\n";
        run.write("hostile.faf", actors + "E sc:bots/hunter.lua 2 370 195 staff\n");
        run.write("result.txt", "");
        ProgramResult result =
            runProgram(run.path(), {"--map.actors.file", "hostile.faf", "--time", "2"}, 60);

        SCOPED_TRACE(c.bot);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err.find("PANIC"), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find(c.bot + ": "), std::string::npos) << result.err;
        std::vector<std::string> err = lines(result.err);
        EXPECT_NE(std::find(err.begin(), err.end(), "Exit ok ."), err.end()) << result.err;
        EXPECT_EQ(std::find(err.begin(), err.end(), "lua runtime error") != err.end(),
                  c.callbacksFail)
            << result.err;
        if (!c.loadError.empty()) {
            EXPECT_NE(std::find(err.begin(), err.end(), c.loadError), err.end()) << result.err;
        }
        if (c.healthAtExit) {
            EXPECT_TRUE(!err.empty() &&
                        err.back().find_first_not_of("-0123456789") == std::string::npos)
                << result.err;
        }
        std::vector<std::string> results = lines(run.read("result.txt"));
        EXPECT_TRUE(results.size() == 2 && results[1].compare(0, 8, "RESULT: ") == 0)
            << run.read("result.txt");
    }
}

// A battle stopped by a signal closes the states the same way: the finalizer still finds its
// fighter. The signal goes once the finalizer is set and the fighter has decided once.
TEST(HostileInput, AFinalizerAtTheExitOfAStoppedBattleFindsItsFighter) {
    RunDirectory run(true);
    std::filesystem::copy_file(std::string(FRAYMARK_TEST_DATA) + "/lua/hostile/gcuaf.lua",
                               run.path() + "/bots/gcuaf.lua");
    run.write("bots/gcready.lua", "dofile('bots/gcuaf.lua')\n"
                                  "gcreadyonStart = gcuafonStart\n"
                                  "function gcreadywhatTo()\n"
                                  "  if not written then\n"
                                  "    io.open('ready', 'w'):close()\n"
                                  "    written = true\n"
                                  "  end\n"
                                  "end\n");
    run.write("hostile.faf", "H sc:bots/gcready.lua 1 30 105 skel\n"
                             "E sc:bots/hunter.lua 2 370 195 staff\n");
    ProgramResult result = runProgram(
        run.path(), {"--map.actors.file", "hostile.faf", "--time", "60"}, 30, SIGTERM, 0, "ready");

    EXPECT_EQ(result.status, 128 + SIGTERM) << result.err;
    EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
    std::vector<std::string> err = lines(result.err);
    ASSERT_GE(err.size(), 2u) << result.err;
    EXPECT_EQ(err[err.size() - 2], "Fraymark: stopped by SIGTERM; no results written");
    EXPECT_EQ(err.back().find_first_not_of("-0123456789"), std::string::npos) << result.err;
    EXPECT_FALSE(err.back().empty());
}

// The end of a battle keeps one bound whatever the finalizers do, on every way out. At the
// normal end team 1's finalizer renews itself and raises: its part of the states' bound ends its
// state's close. Team 2's never returns: the process's bound ends the program, with status 0 and
// the results whole. The same finalizer cannot hold an os.exit, whose status the program keeps,
// nor the exit after an error once the scripts ran (a map too small to draw). The runs go side
// by side: each waits for the bound.
TEST(HostileInput, TheEndOfABattleKeepsOneBound) {
    struct Case {
        std::string what;
        std::string exitCall; // in team 2's whatTo
        std::vector<std::string> args;
        int status;
        std::string cause;
        std::vector<std::string> before; // how the lines before the bound's begin
        bool results;
    };
    const std::vector<std::string> battle = {"--map.actors.file", "hostile.faf", "--time", "1"};
    std::vector<std::string> tiny = battle;
    tiny.insert(tiny.end(), {"--map.filename", "tiny"});
    const std::string cut = "[Lua] A team's finalizers still ran after ";
    const Case cases[] = {
        {"the normal end", "", battle, 0, "the results", {"Exit ok .", cut}, true},
        {"os.exit", "os.exit(5)", battle, 5, "os.exit(5)", {cut}, false},
        {"an error after the scripts ran",
         "",
         tiny,
         1,
         "the error",
         {"Fraymark: map file \"tiny\": the map size ", cut},
         false},
    };
    std::vector<std::unique_ptr<RunDirectory>> runs;
    std::vector<std::future<ProgramResult>> results;
    for (const Case& c : cases) {
        runs.emplace_back(new RunDirectory(true));
        RunDirectory& run = *runs.back();
        run.write("tiny", "0\n0\n1e-320 1e-320\n");
        run.write("bots/renewing.lua",
                  "local setmetatable, error = setmetatable, error\n"
                  "local mt = {}\n"
                  "mt.__gc = function() setmetatable({}, mt); error('again') end\n"
                  "setmetatable({}, mt)\n"
                  "function renewingonStart() end\n"
                  "function renewingwhatTo(agent) agent:wait() end\n");
        run.write("bots/endless.lua",
                  "keep = setmetatable({}, {__gc = function() while true do end end})\n"
                  "function endlessonStart() end\n"
                  "function endlesswhatTo(agent) agent:wait() " +
                      c.exitCall + " end\n");
        run.write("hostile.faf", "H sc:bots/renewing.lua 1 30 105 skel\n"
                                 "E sc:bots/endless.lua 2 370 195 staff\n");
        results.push_back(std::async(std::launch::async, runProgram, run.path(), c.args, 90, 0, 0,
                                     std::string()));
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        ProgramResult result = results[i].get();
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
        std::vector<std::string> err = lines(result.err);
        ASSERT_GT(err.size(), c.before.size()) << result.err;
        std::ostringstream line;
        line << "[Lua] Finalizers still ran " << EndBounds::kProcess.count() / 1000.0 << " s after "
             << c.cause << "; the program ends without the rest of them";
        EXPECT_EQ(err.back(), line.str());
        for (std::size_t k = 0; k < c.before.size(); ++k) {
            const std::string& seen = err[err.size() - 1 - c.before.size() + k];
            EXPECT_EQ(seen.rfind(c.before[k], 0), 0u) << seen;
        }
        // Battle, start-up and the bound, with room for a loaded machine; not the run's limit.
        EXPECT_LT(result.wallSeconds,
                  std::chrono::duration<double>(EndBounds::kProcess).count() + 20);
        if (!c.results) {
            EXPECT_FALSE(runs[i]->exists("result.txt"));
            continue;
        }
        std::vector<std::string> written = lines(runs[i]->read("result.txt"));
        ASSERT_EQ(written.size(), 2u);
        EXPECT_NE(result.out.find(written[1]), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("E Kills: "), std::string::npos) << result.out;
    }
}

// A signal while the states close comes after the results: the line says they were written, and
// they stay, whether the close then ends by itself within the grace time or never does. The
// finalizer says "ready" when it starts.
TEST(HostileInput, ASignalWhileTheStatesCloseKeepsTheResults) {
    struct Case {
        std::string what;
        std::string finalizer; // after it said "ready"
    };
    const Case cases[] = {
        {"a finalizer that never returns", "while true do end\n"},
        {"a finalizer that returns within the grace time",
         "local t = os.clock() while os.clock() - t < 0.5 do end\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunDirectory run(true);
        run.write("bots/closing.lua", "keep = setmetatable({}, {__gc = function()\n"
                                      "  io.open('ready', 'w'):close()\n" +
                                          c.finalizer +
                                          "end})\n"
                                          "function closingonStart() end\n"
                                          "function closingwhatTo(agent) agent:wait() end\n");
        run.write("hostile.faf", "H sc:bots/closing.lua 1 30 105 skel\n"
                                 "E sc:bots/hunter.lua 2 370 195 staff\n");
        ProgramResult result =
            runProgram(run.path(), {"--map.actors.file", "hostile.faf", "--time", "1"}, 60, SIGINT,
                       0, "ready");

        EXPECT_EQ(result.status, 128 + SIGINT) << result.err;
        std::vector<std::string> err = lines(result.err);
        ASSERT_GE(err.size(), 2u) << result.err;
        EXPECT_EQ(err[err.size() - 2], "Exit ok .");
        EXPECT_EQ(err.back(), "Fraymark: stopped by a signal after the results were written");
        std::vector<std::string> results = lines(run.read("result.txt"));
        ASSERT_EQ(results.size(), 2u);
        EXPECT_EQ(results[0].rfind("TIME: ", 0), 0u);
        EXPECT_EQ(results[1].rfind("RESULT: ", 0), 0u);
        EXPECT_NE(result.out.find(results[1]), std::string::npos) << result.out;
    }
}
