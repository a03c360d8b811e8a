#include "entities/Trigger.h"

#include "actions/DieAction.h"
#include "actions/ShootAtAction.h"
#include "entities/Actor.h"
#include "entities/ArmourPack.h"
#include "entities/HealthPack.h"
#include "entities/WeaponPack.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

template <class Pack> Pack* place(Pack* pack) {
    GameFactory::getInstance().addObject(pack);
    return pack;
}

} // namespace

TEST(Trigger, EveryActorTouchingInOneTickIsServed) {
    TestWorld world;
    HealthPack* pack = place(new HealthPack(0, 0, 1, 25));
    Actor* left = world.addActor(Vector4d(-2, 0), 1);
    Actor* right = world.addActor(Vector4d(2, 0), 2);
    Actor* away = world.addActor(Vector4d(20, 0), 2);
    left->setHealth(50);
    right->setHealth(50);
    away->setHealth(50);
    world.step();
    EXPECT_EQ(left->getHealth(), 75);
    EXPECT_EQ(right->getHealth(), 75);
    EXPECT_EQ(away->getHealth(), 50);
    EXPECT_FALSE(pack->isActive());
    // A pack never blocks a step.
    EXPECT_FALSE(pack->checkColision(left, Vector4d(2, 0)));
}

// Neither a full health nor death keeps an actor from taking a pack; the dead one stays dead.
TEST(Trigger, FullHealthAndDeadActorsTakeItToo) {
    TestWorld world;
    HealthPack* pack = place(new HealthPack(0, 0, 1, 25));
    Actor* full = world.addActor(Vector4d(3, 0), 1);
    Actor* dead = world.addActor(Vector4d(-3, 0), 2);
    dead->setHealth(-10);
    dead->resetCurrentAction(new DieAction());
    dead->getCurrentAction()->onEnter(dead, 0);
    world.step();
    EXPECT_FALSE(pack->isActive());
    EXPECT_EQ(full->getHealth(), 100);
    EXPECT_EQ(dead->getHealth(), 15);
    EXPECT_TRUE(dead->isDead());
}

// Taken at tick 100: inactive through tick 1900, active again in the update of 1901 without
// giving anything, taken again at 1902. The actor stays on the pack all the time.
TEST(Trigger, RestsAfterAPickUp) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(1, 1), 1);
    world.step(99);
    ArmourPack* pack = place(new ArmourPack(0, 0, 3, 30));
    world.step();
    EXPECT_EQ(actor->getArmour(), 30);
    EXPECT_FALSE(pack->isActive());
    world.step(1800);
    EXPECT_EQ(world.game().getGameTime(), 1900u);
    EXPECT_FALSE(pack->isActive());
    world.step();
    EXPECT_TRUE(pack->isActive());
    EXPECT_EQ(actor->getArmour(), 30);
    world.step();
    EXPECT_FALSE(pack->isActive());
    EXPECT_EQ(actor->getArmour(), 60);
}

// The health pack's amount is the configured one when it is built, whatever it was handed; the
// armour pack's is the one handed in.
TEST(Trigger, AmountsAreFixedAtConstruction) {
    std::unique_ptr<HealthPack> builtWith40;
    {
        TestWorld::Setup setup;
        setup.config = "trigger.addHealth=40\n";
        TestWorld world(setup);
        builtWith40.reset(new HealthPack(0, 0, 1, 999));
    }
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(100, 100), 1);
    actor->setHealth(10);
    builtWith40->trigger(actor);
    EXPECT_EQ(actor->getHealth(), 50);
    HealthPack(0, 0, 2, 999).trigger(actor);
    EXPECT_EQ(actor->getHealth(), 75);
    ArmourPack armour(0, 0, 3, 7);
    armour.trigger(actor);
    EXPECT_EQ(actor->getArmour(), 7);
    EXPECT_EQ(builtWith40->getType(), Trigger::Health);
    EXPECT_EQ(builtWith40->getColor(), 0xffffffffu);
    EXPECT_EQ(armour.getType(), Trigger::Armour);
    EXPECT_EQ(armour.getColor(), 0xf00fffffu);
}

// Ammunition goes to the pack's weapon, whatever the actor holds, and is not capped.
TEST(Trigger, WeaponPackAddsWithoutCap) {
    TestWorld world;
    Actor* actor = world.addActor(Vector4d(0.5, 0), 1);
    WeaponPack* rockets = place(new WeaponPack(0, 0, Enumerations::RocketLuncher, 4));
    WeaponPack* bullets = place(new WeaponPack(1, 0, Enumerations::Chaingun, 5));
    world.step();
    EXPECT_EQ(actor->getAmmo(Enumerations::RocketLuncher), 5 + 10);
    EXPECT_EQ(actor->getAmmo(Enumerations::Chaingun), 50 + 100);
    EXPECT_EQ(actor->getCurrentWeapon(), Enumerations::Chaingun);
    EXPECT_EQ(rockets->getType(), Trigger::Weapon);
    EXPECT_EQ(rockets->getColor(), ShootAtAction::color[Enumerations::RocketLuncher]);
    EXPECT_FALSE(bullets->isActive());
}

// A reserve configured at the int maximum stays there when a pack adds to it.
TEST(Trigger, WeaponPackSaturatesAtTheIntMaximum) {
    TestWorld world({{}, "weapon.chaingun.ammo=2147483647\n"});
    Actor* actor = world.addActor(Vector4d(0.5, 0), 1);
    place(new WeaponPack(0, 0, Enumerations::Chaingun, 0));
    world.step();
    EXPECT_EQ(actor->getAmmo(Enumerations::Chaingun), 2147483647);
}
