#include "graphics/UserInterface.h"

#include "actions/Action.h"
#include "agents/ActorInfo.h"
#include "agents/ActorKnowledge.h"
#include "agents/MouseAgent.h"
#include "entities/Actor.h"
#include "graphics/Graphics.h"
#include "graphics/Screen.h"
#include "graphics/TestWindow.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "main/Input.h"
#include "support/TempDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {
/// Mouse-steered actors in a fresh game, started so that mouse events reach them.
struct Viewers {
    MouseAgent agents[2];
    Actor* actors[2];

    Viewers() {
        testWindow(); // the options first
        GameFactory::getInstance().createEmptyGame();
        for (int i = 0; i < 2; ++i) {
            actors[i] = new Actor(&agents[i], 1, Vector4d(15, 0));
            GameFactory::getInstance().addActorForTest(actors[i]);
            agents[i].start(actors[i]->getActorKnowledge(), 0);
        }
    }
    /// The actors go before their agents.
    ~Viewers() { GameFactory::getInstance().createEmptyGame(); }

    /// The type of the action agent i hands over now, or -1 for none.
    int decision(int i) {
        std::unique_ptr<Action> action(agents[i].whatToDoNow(actors[i]->getActorKnowledge(), 1));
        return action ? static_cast<int>(action->getActionType()) : -1;
    }
};

/// The view's origin and zoom factor after one more frame of view motion.
Vector4d frame(UserInterface& ui, Graphics& g) {
    ui.update(std::vector<Actor*>());
    return Vector4d(g.transformXToWorldCoordinate(0), g.transformYToWorldCoordinate(0),
                    g.getZoomFactor());
}

/// A user interface whose fonts open: made in a directory that holds fonts/Vera.ttf.
std::unique_ptr<UserInterface> withFonts(Graphics& g) {
    TempDirectory dir(true);
    std::filesystem::create_directory("fonts");
    std::filesystem::create_symlink(FRAYMARK_FONT, "fonts/Vera.ttf");
    return std::unique_ptr<UserInterface>(new UserInterface(&g));
}

void push(const SDL_Event& event) {
    SDL_Event copy = event;
    ASSERT_EQ(SDL_PushEvent(&copy), 0);
}

SDL_Event key(Uint8 type, SDLKey sym) {
    SDL_Event event = {};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = sym;
    return event;
}
} // namespace

TEST(UserInterface, KeypadMovesTheViewOtherKeysGoToTheAgent) {
    Graphics& g = testWindow();
    Viewers viewers;
    UserInterface ui(&g);
    ui.registerAgent(&viewers.agents[0]);

    struct Case {
        SDLKey key;
        Vector4d perFrame; // origin x, origin y, zoom factor
    };
    const Case viewKeys[] = {
        {SDLK_KP8, Vector4d(0, -10, 0)},     {SDLK_KP2, Vector4d(0, 10, 0)},
        {SDLK_KP4, Vector4d(-10, 0, 0)},     {SDLK_KP6, Vector4d(10, 0, 0)},
        {SDLK_KP_PLUS, Vector4d(0, 0, 0.1)}, {SDLK_KP_MINUS, Vector4d(0, 0, -0.1)},
        {SDLK_KP5, Vector4d(0, 0, 0)},
    };
    for (const Case& c : viewKeys) {
        g.setOOPoint(100, 100, 4);
        ui.keyPressed(c.key);
        Vector4d first = frame(ui, g);
        EXPECT_EQ(first, Vector4d(100, 100, 4) + c.perFrame) << c.key;
        // The rate holds while the key is held; a release of another key changes nothing.
        ui.keyReleased(SDLK_a);
        ui.keyReleased(SDLK_KP5);
        EXPECT_EQ(frame(ui, g), first + c.perFrame) << c.key;
        ui.keyReleased(c.key);
        EXPECT_EQ(frame(ui, g), first + c.perFrame) << c.key;
        EXPECT_EQ(viewers.decision(0), -1) << c.key; // the agent never sees the view keys
    }

    // Either key of a pair stops its motion, even while the other is still held.
    g.setOOPoint(0, 100, 4);
    ui.keyPressed(SDLK_KP8);
    EXPECT_EQ(frame(ui, g).value(1), 90.0);
    ui.keyPressed(SDLK_KP2);
    EXPECT_EQ(frame(ui, g).value(1), 100.0);
    ui.keyReleased(SDLK_KP2);
    EXPECT_EQ(frame(ui, g).value(1), 100.0);

    // Every other key goes to the agent, which answers to the weapon keys and r.
    const std::pair<SDLKey, int> agentKeys[] = {
        {SDLK_1, Enumerations::ChangingWeapon},
        {SDLK_4, Enumerations::ChangingWeapon},
        {SDLK_r, Enumerations::Reloading},
        {SDLK_KP1, -1},
        {SDLK_a, -1},
    };
    for (const auto& k : agentKeys) {
        ui.keyPressed(k.first);
        EXPECT_EQ(viewers.decision(0), k.second) << k.first;
    }
}

TEST(UserInterface, MouseGoesToTheLastAgentInWorldCoordinates) {
    Graphics& g = testWindow();
    Viewers viewers;
    UserInterface ui(&g);
    g.setOOPoint(5, 5, 2);

    // Without an agent the events are dropped and the view keys still work.
    ui.keyPressed(SDLK_1);
    ui.mouseButtonPressed(Vector4d(20, 10), 3);
    ui.mouseMoved(1, 1, 20, 10);
    ui.keyPressed(SDLK_KP6);
    EXPECT_EQ(frame(ui, g).value(0), 15.0);
    ui.keyReleased(SDLK_KP6);
    g.setOOPoint(5, 5, 2);

    ui.registerAgent(&viewers.agents[0]);
    ui.registerAgent(&viewers.agents[1]);
    // Window (20, 10) is world (15, 10), straight below both actors at (15, 0).
    ui.mouseMoved(7, 7, 20, 10);
    for (int tick = 1; tick <= 10; ++tick)
        GameFactory::getInstance().getCurrentGame()->updateWorld();
    Vector4d facing = viewers.actors[1]->getDirection().normal();
    EXPECT_NEAR(facing.value(0), 0.0, 1e-6);
    EXPECT_NEAR(facing.value(1), 1.0, 1e-6);

    ui.mouseButtonPressed(Vector4d(20, 10), 1);
    EXPECT_EQ(viewers.actors[1]->getLongDestination(), Vector4d(15, 10));
    ui.mouseButtonPressed(Vector4d(20, 10), 5);
    EXPECT_EQ(viewers.decision(1), Enumerations::Shooting);
    ui.keyPressed(SDLK_2);
    EXPECT_EQ(viewers.decision(1), Enumerations::ChangingWeapon);

    EXPECT_EQ(viewers.actors[0]->getLongDestination(), Vector4d(15, 0));
    EXPECT_EQ(viewers.decision(0), -1);
}

TEST(Input, QuitStopsThePollAndLaterEventsWait) {
    Graphics& g = testWindow();
    Viewers viewers;
    UserInterface ui(&g);
    ui.registerAgent(&viewers.agents[0]);
    Input input;
    input.setUserInterface(&ui);
    SDL_Event pending;
    while (SDL_PollEvent(&pending)) {
    }
    g.setOOPoint(0, 0, 4);

    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    push(key(SDL_KEYDOWN, SDLK_KP8));
    push(quit);
    push(key(SDL_KEYDOWN, SDLK_KP6));
    EXPECT_TRUE(input.update());
    EXPECT_EQ(frame(ui, g), Vector4d(0, -10, 4));
    EXPECT_FALSE(input.update());
    EXPECT_EQ(frame(ui, g), Vector4d(10, -20, 4));

    push(key(SDL_KEYUP, SDLK_KP8));
    push(key(SDL_KEYUP, SDLK_KP6));
    SDL_Event press = {};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = 1;
    press.button.x = 40;
    press.button.y = 80;
    push(press);
    SDL_Event release = press;
    release.type = release.button.type = SDL_MOUSEBUTTONUP;
    release.button.button = 3; // a release shoots nothing
    push(release);
    EXPECT_FALSE(input.update());
    // Window (40, 80) in the view (10, -20, 4) is world (20, 0).
    EXPECT_EQ(viewers.actors[0]->getLongDestination(), Vector4d(20, 0));
    EXPECT_EQ(viewers.decision(0), -1);
    EXPECT_EQ(frame(ui, g), Vector4d(10, -20, 4));
}

TEST(UserInterface, HeadUpDisplayTexts) {
    EXPECT_EQ(UserInterface::statusLine(100, 0, Enumerations::Chaingun, 50),
              "Health: 100Armour: 0 Weapon: Machinegun Ammo: 50");
    EXPECT_EQ(UserInterface::statusLine(-3, 75, Enumerations::RocketLuncher, 0),
              "Health: -3Armour: 75 Weapon: RocketLuncher Ammo: 0");
    EXPECT_EQ(UserInterface::statusLine(1, 2, 9, 3), "Health: 1Armour: 2 Weapon:  Ammo: 3");

    const bool loaded[] = {true, false, false, false};
    const int ammo[] = {49, 3, 5, 4};
    EXPECT_EQ(UserInterface::weaponLine(loaded, ammo),
              "Machinegun [:] 49 Railgun [ ] 3 RocketLuncher [ ] 5 Shotgun [ ] 4 ");

    ActorInfo seen;
    seen.setHealth(80);
    seen.setArmour(10);
    const std::pair<int, const char*> shortNames[] = {{0, "MG"}, {1, "RG"}, {2, "RL"},
                                                      {3, "SG"}, {4, "?"},  {7, "?"}};
    for (const auto& weapon : shortNames) {
        seen.setWeaponType(static_cast<Enumerations::WeaponType>(weapon.first));
        EXPECT_EQ(UserInterface::seenActorLine(seen), std::string("H:80 A:10 W:") + weapon.second);
    }
}

TEST(UserInterface, HealthPercentage) {
    const struct {
        int health;
        int maxHealth;
        const char* text;
    } cases[] = {
        {100, 100, "100%"},
        {75, 100, "75%"},
        {1, 3, "33.3%"}, // cut, not rounded
        {2, 3, "66.6%"},
        {250, 100, "250%"},
        {0, 100, ""}, // no figure for the dead
        {-5, 100, ""},
        // A negative maximum is a ratio like any other.
        {50, -100, "-50%"},
        {1, -3, "-33.3%"}, // cut toward zero
        {-5, -100, ""},
        {1, -2147483647, "0%"}, // cut to zero: no negative zero
        {1, 2147483647, "0%"},
        {2147483647, 1, "2.14748e+11%"}, // beyond any integer: still cut, never undefined
        // A maximum of 0 gives no finite ratio: nothing is shown.
        {50, 0, ""},
        {0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserInterface::healthPercentage(c.health, c.maxHealth), c.text)
            << c.health << " of " << c.maxHealth;
}

TEST(UserInterface, DrawsTheSteeredActorAndWhomItSees) {
    Graphics& g = testWindow();
    GameFactory::getInstance().createEmptyGame();
    MouseAgent agents[3];
    const struct {
        double x, y;
        unsigned int team;
    } placed[] = {{50, 50, 1}, {80, 50, 1}, {50, 100, 2}};
    Actor* actors[3];
    for (int i = 0; i < 3; ++i) {
        actors[i] = new Actor(&agents[i], placed[i].team, Vector4d(placed[i].x, placed[i].y));
        actors[i]->setName(std::string("name") + static_cast<char>('a' + i));
        GameFactory::getInstance().addActorForTest(actors[i]);
    }
    std::unique_ptr<UserInterface> ui = withFonts(g);
    g.setOOPoint(0, 0, 4);
    const std::uint32_t white = 0xFFFFFFFF, green = 0x00FF00FF, red = 0xFF0000FF;

    // Registered, but its actor has not acted yet: only the time is shown.
    ui->registerAgent(&agents[0]);
    screen::clear(g);
    ui->update(GameFactory::getInstance().getCurrentGame()->getActors());
    ui->showTime(42);
    EXPECT_EQ(screen::count(g, 0, 0, 800, 600, white), 0);
    EXPECT_GT(screen::count(g, 350, 0, 450, 14, red), 20);
    EXPECT_EQ(screen::count(g, 0, 0, 350, 600, red), 0);

    agents[0].start(actors[0]->getActorKnowledge(), 0);
    actors[0]->getActorKnowledge()->updateSpotting();
    screen::clear(g);
    ui->update(GameFactory::getInstance().getCurrentGame()->getActors());
    EXPECT_GT(screen::count(g, 1, 0, 340, 14, white), 50);    // the status line
    EXPECT_GT(screen::count(g, 1, 587, 500, 600, white), 50); // the weapon line
    EXPECT_EQ(screen::count(g, 0, 14, 800, 587, white), 0);
    // The friend at window (320, 200) in green, the foe at (200, 400) in red, two lines each.
    EXPECT_GT(screen::count(g, 320, 200, 420, 212, green), 5);
    EXPECT_GT(screen::count(g, 320, 212, 420, 226, green), 20);
    EXPECT_GT(screen::count(g, 200, 400, 300, 412, red), 5);
    EXPECT_GT(screen::count(g, 200, 412, 300, 426, red), 20);
    EXPECT_EQ(screen::count(g, 0, 0, 800, 600, green), screen::count(g, 320, 200, 420, 226, green));
    EXPECT_EQ(screen::count(g, 0, 0, 800, 600, red), screen::count(g, 200, 400, 300, 426, red));

    ui.reset();
    GameFactory::getInstance().createEmptyGame();
}
