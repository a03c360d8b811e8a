/*
 * Checks how ResourceInfo builds a frame's file name: the base, the frame number padded with zeros
 * to frameFieldWidth(), then the extension, with frame -1 giving the unnumbered file.
 */
#include "graphics/ResourceInfo.h"

#include <gtest/gtest.h>

TEST(ResourceInfo, FrameFileNamesAndWidths) {
    struct Case {
        int frames;
        int width;
        int frame;
        const char* name;
    };
    // The width follows the frame count, not the frame asked for: 101 frames give width 2, yet
    // frame 100 prints all three digits. Frame -1 works even with 0 or -1 frames.
    const Case cases[] = {
        {10, 1, 9, "img/a9.png"},    {11, 2, 0, "img/a00.png"},     {11, 2, 10, "img/a10.png"},
        {100, 2, 7, "img/a07.png"},  {101, 2, 7, "img/a07.png"},    {101, 2, 100, "img/a100.png"},
        {110, 3, 7, "img/a007.png"}, {1100, 4, 7, "img/a0007.png"}, {12, 2, -1, "img/a.png"},
        {0, 1, -1, "img/a.png"},     {-1, 1, -1, "img/a.png"},      {1, 1, 0, "img/a0.png"},
    };
    for (const Case& c : cases) {
        ResourceInfo info("a", "img/a", "png", c.frames, false, Color{0, 0, 0}, Rectangle());
        EXPECT_EQ(info.frameFieldWidth(), c.width) << c.frames;
        EXPECT_EQ(info.getFilename(c.frame), c.name) << c.frames << " " << c.frame;
    }
    ResourceInfo twelve("walk", "img/a", "png", 12, false, Color{0, 0, 0}, Rectangle());
    // Valid frames are -1 and 0 to count-1. Here 12 and -2 throw, as does frame 0 when the count
    // is 0, and that reason names the resource.
    EXPECT_THROW(twelve.getFilename(12), ResourceException);
    EXPECT_THROW(twelve.getFilename(-2), ResourceException);
    try {
        ResourceInfo("walk", "img/a", "png", 0, false, Color{0, 0, 0}, Rectangle()).getFilename(0);
        ADD_FAILURE() << "frame 0 of a resource without numbered frames";
    } catch (const ResourceException& e) {
        EXPECT_STREQ(e.getReason(), "Invalid frame number 0 of resource walk\n");
    }
}
