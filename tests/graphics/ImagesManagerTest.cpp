#include "graphics/ImagesManager.h"
#include "graphics/ResourceInfo.h"
#include "graphics/TestWindow.h"
#include "support/TempDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {
const std::uint32_t kBudget = 10485760;

/// The cache on the test window's 16-bit screen, with images the test writes itself.
class SurfaceCache : public testing::Test {
protected:
    void SetUp() override {
        testWindow();
        ImagesManager::getInstance().reset();
    }
    void TearDown() override { ImagesManager::getInstance().reset(); }

    /// Writes a width × height image (frames > 0: that many numbered files, else one
    /// unnumbered file plus frame 0) and registers it; returns its handle.
    int add(const std::string& name, int width, int height, int frames = -1,
            Color color = Color{0, 0, 0}, Rectangle rect = Rectangle()) {
        std::string base = dir.path() + "/" + name;
        ResourceInfo info(name, base, "bmp", frames, true, color, rect);
        SDL_Surface* image =
            SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(image, nullptr, SDL_MapRGB(image->format, 200, 100, 50));
        SDL_SaveBMP(image, info.getFilename(-1).c_str());
        for (int frame = 0; frame < (frames > 0 ? frames : 1); ++frame)
            SDL_SaveBMP(image, (base + std::to_string(frame) + ".bmp").c_str());
        SDL_FreeSurface(image);
        return ImagesManager::getInstance().addResourceInfo(name, base, "bmp", frames, true, color,
                                                            rect);
    }

    static std::uint32_t size(const SDL_Surface* surface) {
        return static_cast<std::uint32_t>(surface->h * surface->pitch);
    }

    ImagesManager& images = ImagesManager::getInstance();
    TempDirectory dir;
};

const Vector4d kOne(1, 1, 0, 0);
// 64 × 160 pixels at 16 times: 1024 × 2560 in 16 bits, exactly half the budget.
const Vector4d kBig(16, 16, 0, 0);
} // namespace

TEST_F(SurfaceCache, KeyIsHandleFrameAndWholeScale) {
    int a = add("a", 10, 8, 1);
    const SDL_Surface* first = images.getSurface("a", kOne, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, 10);
    EXPECT_EQ(first->format->BitsPerPixel, 16); // converted to the display's format
    EXPECT_EQ(images.getSurface(a, kOne, 0), first);
    EXPECT_EQ(images.getCachedCount(), 1u);
    EXPECT_EQ(images.getMemory(), size(first));

    // z and w take part in the key only; -1 (the unnumbered file) and 0 are two frames.
    EXPECT_NE(images.getSurface(a, Vector4d(1, 1, 1, 0), 0), first);
    EXPECT_NE(images.getSurface(a, Vector4d(1, 1, 0, 1), 0), first);
    EXPECT_NE(images.getSurface(a, kOne, -1), first);
    EXPECT_EQ(images.getCachedCount(), 4u);
    EXPECT_EQ(images.getMemory(), 4 * size(first));

    const SDL_Surface* half = images.getSurface(a, Vector4d(0.5, 2, 0, 0), 0);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->w, 5);
    EXPECT_EQ(half->h, 16);
}

TEST_F(SurfaceCache, EveryFrameIsKeyedAndClipped) {
    // The flag says F, the colour is keyed all the same, each channel cut to 8 bits.
    Rectangle rect;
    rect.x = 10;
    rect.y = 20;
    rect.w = 30;
    rect.h = 40;
    int h = add("keyed", 100, 200, -1, Color{300, 10, 20}, rect);
    const SDL_Surface* s = images.getSurface(h, Vector4d(0.5, 0.5, 0, 0), -1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(s->format->colorkey, SDL_MapRGB(s->format, 44, 10, 20));
    // The rectangle divided by the scale, cut by the 50 × 100 surface.
    EXPECT_EQ(s->clip_rect.x, 20);
    EXPECT_EQ(s->clip_rect.y, 40);
    EXPECT_EQ(s->clip_rect.w, 30);
    EXPECT_EQ(s->clip_rect.h, 60);

    int whole = add("whole", 20, 10);
    s = images.getSurface(whole, kOne, -1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip_rect.x, 0);
    EXPECT_EQ(s->clip_rect.w, 20);
    EXPECT_EQ(s->clip_rect.h, 10);
}

TEST_F(SurfaceCache, BudgetIsFilledExactlyThenEvictsSmallestKeysFirst) {
    int a = add("a", 64, 160);
    int b = add("b", 64, 160);
    int c = add("c", 128, 160); // 2048 × 2560: the whole budget
    images.getSurface(a, kBig, -1);
    images.getSurface(b, kBig, -1);
    EXPECT_EQ(images.getMemory(), kBudget); // exactly full: nothing evicted
    EXPECT_EQ(images.getCachedCount(), 2u);

    const SDL_Surface* whole = images.getSurface(c, kBig, -1);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(size(whole), kBudget);
    EXPECT_EQ(images.getCachedCount(), 1u);
    EXPECT_TRUE(images.isCached(c, kBig, -1));

    // Handles 0 and 3 fill the budget; handle 0 drawn last is still the first to go.
    images.reset();
    a = add("a", 64, 160);
    b = add("b", 4, 4);
    add("unused", 4, 4);
    int d = add("d", 64, 160);
    images.getSurface(d, kBig, -1);
    images.getSurface(a, kBig, -1);
    images.getSurface(a, kBig, -1);
    images.getSurface(b, kOne, -1);
    EXPECT_FALSE(images.isCached(a, kBig, -1));
    EXPECT_TRUE(images.isCached(d, kBig, -1));
    EXPECT_TRUE(images.isCached(b, kOne, -1));
    EXPECT_EQ(images.getCachedCount(), 2u);
    EXPECT_EQ(images.getMemory(), kBudget / 2 + size(images.getSurface(b, kOne, -1)));
}

TEST_F(SurfaceCache, RefusedRequestsLeaveTheCacheAsItWas) {
    int a = add("a", 8, 8, 2);
    // Over the budget: 2047 × 2561 passes the pixel count but its padded rows do not; 2048 ×
    // 2576 is refused before it is scaled.
    int odd = add("odd", 89, 197);
    int tall = add("tall", 128, 161);
    int missing = images.addResourceInfo("missing", dir.path() + "/none", "bmp", 1, true,
                                         Color{0, 0, 0}, Rectangle());
    images.getSurface(a, kOne, 0);
    std::uint32_t before = images.getMemory();

    try {
        images.getSurface(odd, Vector4d(23, 13, 0, 0), -1);
        ADD_FAILURE() << "no exception";
    } catch (const ResourceException& e) {
        EXPECT_STREQ(e.getReason(), "Resource odd is to big to be loaded\n");
    }
    EXPECT_THROW(images.getSurface(tall, kBig, -1), ResourceException);
    EXPECT_THROW(images.getSurface(a, kOne, 2), ResourceException);

    testing::internal::CaptureStdout();
    EXPECT_EQ(images.getSurface(missing, kOne, 0), nullptr);
    EXPECT_EQ(images.getSurface(missing, kOne, 0), nullptr); // tried again, not remembered
    EXPECT_EQ(images.getSurface("nothing", kOne, 0), nullptr);
    EXPECT_EQ(images.getSurface(99, kOne, 0), nullptr);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Unable to load bitmap: ", 0), 0u) << out;
    EXPECT_NE(out.find("Could not load resource with given name: nothing\n"), std::string::npos);
    EXPECT_NE(out.find("Could not load resource with given handler: 99\n"), std::string::npos);

    EXPECT_EQ(images.getMemory(), before);
    EXPECT_EQ(images.getCachedCount(), 1u);
    EXPECT_TRUE(images.isCached(a, kOne, 0));
}
