/*
 * Drives a mouse agent with clicks, key presses and pointer moves and checks what reaches its
 * actor: the destination set at once, the action the next decision hands over, the weapon in hand
 * a few ticks later, and the facing. Each case builds its own fixture, so nothing carries from one
 * case to the next. Clicks and pointer moves change nothing until the agent holds the actor's
 * knowledge, which a start or a decision gives it, while a key press is kept even before that.
 */
#include "agents/MouseAgent.h"
#include "actions/Action.h"
#include "agents/ActorKnowledge.h"
#include "entities/Actor.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const Vector4d start(50, 50);
const Vector4d pointer(80, 20);

/// An actor steered by a mouse agent; the agent outlives the actor.
struct MouseFixture {
    // Declared before the world, so it is destroyed after it: the actor that the world steps still
    // points at this agent.
    MouseAgent agent;
    TestWorld world;
    Actor* actor;

    // The actor goes to the game factory, which the world steps; the fixture keeps only a raw
    // pointer to it.
    MouseFixture() : actor(new Actor(&agent, 1, start)) {
        actor->setName("viewer");
        GameFactory::getInstance().addActorForTest(actor);
    }
};

} // namespace

TEST(MouseAgent, EventsChooseOrActAtOnce) {
    struct Case {
        const char* name;
        bool startedFirst;
        std::function<void(MouseAgent&)> events;
        int action; // type the next decision hands over, or -1
        Vector4d destination;
        Enumerations::WeaponType weapon; // in hand once the action is over
    };
    const auto click = [](unsigned char button) {
        return [button](MouseAgent& a) { a.mouseButtonPressed(pointer, button); };
    };
    const auto key = [](int code) { return [code](MouseAgent& a) { a.keyPressed(code); }; };
    // A later event replaces a pending action: key 2 then a right click shoots and leaves the
    // chaingun in hand, while a left click only moves the destination and keeps the pending weapon
    // change. Codes 49 to 52 are the ASCII digits 1 to 4 and 114 is r; the other keys choose
    // nothing.
    const Case cases[] = {
        {"left click walks", true, click(1), -1, pointer, Enumerations::Chaingun},
        {"right click shoots", true, click(3), Enumerations::Shooting, start,
         Enumerations::Chaingun},
        {"middle click shoots", true, click(2), Enumerations::Shooting, start,
         Enumerations::Chaingun},
        {"wheel up shoots", true, click(4), Enumerations::Shooting, start, Enumerations::Chaingun},
        {"wheel down shoots", true, click(5), Enumerations::Shooting, start,
         Enumerations::Chaingun},
        {"key 1", true, key(49), Enumerations::ChangingWeapon, start, Enumerations::Chaingun},
        {"key 2", true, key(50), Enumerations::ChangingWeapon, start, Enumerations::Railgun},
        {"key 3", true, key(51), Enumerations::ChangingWeapon, start, Enumerations::RocketLuncher},
        {"key 4", true, key(52), Enumerations::ChangingWeapon, start, Enumerations::Shotgun},
        {"key r", true, key(114), Enumerations::Reloading, start, Enumerations::Chaingun},
        {"key a", true, key(97), -1, start, Enumerations::Chaingun},
        {"key 5", true, key(53), -1, start, Enumerations::Chaingun},
        {"keypad 2", true, key(258), -1, start, Enumerations::Chaingun},
        {"key 2, then a right click", true,
         [](MouseAgent& a) {
             a.keyPressed(50);
             a.mouseButtonPressed(pointer, 3);
         },
         Enumerations::Shooting, start, Enumerations::Chaingun},
        {"right click, then key 4", true,
         [](MouseAgent& a) {
             a.mouseButtonPressed(pointer, 3);
             a.keyPressed(52);
         },
         Enumerations::ChangingWeapon, start, Enumerations::Shotgun},
        {"left click keeps the pending choice", true,
         [](MouseAgent& a) {
             a.keyPressed(51);
             a.mouseButtonPressed(pointer, 1);
         },
         Enumerations::ChangingWeapon, pointer, Enumerations::RocketLuncher},
        {"click before the start", false, click(1), -1, start, Enumerations::Chaingun},
        {"right click before the start", false, click(3), -1, start, Enumerations::Chaingun},
        {"key before the start", false, key(50), Enumerations::ChangingWeapon, start,
         Enumerations::Railgun},
    };
    for (const Case& c : cases) {
        MouseFixture f;
        // Without the start the agent holds no knowledge, so the clicks below change nothing.
        if (c.startedFirst)
            f.agent.start(f.actor->getActorKnowledge(), 0);
        EXPECT_EQ(f.agent.getCurrent() != nullptr, c.startedFirst) << c.name;
        c.events(f.agent);
        EXPECT_EQ(f.actor->getLongDestination(), c.destination) << c.name;

        // The decision as the actor asks for it; the actor then takes the action over.
        Action* action = f.agent.whatToDoNow(f.actor->getActorKnowledge(), 1);
        // The decision itself makes the actor's knowledge current, whether or not the agent was
        // started.
        EXPECT_EQ(f.agent.getCurrent(), f.actor->getActorKnowledge()) << c.name;
        EXPECT_EQ(action ? static_cast<int>(action->getActionType()) : -1, c.action) << c.name;
        if (action != nullptr) {
            // The action is handed over here as the actor would take it, so that step(8) runs it
            // long enough for a weapon change to finish.
            f.actor->resetCurrentAction(action);
            action->onEnter(f.actor, f.world.game().getGameTime());
        }
        f.world.step(8);
        EXPECT_EQ(f.actor->getCurrentWeapon(), c.weapon) << c.name;
    }
}

TEST(MouseAgent, PointerSetsTheWantedFacing) {
    MouseFixture f;
    Vector4d initial = f.actor->getDirection();
    // Before the start the pointer is ignored; afterwards the actor turns toward it.
    f.agent.mouseMoved(Vector4d(50, 90));
    // After this step the agent takes pointer moves, which is why the same move is repeated below.
    f.world.step(1);
    EXPECT_EQ(f.actor->getDirection(), initial);
    f.agent.mouseMoved(Vector4d(50, 90));
    f.world.step(10);
    Vector4d facing = f.actor->getDirection().normal();
    // From (50, 50) toward (50, 90) the offset is (0, 40), which normalizes to (0, 1).
    EXPECT_NEAR(facing.value(0), 0.0, 1e-6);
    EXPECT_NEAR(facing.value(1), 1.0, 1e-6);

    f.agent.mouseMoved(Vector4d(10, 50));
    f.world.step(10);
    // (10, 50) lies 40 to the left of (50, 50), so the facing ends at (-1, 0).
    facing = f.actor->getDirection().normal();
    EXPECT_NEAR(facing.value(0), -1.0, 1e-6);
    EXPECT_NEAR(facing.value(1), 0.0, 1e-6);
}
