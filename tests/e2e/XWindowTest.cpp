// The real program in a real X window on a virtual X server, photographed while it runs.

#include "support/e2e/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
struct Rgb {
    int r, g, b;
};

/// An image read from a binary PPM file (what ImageMagick's convert writes).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> data;

    explicit Picture(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::string magic;
        int maxValue = 0;
        file >> magic >> width >> height >> maxValue;
        file.get();
        if (magic != "P6" || maxValue != 255 || width <= 0 || height <= 0)
            return;
        data.resize(static_cast<std::size_t>(width) * height * 3);
        file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!file)
            data.clear();
    }

    Rgb at(int x, int y) const {
        const unsigned char* p = &data[(static_cast<std::size_t>(y) * width + x) * 3];
        return Rgb{p[0], p[1], p[2]};
    }
    /// Within a few levels of a colour: the window's 16-bit pixels lose the low bits.
    bool is(int x, int y, Rgb c) const {
        Rgb p = at(x, y);
        return std::abs(p.r - c.r) <= 8 && std::abs(p.g - c.g) <= 8 && std::abs(p.b - c.b) <= 8;
    }
    int count(int x0, int y0, int x1, int y1, Rgb c) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += is(x, y, c);
        return n;
    }
};

/// A binary PPM image of one colour with a one-pixel border of the transparent magenta.
std::string ppm(int width, int height, Rgb c) {
    std::ostringstream image;
    image << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            Rgb p = border ? Rgb{255, 0, 255} : c;
            image << static_cast<char>(p.r) << static_cast<char>(p.g) << static_cast<char>(p.b);
        }
    return image.str();
}

const Rgb kFacing{0, 0, 255};    // the sprite for "e"
const Rgb kOther{200, 200, 0};   // every other facing
const Rgb kGreen{0, 255, 0};     // a full health bar
const Rgb kWhite{255, 255, 255}; // a health pack, the status lines
const Rgb kRed{255, 0, 0};       // the time left
const Rgb kMap{170, 170, 170};
} // namespace

TEST(XWindow, ScreenshotShowsSpritesBarsPacksAndTheHeadUpDisplay) {
    RunDirectory dir;
    std::filesystem::create_directories(dir.path() + "/fonts");
    std::filesystem::copy_file(std::string(FRAYMARK_RUN_DIR) + "/fonts/Vera.ttf",
                               dir.path() + "/fonts/Vera.ttf");
    // 200 by 150 units: 4 pixels a unit fill the 800 by 600 window. A wall, a health pack.
    dir.write("arena", "1\nnode 0 x 10 y 10\n0\n200 150\n"
                       "0 20 20 80 20 1 1\n"
                       "4 0 150 40 0 0 1\n");
    dir.write("actors.faf", "Probe sc:bots/probe.lua 1 100 75 probe\n"
                            "Viewer ms 2 40 120 viewer\n");
    // The probe turns east and waits there. Facing east in a frame that was shown (its
    // decisions come after the frame), it says it is ready for the photograph.
    dir.write("bots/probe.lua", "function probeonStart(agent, knowledge, time) end\n"
                                "function probewhatTo(agent, knowledge, time)\n"
                                "  agent:rotate(Vector4d(1, 0, 0, 0))\n"
                                "  if not said and knowledge:getDirection():value(0) > 0.99 then\n"
                                "    io.open('ready', 'w'):close()\n"
                                "    said = true\n"
                                "  end\n"
                                "end\n");
    // Its sprites: blue for the facing east, yellow for every other one.
    std::string lines;
    for (const char* facing : {"n", "nw", "w", "sw", "s", "se", "e", "ne"}) {
        std::string name = std::string("probe_") + facing;
        dir.write("images/" + name + ".ppm",
                  ppm(20, 24, std::string(facing) == "e" ? kFacing : kOther));
        lines +=
            std::string("probestopped.") + facing + " \"images/" + name + "\" ppm -1 T 255 0 255\n";
    }
    dir.write("images/skel.txt", lines);

    const std::string shot = dir.path() + "/shot.png";
    // The photograph a second after the probe is ready, however slowly a busy machine started
    // the program; the battle's seven seconds leave it ample time. Under the sanitizers: the
    // X11 client library's own leaks are not the program's.
    std::string command = std::string("LSAN_OPTIONS=suppressions=") + FRAYMARK_TEST_DATA +
                          "/x11-leaks.supp READY_FILE=ready FRAYMARK=" + FRAYMARK_PROGRAM + " " +
                          FRAYMARK_SCRIPTS + "/screenshot.sh " + dir.path() + " " + shot +
                          " 1 --map.filename arena --time 7 > " + dir.path() + "/log 2>&1";
    int status = std::system(command.c_str());
    std::string log = dir.read("log");
    ASSERT_EQ(status, 0) << log;
    EXPECT_NE(log.find("Exit ok ."), std::string::npos) << log;
    EXPECT_NE(log.find("Could not load resource with given name: viewerstopped."),
              std::string::npos)
        << log;

    // Kept for a look when the test fails: a copy next to the test's build files.
    std::filesystem::copy_file(shot, "xwindow-shot.png",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(std::system(("convert " + shot + " " + dir.path() + "/shot.ppm").c_str()), 0);
    Picture picture(dir.path() + "/shot.ppm");
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);

    // The probe at (100, 75), window (400, 300): the image of its facing, 20 by 24 pixels
    // from (390, 283), partly under its red label from (400, 300); no other facing's image.
    EXPECT_TRUE(picture.is(395, 290, kFacing));
    EXPECT_GT(picture.count(391, 284, 400, 300, kFacing), 9 * 16 - 4);
    EXPECT_EQ(picture.count(0, 0, 800, 600, kOther), 0);
    // Its full health bar, (95..105, 58..60) in units.
    EXPECT_GT(picture.count(380, 232, 420, 240, kGreen), 30 * 6);
    EXPECT_TRUE(picture.is(400, 236, kGreen));
    // The mouse-steered fighter at (40, 120) has no sprites: bar and body box only.
    EXPECT_TRUE(picture.is(160, 480, Rgb{221, 221, 221}));
    EXPECT_TRUE(picture.is(160, 416, kGreen));
    // The health pack at (150, 40): its box and its ring (radius 21 pixels).
    EXPECT_TRUE(picture.is(600, 160, kWhite));
    EXPECT_TRUE(picture.is(621, 160, kWhite));
    EXPECT_TRUE(picture.is(614, 160, kMap));
    // The wall from (20, 20) to (80, 20) on the grey map.
    EXPECT_TRUE(picture.is(200, 80, Rgb{0, 0, 0}));
    EXPECT_TRUE(picture.is(200, 90, kMap));
    // The head-up display: the viewer's status line and weapon line in white, the probe it
    // sees labelled in red, the time left in red at (350, 0).
    EXPECT_GT(picture.count(1, 0, 340, 14, kWhite), 100);
    EXPECT_GT(picture.count(1, 587, 500, 600, kWhite), 100);
    EXPECT_GT(picture.count(400, 300, 500, 326, kRed), 40);
    EXPECT_GT(picture.count(350, 0, 450, 14, kRed), 15);
}
