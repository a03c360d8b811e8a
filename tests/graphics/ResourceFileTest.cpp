/*
 * Drives the images registry's description-file reader through temporary files and checks what it
 * registers and what it writes to standard error. Each test resets the registry singleton so that
 * handles start again at 0. It then writes text with the fixture's load helper and queries names,
 * handles and the stored ResourceInfo fields. The cases pin down which lines are accepted, how
 * out-of-range numbers are cut or refused, where reading stops, and that the first definition of a
 * name wins across files.
 */
#include "graphics/ImagesManager.h"
#include "graphics/ResourceInfo.h"
#include "main/BoundedLines.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>

// The reader and the registry need no video system.
namespace {
class ResourceFile : public testing::Test {
protected:
    // The registry is a process-wide singleton, so resetting it on both sides keeps names and
    // handles from leaking between tests.
    void SetUp() override { ImagesManager::getInstance().reset(); }
    void TearDown() override { ImagesManager::getInstance().reset(); }

    /// Reads `text` as a description file through the real reader; returns its standard error.
    std::string load(const std::string& text, const std::string& name = "res.txt") {
        dir.write(name, text);
        // Standard error is captured only around the reader call, so the returned text holds just
        // the reader's messages.
        testing::internal::CaptureStderr();
        ImagesManager::getInstance().loadResourceFile(dir.path() + "/" + name);
        return testing::internal::GetCapturedStderr();
    }

    TempDirectory dir;
};

struct Expected {
    const char* name;
    const char* unnumbered; // file base + "." + extension
    int frames;
    bool transparent;
    Color color;
    Rectangle rect;
};

Rectangle rect(int x, int y, int w, int h) {
    Rectangle r;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    return r;
}

const Color kMagenta = {255, 0, 255}; // what the reader gives a channel the line leaves out
} // namespace

TEST_F(ResourceFile, LinesThroughTheReader) {
    struct Case {
        const char* line;
        bool accepted;
        Expected expected;
    };
    // Numbers are handled as follows. A frame count must fit an int, so 2147483648 is refused
    // while -2147483648 is kept. A colour channel keeps its low 16 bits (65537 becomes 1), but a
    // value past 32 bits drops the whole colour group back to magenta. A rectangle field keeps its
    // low 32 bits as signed, so 4294967295 becomes -1.
    const Case cases[] = {
        {"skel \"images/skel/a\" bmp 8 T 0 0 0",
         true,
         {"skel", "images/skel/a.bmp", 8, true, {0, 0, 0}, Rectangle()}},
        {"  \t skel\"images/a\"bmp -1 F 1 2 3 4 5 6 7\r",
         true,
         {"skel", "images/a.bmp", -1, false, {1, 2, 3}, rect(4, 5, 6, 7)}},
        // Blanks between the characters of a name or path belong to it; none outside them.
        {"a b.c_d \" img / x y \" png +12 T",
         true,
         {"a b.c_d", "img / x y.png", 12, true, kMagenta, Rectangle()}},
        {"_a \"img\" png 1 T", false, {}},
        {"a \"/img\" png 1 T", false, {}},
        {"a \"img.x\" png 1 T", false, {}},
        {"a \"img-x\" png 1 T", false, {}},
        {"a \"img\" p ng 1 T", false, {}},
        {"a \"img\" png 2147483648 T", false, {}},
        {"a \"img\" png -2147483648 T",
         true,
         {"a", "img.png", -2147483647 - 1, true, kMagenta, Rectangle()}},
        {"a \"img\" png 1 t", false, {}},
        {"a \"img\" png 1 f", false, {}},
        {"a \"img\" png 1", false, {}},
        {"a \"img\" png - 1 T", false, {}},
        // After the flag: a word is ignored, an incomplete group keeps what it read.
        {"a \"img\" png 1 F nothing 1 2 3",
         true,
         {"a", "img.png", 1, false, kMagenta, Rectangle()}},
        {"a \"img\" png 1 F 5", true, {"a", "img.png", 1, false, {5, 0, 255}, Rectangle()}},
        {"a \"img\" png 1 F 10 20", true, {"a", "img.png", 1, false, {10, 20, 255}, Rectangle()}},
        {"a \"img\" png 1 T 65536 65537 4294967295",
         true,
         {"a", "img.png", 1, true, {0, 1, 65535}, Rectangle()}},
        {"a \"img\" png 1 T 4294967296 1 2",
         true,
         {"a", "img.png", 1, true, kMagenta, Rectangle()}},
        {"a \"img\" png 1 T 1 2 3 9 8 7",
         true,
         {"a", "img.png", 1, true, {1, 2, 3}, rect(9, 8, 7, -1)}},
        {"a \"img\" png 1 T 1 2 3 0 0 4294967295 2147483648 # comment",
         true,
         {"a", "img.png", 1, true, {1, 2, 3}, rect(0, 0, -1, -2147483647 - 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Resetting for each case makes the accepted name the only registration, hence handle 0.
        ImagesManager::getInstance().reset();
        std::string err = load(std::string(c.line) + "\n");
        ImagesManager& images = ImagesManager::getInstance();
        if (!c.accepted) {
            // A refused line yields exactly one message quoting the line as written.
            EXPECT_EQ(err, "Parsing failed at line: " + std::string(c.line) + "\n");
            continue;
        }
        EXPECT_EQ(err, "");
        const Expected& e = c.expected;
        const ResourceInfo* info = images.getResourceInfo(e.name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(images.getResourceHandler(e.name), 0);
        EXPECT_EQ(info->getResourceName(), e.name);
        EXPECT_EQ(info->getFilename(-1), e.unnumbered);
        EXPECT_EQ(info->getFrames(), e.frames);
        EXPECT_EQ(info->isTransparentDefined(), e.transparent);
        Color color = info->getTransparentColor();
        EXPECT_EQ(color.r, e.color.r);
        EXPECT_EQ(color.g, e.color.g);
        EXPECT_EQ(color.b, e.color.b);
        Rectangle r = info->getRectangle();
        EXPECT_EQ(r.x, e.rect.x);
        EXPECT_EQ(r.y, e.rect.y);
        EXPECT_EQ(r.w, e.rect.w);
        EXPECT_EQ(r.h, e.rect.h);
    }
}

TEST_F(ResourceFile, ReadingStopsAtTheFirstEmptyLine) {
    // CR LF line ends: values carry no carriage return, and a blank line holding one is not
    // empty, so it is reported and reading goes on.
    std::string err = load("a \"img/a\" bmp 2 T 1 2 3\r\n\r\n b \"img/b\" bmp 1 F\r\n");
    // The message carries the bare carriage return of the blank CRLF line: only a line feed ends a
    // line, and a line holding a carriage return is not empty.
    EXPECT_EQ(err, "Parsing failed at line: \r\n");
    ImagesManager& images = ImagesManager::getInstance();
    ASSERT_NE(images.getResourceInfo("a"), nullptr);
    // Two frames give a one-digit field, so frame 1 is img/a1.bmp. The blue value 3 shows that the
    // trailing carriage return was not kept.
    EXPECT_EQ(images.getResourceInfo("a")->getFilename(1), "img/a1.bmp");
    EXPECT_EQ(images.getResourceInfo("a")->getTransparentColor().b, 3);
    // The line after the reported one starts with a blank and is still read, taking the next
    // handle.
    EXPECT_EQ(images.getResourceHandler("b"), 1);

    images.reset();
    // A line of blanks is reported like any bad line. The truly empty line after b stops reading,
    // so c is never registered.
    EXPECT_EQ(load("a \"a\" bmp 1 T\n   \nb \"b\" bmp 1 T\n\nc \"c\" bmp 1 T\n"),
              "Parsing failed at line:    \n");
    EXPECT_EQ(images.getResourceHandler("a"), 0);
    EXPECT_EQ(images.getResourceHandler("b"), 1);
    EXPECT_EQ(images.getResourceHandler("c"), -1);

    images.reset();
    // An empty first line stops reading before anything is registered, and prints nothing.
    EXPECT_EQ(load("\na \"a\" bmp 1 T\n"), "");
    EXPECT_EQ(images.getResourceHandler("a"), -1);

    // A last line without a line end is read; a missing file registers nothing, silently.
    EXPECT_EQ(load("z \"z\" bmp 1 T"), "");
    // There is no reset here: the previous load registered nothing, so z is again handle 0.
    EXPECT_EQ(images.getResourceHandler("z"), 0);
    testing::internal::CaptureStderr();
    images.loadResourceFile(dir.path() + "/no-such-file.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ResourceFile, FirstDefinitionWinsAcrossFiles) {
    // skel.txt defines one twice; the second definition, with 9 frames and F, is dropped.
    std::string err = load("one \"skel/one\" bmp 4 T 0 0 0\ntwo \"skel/two\" bmp 4 T\n"
                           "one \"skel/again\" bmp 9 F\n",
                           "skel.txt");
    err += load("three \"other/three\" bmp 2 T\ntwo \"other/two\" png 1 F 1 1 1\n", "other.txt");
    EXPECT_EQ(err, ""); // a repeated name is dropped silently
    ImagesManager& images = ImagesManager::getInstance();
    // Handles count first registrations across both files in order. The repeat of two in other.txt
    // takes no handle.
    EXPECT_EQ(images.getResourceHandler("one"), 0);
    EXPECT_EQ(images.getResourceHandler("two"), 1);
    EXPECT_EQ(images.getResourceHandler("three"), 2);
    EXPECT_EQ(images.getResourceInfo("one")->getFilename(3), "skel/one3.bmp");
    EXPECT_EQ(images.getResourceInfo("two")->getFilename(-1), "skel/two.bmp");
    EXPECT_TRUE(images.getResourceInfo("two")->isTransparentDefined());
    // Registering directly answers with the existing handle too.
    EXPECT_EQ(images.addResourceInfo("three", "x", "y", 1, false, Color{}, Rectangle()), 2);
    EXPECT_EQ(images.getResourceInfo("three")->getFilename(-1), "other/three.bmp");
    EXPECT_EQ(images.getResourceInfo("four"), nullptr);
    EXPECT_EQ(images.getResourceHandler("four"), -1);
}

TEST_F(ResourceFile, LineLongerThanTheBoundEndsTheFile) {
    const std::string longest(BoundedLines::kMaxLength, 'x');
    std::string err = load("a \"a\" bmp 1 T\n" + longest + "\nb \"b\" bmp 1 T\n" + longest +
                           "y\nc \"c\" bmp 1 T\n");
    std::string path = dir.path() + "/res.txt";
    EXPECT_EQ(err, "Parsing failed at line: " + longest + "\nParsing failed at line 4 of " + path +
                       ": it is longer than 1048576 characters; the rest of the file is not "
                       "read\n");
    ImagesManager& images = ImagesManager::getInstance();
    EXPECT_EQ(images.getResourceHandler("b"), 1);
    EXPECT_EQ(images.getResourceHandler("c"), -1);
}
