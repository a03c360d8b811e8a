/*
 * Tests ChangeWeaponAction in two ways: through agent decisions in a stepped TestWorld, and by
 * calling onEnter, execute and onExit directly. A decided change lasts four ticks and keeps the
 * old weapon in hand until its last tick. That tick puts the new weapon in hand and starts a
 * waiting action, and the agent decides again at once. The change leaves loaded state and reserves
 * as they were, and a death before the end keeps the old weapon. Values outside the weapon list
 * leave the weapon in hand.
 */
#include "actions/ChangeWeaponAction.h"
#include "entities/Actor.h"
#include "main/Game.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using W = Enumerations::WeaponType;

// Chosen at tick 1, the change ends in the world update of tick 5 = 1 + 4, even for the weapon
// already in hand; the following wait is entered in that same tick.
TEST(ChangeWeaponAction, EndsFourTicksAfterEntry) {
    // Chaingun is the weapon in hand at spawn, as the check after tick 4 shows, so its case
    // changes to the same weapon.
    for (W weapon : {Enumerations::Railgun, Enumerations::Chaingun}) {
        SCOPED_TRACE(weapon);
        TestWorld world;
        Actor* actor = world.addActor(Vector4d(10, 10));
        world.agent(actor).decideOnce([weapon] { return new ChangeWeaponAction(weapon); });
        world.step(1);
        ASSERT_EQ(Enumerations::ChangingWeapon, actor->getCurrentAction()->getActionType());
        EXPECT_EQ(1u, actor->getActionStarted());

        // Through ticks 2 to 4 the change is still running, the spawn weapon is held and the agent
        // has made only its first decision.
        world.step(3);
        EXPECT_EQ(Enumerations::ChangingWeapon, actor->getCurrentAction()->getActionType());
        EXPECT_EQ(Enumerations::Chaingun, actor->getCurrentWeapon());
        EXPECT_EQ(1, world.agent(actor).decisions);

        world.step(1);
        EXPECT_EQ(weapon, actor->getCurrentWeapon());
        EXPECT_EQ(Enumerations::Waiting, actor->getCurrentAction()->getActionType());
        EXPECT_EQ(5u, actor->getActionStarted());
        EXPECT_EQ(2, world.agent(actor).decisions);
    }
}

TEST(ChangeWeaponAction, NeitherLoadsNorUnloads) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    // Takes one shot from the Chaingun reserve of 50, leaving the 49 checked at the end; the
    // Railgun keeps its spawn reserve of 3.
    actor->loadAmmo(Enumerations::Chaingun);
    for (W weapon : {Enumerations::Railgun, Enumerations::Chaingun}) {
        ChangeWeaponAction change(weapon);
        change.onEnter(actor, 0);
        // Executed at tick 4, four ticks after entry at 0, the change reports itself finished.
        ASSERT_TRUE(change.execute(actor, 4));
        change.onExit(actor, 4);
        EXPECT_EQ(weapon, actor->getCurrentWeapon());
    }
    EXPECT_TRUE(actor->isLoaded(Enumerations::Chaingun));
    EXPECT_FALSE(actor->isLoaded(Enumerations::Railgun));
    EXPECT_EQ(49, actor->getAmmo(Enumerations::Chaingun));
    EXPECT_EQ(3, actor->getAmmo(Enumerations::Railgun));
}

TEST(ChangeWeaponAction, CutShortByDeathKeepsTheOldWeapon) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    world.agent(actor).decideOnce([] { return new ChangeWeaponAction(Enumerations::Shotgun); });
    world.step(2);
    // The damage of 500 at tick 2 kills the actor before tick 5, so the change never finishes even
    // over ten more ticks.
    world.game().inflictDamage(actor, 500, 2, actor);
    world.step(10);
    EXPECT_EQ(Enumerations::Chaingun, actor->getCurrentWeapon());
}

TEST(ChangeWeaponAction, ValueThatIsNoWeaponKeepsTheWeaponInHand) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(10, 10));
    actor->setCurrentWeapon(Enumerations::Railgun);
    // WeaponSize, 5 and 7 are cast to WeaponType, and only onEnter and onExit run, with no execute
    // between them.
    for (int value : {int(Enumerations::WeaponSize), 5, 7}) {
        ChangeWeaponAction change(static_cast<W>(value));
        change.onEnter(actor, 0);
        change.onExit(actor, 4);
        EXPECT_EQ(Enumerations::Railgun, actor->getCurrentWeapon()) << value;
    }
}
