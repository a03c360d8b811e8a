/*
 * Loads the three shipped sprite resource files from the prepared run directory and checks that
 * every sprite set named by an actors file has all 32 names, each with frames. It then finds the
 * zoom at which each listed map fits the window, and requests every frame of every name at that
 * zoom. Finally it checks that the cache ends up holding exactly one entry per request, within a
 * memory bound. SetUp and TearDown reset the image cache and restore the working directory, so no
 * cached frame or directory change leaks into other tests.
 */
#include "graphics/ImagesManager.h"
#include "graphics/ResourceInfo.h"
#include "graphics/TestWindow.h"
#include "graphics/UserInterface.h"
#include "main/Configuration.h"
#include "main/GameFactory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
/// Works in the run directory the build prepared, as the program does.
class ShippedSprites : public testing::Test {
protected:
    void SetUp() override {
        before = std::filesystem::current_path();
        // Relative paths such as images/skel.txt and the .faf scan below resolve against this
        // directory.
        std::filesystem::current_path(FRAYMARK_RUN_DIR);
        testWindow();
        // Empties the cache so that the cached-count check at the end counts only the frames this
        // test requests.
        ImagesManager::getInstance().reset();
    }
    void TearDown() override {
        ImagesManager::getInstance().reset();
        // Drops the game that fittedZoom left behind.
        GameFactory::getInstance().createEmptyGame();
        std::filesystem::current_path(before);
    }

    /// The zoom at which the map, with no actors, fits the default window.
    static double fittedZoom(const std::string& map) {
        // The argument count 5 passed below must match this array; /dev/null as the actors file
        // yields a map with no actors.
        const char* argv[] = {"Fraymark", "--map.filename", map.c_str(), "--map.actors.file",
                              "/dev/null"};
        Configuration::getInstance().reset();
        Configuration::getInstance().addOptions(5, argv);
        // An empty name means no file, so the file-only options take their defaults.
        Configuration::getInstance().addOptions(std::string());
        UserInterface ui(&testWindow());
        GameFactory::getInstance().createGame(&ui);
        // The zoom is read from the shared window after createGame has set its view for the map.
        return testWindow().getZoomFactor();
    }

    std::filesystem::path before;
};

// Every code is combined with every postfix, giving 4 × 8 = 32 names per set; for example, set
// skel, code dying and postfix sw give "skeldying.sw".
const char* const kCodes[] = {"stopped", "dying", "reload", "shooting"};
const char* const kPostfixes[] = {"n", "nw", "w", "sw", "s", "se", "e", "ne"};
} // namespace

TEST_F(ShippedSprites, EveryFrameLoadsAtTheFittedZoomWithoutEviction) {
    ImagesManager& images = ImagesManager::getInstance();
    testing::internal::CaptureStderr();
    for (const char* file : {"images/skel.txt", "images/staff.txt", "images/other.txt"})
        images.loadResourceFile(file);
    // Any text on stderr while loading counts as a parse failure.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ""); // no parse failure

    // Every set the shipped actors files name has all 32 sprite names.
    std::set<std::string> sets;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().extension() != ".faf")
            continue;
        std::ifstream actors(entry.path());
        std::string record;
        while (std::getline(actors, record)) {
            std::istringstream fields(record);
            // The sixth whitespace-separated field names the sprite set; a record with fewer
            // fields leaves field[5] empty and is skipped.
            std::string field[6];
            for (std::string& f : field)
                fields >> f;
            if (!field[5].empty())
                sets.insert(field[5]);
        }
    }
    EXPECT_EQ(sets, (std::set<std::string>{"other", "skel", "staff"}));
    std::vector<std::string> names;
    for (const std::string& set : sets)
        for (const char* code : kCodes)
            for (const char* postfix : kPostfixes) {
                std::string name = set + code + "." + postfix;
                const ResourceInfo* info = images.getResourceInfo(name);
                EXPECT_NE(info, nullptr) << name;
                // The null guard keeps this check from dereferencing a missing entry, because the
                // EXPECT_NE above does not stop the test.
                EXPECT_TRUE(info == nullptr || info->getFrames() > 0) << name;
                if (info != nullptr)
                    names.push_back(name);
            }

    std::set<double> zooms;
    for (const char* map : {"random", "maps/courtyard", "maps/pillars"})
        zooms.insert(fittedZoom(map));
    // All three maps fit at zoom 2.0, so the set holds that single value.
    EXPECT_EQ(zooms, std::set<double>{2.0});

    std::size_t requested = 0;
    testing::internal::CaptureStdout();
    for (double zoom : zooms) {
        // At the fitted zoom of 2.0 this scales both axes by 0.5.
        Vector4d scale(0.25 * zoom, 0.25 * zoom, 0, 0);
        for (const std::string& name : names) {
            int frames = images.getResourceInfo(name)->getFrames();
            for (int frame = 0; frame < frames; ++frame, ++requested) {
                const SDL_Surface* surface = images.getSurface(name, scale, frame);
                ASSERT_NE(surface, nullptr) << name << " " << frame;
                // The corners are background: keyed, so nothing of the frame's box shows.
                Uint16 corner = *static_cast<const Uint16*>(surface->pixels);
                EXPECT_EQ(corner, surface->format->colorkey) << name << " " << frame;
            }
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // no load failure
    // All of them fit at once, so a battle at the fitted zoom never evicts.
    EXPECT_EQ(images.getCachedCount(), requested);
    // The bound is 10 MiB (10 × 1024 × 1024 bytes).
    EXPECT_LE(images.getMemory(), 10485760u);
    RecordProperty("cachedFrames", static_cast<int>(requested));
    RecordProperty("cachedBytes", static_cast<int>(images.getMemory()));
}
