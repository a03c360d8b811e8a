#include "graphics/SDLFrontend.h"

#include "agents/MouseAgent.h"
#include "entities/Actor.h"
#include "entities/CustomShell.h"
#include "entities/HealthPack.h"
#include "entities/Wall.h"
#include "graphics/ImagesManager.h"
#include "graphics/Screen.h"
#include "graphics/TestWindow.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "support/TempDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {
const std::uint32_t kBody = 0xDDDDDDFF;
const std::uint32_t kGreen = 0x00FF00FF;
const std::uint32_t kOrange = 0xFF8850FF;
const std::uint32_t kRed = 0xFF0000FF;
const std::uint32_t kWhite = 0xFFFFFFFF;
const std::uint32_t kBlack = 0x000000FF;

/// A fresh empty game drawn at 4 pixels per world unit on a cleared screen.
struct Scene {
    Graphics& g = testWindow();
    Game* game = GameFactory::getInstance().createEmptyGame();
    SDLFrontend frontend{&g};
    std::vector<std::unique_ptr<MouseAgent>> agents;

    Scene() {
        g.setOOPoint(0, 0, 4);
        screen::clear(g);
    }
    /// The actors go before their agents.
    ~Scene() { GameFactory::getInstance().createEmptyGame(); }

    Actor* actor(double x, double y, int health = 100) {
        agents.emplace_back(new MouseAgent());
        Actor* a = new Actor(agents.back().get(), 1, Vector4d(x, y));
        a->setHealth(health);
        GameFactory::getInstance().addActorForTest(a);
        return a;
    }
    template <class T> T* add(T* entity) {
        GameFactory::getInstance().addObject(entity);
        return entity;
    }
    void draw() { frontend.run(game); }
    /// The pixel of a world point.
    bool is(double x, double y, std::uint32_t rgba) {
        return screen::is(g, static_cast<int>(x * 4), static_cast<int>(y * 4), rgba);
    }
};
/// Registers a one-image resource: a width × height block of one colour whose leftmost column is
/// the transparent colour (magenta); written as a BMP into dir.
void sprite(const TempDirectory& dir, const std::string& name, int frames, std::uint32_t rgba,
            int width = 20, int height = 24) {
    std::string base = dir.path() + "/" + name;
    SDL_Surface* image =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(image, nullptr, SDL_MapRGB(image->format, 255, 0, 255));
    SDL_Rect solid = {1, 0, static_cast<Uint16>(width - 1), static_cast<Uint16>(height)};
    SDL_FillRect(image, &solid,
                 SDL_MapRGB(image->format, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF));
    SDL_SaveBMP(image, (base + ".bmp").c_str());
    SDL_FreeSurface(image);
    ImagesManager::getInstance().addResourceInfo(name, base, "bmp", frames, true,
                                                 Color{255, 0, 255}, Rectangle());
}
} // namespace

TEST(SDLFrontend, DirectionPostfixes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Vector4d direction;
        const char* postfix;
    } cases[] = {
        {Vector4d(0, -1), "n"},
        {Vector4d(-1, -1), "nw"},
        {Vector4d(-1, 0), "w"},
        {Vector4d(-1, 1), "sw"},
        {Vector4d(0, 1), "s"},
        {Vector4d(1, 1), "se"},
        {Vector4d(1, 0), "e"},
        {Vector4d(1, -1), "ne"},
        {Vector4d(0.9, 0.1), "e"},
        {Vector4d(0, 0), "n"},
        {Vector4d(0, 0, 5), "n"},
        {Vector4d(3, 0, 0, 9), "e"},
        {Vector4d(nan, 0), "error"},
        {Vector4d(nan, nan), "error"},
        // 20 degrees either side of north stay north; 25 degrees go to the diagonal.
        {Vector4d(std::sin(0.349), -std::cos(0.349)), "n"},
        {Vector4d(-std::sin(0.436), -std::cos(0.436)), "nw"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SDLFrontend::getDirectionPostfix(c.direction), c.postfix)
            << c.direction.val[0] << ", " << c.direction.val[1];
}

TEST(SDLFrontend, FrameNumbers) {
    // From game time 100 on, for an action begun at 100 with 4 images.
    const int looping[] = {0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 1};
    const int once[] = {0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 3};
    for (int t = 0; t < 11; ++t) {
        EXPECT_EQ(SDLFrontend::frameNumber(100 + t, 100, true, 4), looping[t]) << t;
        EXPECT_EQ(SDLFrontend::frameNumber(100 + t, 100, false, 4), once[t]) << t;
    }
    EXPECT_EQ(SDLFrontend::frameNumber(100000, 100, false, 4), 3);
    EXPECT_EQ(SDLFrontend::frameNumber(100 + (GameTime(1) << 33), 100, false, 4), 3);
    for (bool repeatable : {true, false}) {
        EXPECT_EQ(SDLFrontend::frameNumber(107, 100, repeatable, -1), -1);
        EXPECT_EQ(SDLFrontend::frameNumber(107, 100, repeatable, 0), 0);
    }
}

TEST(SDLFrontend, HealthBarWidthAndColour) {
    const struct {
        int health;
        int width;
        std::uint32_t color;
    } cases[] = {
        {100, 10, kGreen}, {55, 5, kGreen}, {50, 5, kGreen}, {49, 4, kOrange},  {20, 2, kOrange},
        {19, 1, kRed},     {5, 0, kRed},    {-30, -3, kRed}, {150, 15, kGreen},
    };
    for (const auto& c : cases) {
        SDLFrontend::HealthBar bar = SDLFrontend::healthBar(c.health, 100, 10);
        EXPECT_TRUE(bar.drawn);
        EXPECT_EQ(bar.width, c.width) << c.health;
        EXPECT_EQ(bar.color, c.color) << c.health;
    }
    EXPECT_FALSE(SDLFrontend::healthBar(50, 0, 10).drawn);
    EXPECT_FALSE(SDLFrontend::healthBar(50, -100, 10).drawn);
    // A huge ratio is clamped, never an undefined conversion.
    EXPECT_EQ(SDLFrontend::healthBar(2000000000, 1, 10).width, 2147483647);
}

TEST(SDLFrontend, ActorHasBarAndBody) {
    Scene scene;
    scene.actor(50, 50);      // bar (45..55, 33..35), body (47.5..52.5)
    scene.actor(100, 50, 40); // bar 4 of 10 units wide, orange
    scene.draw();
    EXPECT_TRUE(scene.is(50, 50, kBody));
    EXPECT_TRUE(scene.is(47.75, 52.25, kBody));
    EXPECT_TRUE(scene.is(46, 53, kBlack));
    EXPECT_TRUE(scene.is(45.25, 34, kGreen));
    EXPECT_TRUE(scene.is(54.75, 34, kGreen));
    EXPECT_TRUE(scene.is(56, 34, kBlack));
    EXPECT_TRUE(scene.is(50, 36, kBlack));
    EXPECT_TRUE(scene.is(96, 34, kOrange));
    EXPECT_TRUE(scene.is(99.5, 34, kBlack));
}

TEST(SDLFrontend, SpriteOfTheFacingCoversTheBody) {
    Scene scene;
    ImagesManager::getInstance().reset();
    TempDirectory dir;
    const std::uint32_t blue = 0x0000FFFF;
    sprite(dir, "probestopped.e", -1, blue);
    sprite(dir, "probestopped.n", -1, kGreen);
    sprite(dir, "emptystopped.e", 0, kRed);
    sprite(dir, "negativestopped.e", -3, kRed);
    Actor* probe = scene.actor(50, 50, 40);
    probe->setResourceName("probe");
    probe->setDirection(Vector4d(1, 0.1));
    Actor* others[] = {scene.actor(100, 50), scene.actor(150, 50), scene.actor(200, 50)};
    const char* names[] = {"empty", "negative", "unknown"};
    for (int i = 0; i < 3; ++i) {
        others[i]->setResourceName(names[i]);
        others[i]->setDirection(Vector4d(1, 0));
    }

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
        screen::clear(scene.g);
        scene.draw();
    }
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();

    // Anchor (200, 200): the 20 × 24 image spans x 190..209 and y 183..206, over the body box
    // (190..210); its transparent left column lets the body show.
    EXPECT_TRUE(screen::is(scene.g, 200, 200, blue));
    EXPECT_TRUE(screen::is(scene.g, 191, 184, blue));
    EXPECT_TRUE(screen::is(scene.g, 209, 206, blue));
    EXPECT_TRUE(screen::is(scene.g, 190, 200, kBody));
    EXPECT_TRUE(screen::is(scene.g, 210, 200, kBody));
    EXPECT_TRUE(screen::is(scene.g, 200, 182, kBlack));
    EXPECT_TRUE(screen::is(scene.g, 181, 136, kOrange)); // the bar above it
    // The others keep their bar and body, nothing else, and each is reported once.
    for (int x : {400, 600, 800 - 1}) {
        EXPECT_TRUE(screen::is(scene.g, x, 200, kBody)) << x;
        EXPECT_TRUE(screen::is(scene.g, x, 185, kBlack)) << x;
    }
    EXPECT_EQ(out, "Could not load resource with given name: unknownstopped.e\n");
    EXPECT_EQ(err, "Resource emptystopped.e has no frame to draw (frame count 0)\n"
                   "Resource negativestopped.e has no frame to draw (frame count -3)\n");

    probe->setDirection(Vector4d(0.1, -1));
    scene.draw();
    EXPECT_TRUE(screen::is(scene.g, 200, 200, kGreen));
    ImagesManager::getInstance().reset();
}

TEST(SDLFrontend, PacksShowTheirBoxOnlyWhileActive) {
    Scene scene;
    Trigger* active = scene.add(new HealthPack(50, 30, 0, 25));
    Trigger* taken = scene.add(new HealthPack(100, 30, 1, 25));
    Actor* picker = scene.actor(100, 30, 10);
    scene.game->updateWorld();
    ASSERT_TRUE(active->isActive());
    ASSERT_FALSE(taken->isActive());
    picker->setPosition(Vector4d(150, 150));
    scene.draw();

    // Ring radius: sqrt(12.5) * 1.5 * 4 = 21.2 pixels.
    for (int x : {200, 400}) {
        EXPECT_TRUE(screen::is(scene.g, x + 21, 120, kWhite)) << x;
        EXPECT_TRUE(screen::is(scene.g, x, 120 - 21, kWhite)) << x;
        EXPECT_TRUE(screen::is(scene.g, x + 15, 120, kBlack)) << x;
    }
    EXPECT_TRUE(scene.is(50, 30, kWhite));
    EXPECT_TRUE(scene.is(100, 30, kBlack));
}

TEST(SDLFrontend, ShellTracerAndBlast) {
    Scene scene;
    Actor* shooter = scene.actor(20, 80);
    Actor* rocketeer = scene.actor(60, 80);
    scene.add(new CustomShell(shooter, Vector4d(100, 80), false, 0, 50, 300, 0, 0, kRed));
    scene.game->updateWorld(); // the tracer runs from (20, 80) to (30, 80)
    GameTime now = scene.game->getGameTime();
    CustomShell* blast =
        scene.add(new CustomShell(rocketeer, Vector4d(100, 80), false, now, 1, 300, 0, 4, kOrange));
    scene.draw();

    EXPECT_TRUE(scene.is(26, 80, kRed));
    EXPECT_TRUE(scene.is(30, 80, kRed));
    EXPECT_TRUE(scene.is(31, 80, kBlack));
    // The blast of radius 4 units around (60, 80), in its last frame only.
    EXPECT_TRUE(scene.is(64, 80, kOrange));
    EXPECT_TRUE(scene.is(60, 76, kOrange));
    EXPECT_TRUE(scene.is(63, 80, kBlack));

    // One frame earlier the same shell would be a tracer: a point at its position.
    screen::clear(scene.g);
    std::vector<Entity*>& objects = scene.game->getObjects();
    objects.erase(std::find(objects.begin(), objects.end(), blast));
    delete blast;
    scene.add(new CustomShell(rocketeer, Vector4d(100, 80), false, now, 2, 300, 0, 4, kOrange));
    scene.draw();
    EXPECT_TRUE(scene.is(64, 80, kBlack));
}

TEST(SDLFrontend, EqualXIsOrderedByY) {
    for (bool actorBelow : {true, false}) {
        Scene scene;
        // Entered in the opposite order of drawing.
        double actorY = actorBelow ? 52 : 50;
        double packY = actorBelow ? 50 : 52;
        scene.actor(50, actorY);
        scene.add(new HealthPack(50, packY, 0, 25));
        std::reverse(scene.game->getObjects().begin(), scene.game->getObjects().end());
        scene.draw();
        // Where the body box and the pack's box overlap, the later (greater y) one shows.
        EXPECT_TRUE(scene.is(50, 51, actorBelow ? kBody : kWhite)) << actorBelow;
        std::vector<Entity*>& objects = scene.game->getObjects();
        EXPECT_TRUE(std::is_sorted(objects.begin(), objects.end(), SDLFrontend::lower));
    }
}

TEST(SDLFrontend, FarOffCoordinatesDrawWithoutUndefinedConversions) {
    Scene scene;
    // Beyond the int range once in pixels; the low 16 bits of the clamped value are drawn.
    scene.add(new Wall(Vector4d(0, 0), Vector4d(3e9, 0)));
    scene.add(new Wall(Vector4d(-1e300, 5), Vector4d(1e300, 5)));
    scene.actor(2e9, 10);
    scene.actor(-2e9, 1e18);
    scene.add(new HealthPack(1e308, -1e308, 0, 25));
    scene.draw();
    EXPECT_EQ(Graphics::truncate(3e9 * 4), 2147483647);
    // The wall from (0, 0) runs along the window's top edge, clipped, not wrapped.
    EXPECT_EQ(screen::count(scene.g, 0, 0, scene.g.getWidth(), 1, kBlack), scene.g.getWidth());
    EXPECT_EQ(Graphics::truncate(-1e300), -2147483647 - 1);
    EXPECT_EQ(Graphics::truncate(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Graphics::toPixel(65536 + 17.9), 17);
    EXPECT_EQ(Graphics::toPixel(-1.5), -1);
    EXPECT_EQ(Graphics::toPixel(40000), 40000 - 65536);
}

// SDL_gfx takes 16-bit coordinates: a shape reaching beyond them is clipped to the window before
// it is handed over, so that it is drawn where it lies instead of wrapping.
TEST(SDLFrontend, ShapesBeyondTheSixteenBitRangeAreDrawnWhereTheyLie) {
    const std::uint32_t blue = 0x0000FFFF;
    Scene scene;
    Graphics& g = scene.g;
    const int w = g.getWidth();
    const int h = g.getHeight();
    auto fill = [&] { SDL_FillRect(g.getScreen(), nullptr, screen::mapped(g, blue)); };

    // The default map's fitted view: walls 40000 and 34000 pixels long.
    g.setOOPoint(0, 0, 2);
    fill();
    scene.add(new Wall(Vector4d(10, 100), Vector4d(20000, 100)));
    scene.add(new Wall(Vector4d(200, 20), Vector4d(200, 17000)));
    scene.draw();
    EXPECT_EQ(screen::count(g, 20, 200, w, 201, kBlack), w - 20);
    EXPECT_EQ(screen::count(g, 400, 40, 401, h, kBlack), h - 40);
    EXPECT_EQ(screen::count(g, 0, 0, w, h, kBlack), (w - 20) + (h - 40) - 1);

    // A ring of 53033 pixels whose top passes through (400, 300): nearly flat across the window.
    GameFactory::getInstance().createEmptyGame();
    scene.game = GameFactory::getInstance().getCurrentGame();
    scene.add(new HealthPack(100, 100, 0, 25));
    const double zoom = 10000;
    const double radius = std::sqrt(12.5) * 1.5; // in world units
    g.setOOPoint(100 - 400 / zoom, 100 - radius - 300 / zoom, zoom);
    fill();
    scene.draw();
    for (int x : {0, 200, 400, 600, w - 1})
        EXPECT_EQ(screen::count(g, x, 299, x + 1, 304, kWhite), 1) << x;
    EXPECT_EQ(screen::count(g, 0, 0, w, h, kWhite), w);

    // A fighter 65536 pixels to the right of the window's middle is not drawn there.
    TempDirectory dir;
    ImagesManager::getInstance().reset();
    sprite(dir, "farstopped.e", -1, kRed);
    scene.game = GameFactory::getInstance().createEmptyGame();
    Actor* far = scene.actor(100 + 65536 / 4.0, 50);
    far->setResourceName("far");
    far->setDirection(Vector4d(1, 0));
    g.setOOPoint(0, 0, 4);
    fill();
    scene.draw();
    for (std::uint32_t color : {kRed, kBody, kGreen})
        EXPECT_EQ(screen::count(g, 0, 0, w, h, color), 0) << std::hex << color;
    ImagesManager::getInstance().reset();
}
