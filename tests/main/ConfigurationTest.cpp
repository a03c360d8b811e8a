/*
 * Drives the Configuration singleton the way the entry point does: first the command line, then
 * the file that the config-file option names. It checks the defaults, the precedence of command
 * line over file over default, section prefixes, presence-only flags, and the rejection of bad
 * names, values and lines. Each case resets the configuration first, so no option carries over
 * from an earlier case. Rejections are checked through the exception's message, which must contain
 * the expected text.
 */
#include "main/Configuration.h"

#include "main/BoundedLines.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Fills the configuration as the entry point does: command line, then the file it names.
void configure(std::vector<std::string> args, const std::string& fileText = "",
               bool writeFile = true) {
    TempDirectory dir;
    std::string path = dir.path() + "/Fraymark.cfg";
    // With writeFile false, the path names a file that does not exist; the defaults test shows
    // this is accepted and leaves only the defaults.
    if (writeFile)
        dir.write("Fraymark.cfg", fileText);
    args.insert(args.begin(), "Fraymark");
    // config-file is appended after the test's own arguments, so each case still reads the file
    // written above.
    args.push_back("--config-file");
    args.push_back(path);
    // These pointers point into args and stay valid only while args is alive and unchanged.
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    Configuration& config = Configuration::getInstance();
    config.reset();
    config.addOptions(static_cast<int>(argv.size()), argv.data());
    // The file path is read back from the parsed command line, so the file that option picks is
    // the one loaded.
    config.addOptions(config.getString("config-file"));
}
} // namespace

TEST(Configuration, DefaultsWithoutOptionsOrFile) {
    configure({}, "", false);
    Configuration& c = Configuration::getInstance();
    EXPECT_EQ(c.getInt("height"), 600);
    EXPECT_EQ(c.getInt("width"), 800);
    EXPECT_EQ(c.getString("map.actors.file"), "actors.faf");
    EXPECT_EQ(c.getString("map.filename"), "random");
    EXPECT_EQ(c.getInt("time"), 300);
    EXPECT_EQ(c.getDouble("actor.speed"), 10.0);
    EXPECT_EQ(c.getInt("actor.maxHealth"), 100);
    EXPECT_EQ(c.getInt("actor.maxArmour"), 100);
    EXPECT_EQ(c.getInt("weapon.chaingun.ammo"), 50);
    EXPECT_EQ(c.getInt("weapon.railgun.ammo"), 3);
    EXPECT_EQ(c.getInt("weapon.rocket.ammo"), 5);
    EXPECT_EQ(c.getInt("weapon.shotgun.ammo"), 4);
    EXPECT_EQ(c.getInt("trigger.addHealth"), 25);
    EXPECT_FALSE(c.getBool("graphics.showHealthNumber"));
    EXPECT_TRUE(c.getBool("graphics.showHealthBar"));
    EXPECT_FALSE(c.isSet("respawns"));
    // An option with a default counts as set even when nobody gives it, while respawns, which has
    // no default, does not.
    EXPECT_TRUE(c.isSet("time")); // every option with a default is set
}

// time comes from the command line (40 over the file's 90), actor.speed and map.filename come from
// the file, and shotgun ammo keeps its default; -h and -w are the short forms of height and width.
TEST(Configuration, CommandLineWinsOverFileWinsOverDefault) {
    configure({"--time", "40", "-h", "300", "-w", "400"},
              "time = 90\nactor.speed = 12.5\n# a comment\nmap.filename = maps/arena\n");
    Configuration& c = Configuration::getInstance();
    EXPECT_EQ(c.getInt("time"), 40);
    EXPECT_EQ(c.getInt("height"), 300);
    EXPECT_EQ(c.getInt("width"), 400);
    EXPECT_EQ(c.getDouble("actor.speed"), 12.5);
    EXPECT_EQ(c.getString("map.filename"), "maps/arena");
    EXPECT_EQ(c.getInt("weapon.shotgun.ammo"), 4);
}

// A section header prefixes the keys that follow it, so ammo under [weapon.chaingun] becomes
// weapon.chaingun.ammo; showHealthNumber = -1 reads as true.
TEST(Configuration, SectionLinesPrefixTheKeys) {
    configure(
        {}, "[weapon.chaingun]\nammo = 7\n[graphics]\nshowHealthBar = 0\nshowHealthNumber = -1\n");
    Configuration& c = Configuration::getInstance();
    EXPECT_EQ(c.getInt("weapon.chaingun.ammo"), 7);
    EXPECT_FALSE(c.getBool("graphics.showHealthBar"));
    EXPECT_TRUE(c.getBool("graphics.showHealthNumber"));
}

// Any value, even 0 or an empty one, makes respawns count as set.
TEST(Configuration, RespawnsCountsByPresenceOnly) {
    const std::vector<std::string> fileLines = {"respawns = 1\n", "respawns = 0\n", "respawns =\n"};
    for (const std::string& line : fileLines) {
        configure({}, line);
        EXPECT_TRUE(Configuration::getInstance().isSet("respawns")) << line;
    }
    configure({"--respawns"});
    EXPECT_TRUE(Configuration::getInstance().isSet("respawns"));
}

TEST(Configuration, RejectsWhatTheTableDoesNotHoldAndValuesThatCannotBe) {
    struct Case {
        std::vector<std::string> args;
        std::string file;
        std::string named; // the message names the option (and says what is wrong)
    };
    // The cases include actor.speed given on the command line, a value given to respawns,
    // config-file given inside the file, a key repeated in the file, and a line with no equals
    // sign.
    const Case cases[] = {
        {{"--no-such-option"}, "", "no-such-option"},
        {{"--actor.speed", "5"}, "", "actor.speed"},
        {{"--respawns=1"}, "", "respawns"},
        {{"--time", "soon"}, "", "time"},
        {{}, "actor.sped = 5\n", "actor.sped"},
        {{}, "config-file = other.cfg\n", "config-file"},
        {{}, "time = 5\ntime = 6\n", "time"},
        {{}, "weapon.railgun.ammo = many\n", "weapon.railgun.ammo"},
        {{}, "just words\n", "just words"},
        // Numbers that are not finite and sizes no window can have, in the library's words.
        {{}, "actor.speed = nan\n", "the argument ('nan') for option 'actor.speed' is invalid"},
        {{}, "actor.speed = infinity\n", "the argument ('inf') for option 'actor.speed'"},
        {{"-w", "0"}, "", "the argument ('0') for option '--width' is out of range"},
        {{"-h", "16384"}, "", "option '--height' is out of range: a window height runs from 1"},
        {{}, "width = -3\n", "the argument ('-3') for option 'width' is out of range"},
        // The library's own message fills placeholders in a loop that never ends on these.
        {{"--x%canonical_option%"}, "", "unrecognised option '--x%canonical_option%'"},
        {{"--time", "%value%"}, "", "the argument ('%value%') for option '--time' is invalid"},
        {{}, "a%option%b = 1\n", "unrecognised option 'a%option%b'"},
        {{}, "time = 1%prefix%\n", "the argument ('1%prefix%') for option 'time' is invalid"},
    };
    // A case passes only by throwing; reaching ADD_FAILURE means the input was accepted.
    for (const Case& c : cases) {
        try {
            configure(c.args, c.file);
            ADD_FAILURE() << "accepted: " << c.named;
        } catch (const std::exception& e) {
            // The expected text is searched for as a substring, so the rest of the message may
            // change freely.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST(Configuration, WindowSizeBoundsAreSizesAWindowCanHave) {
    // 1 and 16383 are the accepted edges next to the rejected 0 and 16384.
    configure({"-w", "1", "-h", "16383"});
    EXPECT_EQ(Configuration::getInstance().getInt("width"), 1);
    EXPECT_EQ(Configuration::getInstance().getInt("height"), 16383);
}

// Inputs the fuzzer found, kept: each must be rejected with a message, and quickly.
TEST(Configuration, FuzzFindingsAreRejected) {
    // The macro and the literal concatenate into a single path string.
    const std::string dir = FRAYMARK_TEST_DATA "/fuzz/config";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const char* argv[] = {"Fraymark"};
        Configuration& config = Configuration::getInstance();
        config.reset();
        // Only the program name is given, so each fuzz file is the sole source of options and must
        // raise runtime_error.
        config.addOptions(1, argv);
        EXPECT_THROW(config.addOptions(entry.path().string()), std::runtime_error) << entry.path();
    }
}

TEST(Configuration, LineLongerThanTheBoundMakesTheFileMalformed) {
    const std::size_t longest = BoundedLines::kMaxLength;
    // The comment line is '#' plus longest − 1 characters, exactly longest in total, and is
    // accepted; width = 640 being read shows parsing went on past it.
    configure({}, "time=7\n#" + std::string(longest - 1, 'c') + "\nwidth=640\n");
    EXPECT_EQ(Configuration::getInstance().getInt("width"), 640);

    // What the option library would make of the line's start does not matter.
    for (const std::string& line :
         {"#" + std::string(longest, 'c'), "time=" + std::string(longest, '1'),
          std::string(longest + 1, '\0')}) {
        try {
            configure({}, "time=7\n\n" + line + "\nwidth=640\n");
            ADD_FAILURE() << "accepted a line of " << line.size() << " characters";
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_EQ(what.find("configuration file \""), 0u) << what;
            // The expected text hard-codes 1048576, so it matches only while kMaxLength has that
            // value.
            EXPECT_NE(what.find("Fraymark.cfg\": line 3 is longer than 1048576 characters"),
                      std::string::npos)
                << what;
        }
    }
}
