/*
 * Tests ActorKnowledge and ActorInfo. updateSpotting builds lists of living actors in clear sight,
 * split by team into friends and foes and sorted by name. Each entry is an ActorInfo snapshot that
 * later changes to the actor do not touch. The actor's own getters read it live, while getSelf
 * returns a detached copy. The estimated time to reach a point follows from the configured actor
 * speed. ActorInfo defaults to an empty name, zero vectors, zero health and team zero. Names sort
 * byte-wise as unsigned values.
 */
#include "agents/ActorKnowledge.h"
#include "actions/DieAction.h"
#include "agents/ActorInfo.h"
#include "entities/Actor.h"
#include "main/Game.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Keeps list order, so the tests compare sorting as well as content.
std::vector<std::string> names(const std::vector<ActorInfo>& infos) {
    std::vector<std::string> result;
    for (const ActorInfo& info : infos)
        result.push_back(info.getName());
    return result;
}

} // namespace

// The map holds one wall from (20, 0) to (20, 20).
TEST(ActorKnowledge, SeesLivingActorsThatNoWallHides) {
    // Only the map file is given; the other two settings are left empty.
    TestWorld world({{}, "", "agents-sight.map"});
    Actor* observer = world.addActor(Vector4d(10, 10), 1, "observer");
    world.addActor(Vector4d(30, 10), 2, "behindWall");
    // 65537 is 65536 + 1, so this actor counts as a friend of the team-1 observer.
    world.addActor(Vector4d(10, 30), 65537, "mate");
    // Seen through the mate: actors never block the view.
    world.addActor(Vector4d(10, 50), 2, "foe");
    world.addActor(Vector4d(0, 40), 2, "twin");
    world.addActor(Vector4d(5, 60), 3, "twin");
    // An actor at exactly the observer's position is never listed, while one 0.000001 away is seen
    // as a foe.
    world.addActor(Vector4d(10, 10), 2, "onTheSpot");
    world.addActor(Vector4d(10.000001, 10), 2, "aHairAway");
    // A dead actor is left out of every list, even though it stands in sight.
    Actor* dead = world.addActor(Vector4d(5, 5), 2, "dead");
    dead->resetCurrentAction(new DieAction());

    ActorKnowledge* knowledge = observer->getActorKnowledge();
    // The lists stay empty until the first spotting pass.
    EXPECT_TRUE(knowledge->getSeenActors().empty());
    EXPECT_TRUE(knowledge->getSeenFoes().empty());

    knowledge->updateSpotting();
    // Teams are compared as 16-bit numbers: 65537 is team 1.
    EXPECT_EQ(names(knowledge->getSeenFriends()), std::vector<std::string>({"mate"}));
    std::vector<ActorInfo> foes = knowledge->getSeenFoes();
    // behindWall is hidden by the wall and mate is a friend, so the foes left, sorted by name, are
    // aHairAway, foe and twin.
    EXPECT_EQ(names(foes), std::vector<std::string>({"aHairAway", "foe", "twin"}));
    // Of two actors with one name, the first in the actor list is seen.
    EXPECT_EQ(foes[2].getTeam(), 2);
    EXPECT_EQ(foes[2].getPosition(), Vector4d(0, 40));
    // The full list is friends and foes together, sorted by name.
    EXPECT_EQ(names(knowledge->getSeenActors()),
              std::vector<std::string>({"aHairAway", "foe", "mate", "twin"}));

    // The lists keep the snapshots of the last pass until the next one.
    Actor* foe = world.game().getActors()[3];
    foe->setHealth(7);
    // foes[1] is foe's snapshot, which keeps its health of 100 after the actor drops to 7.
    EXPECT_EQ(knowledge->getSeenFoes()[1].getHealth(), 100);
    // Once dead, foe drops out at the next pass.
    foe->resetCurrentAction(new DieAction());
    knowledge->updateSpotting();
    EXPECT_EQ(names(knowledge->getSeenFoes()), std::vector<std::string>({"aHairAway", "twin"}));
    // A name changed in the middle of the battle takes its new place in the order.
    world.game().getActors()[7]->setName("zed");
    knowledge->updateSpotting();
    EXPECT_EQ(names(knowledge->getSeenFoes()), std::vector<std::string>({"twin", "zed"}));
}

TEST(ActorKnowledge, NoOneInSightGivesEmptyLists) {
    TestWorld world({{}, "", "agents-sight.map"});
    Actor* observer = world.addActor(Vector4d(10, 10), 1, "observer");
    // At (30, 5) the wall from (20, 0) to (20, 20) lies between this actor and the observer.
    world.addActor(Vector4d(30, 5), 2, "behindWall");
    ActorKnowledge* knowledge = observer->getActorKnowledge();
    knowledge->updateSpotting();
    EXPECT_TRUE(knowledge->getSeenActors().empty());
    EXPECT_TRUE(knowledge->getSeenFriends().empty());
    EXPECT_TRUE(knowledge->getSeenFoes().empty());
}

TEST(ActorKnowledge, OwnStateIsReadLiveAndSnapshotsStayPut) {
    TestWorld world;
    // 65538 is 65536 + 2, so the team reads as 2.
    Actor* actor = world.addActor(Vector4d(3, 4), 65538, "me");
    ActorKnowledge* knowledge = actor->getActorKnowledge();
    // Snapshot taken before the changes below.
    ActorInfo before = knowledge->getSelf();

    actor->setHealth(42);
    actor->setArmour(9);
    actor->addAmmo(Enumerations::Railgun, 2);
    actor->loadAmmo(Enumerations::Shotgun);
    actor->setCurrentWeapon(Enumerations::RocketLuncher);

    EXPECT_STREQ(knowledge->getName(), "me");
    EXPECT_EQ(knowledge->getTeam(), 2);
    EXPECT_EQ(knowledge->getHealth(), 42);
    EXPECT_EQ(knowledge->getArmour(), 9);
    // The spawn Railgun reserve of 3 plus the 2 added.
    EXPECT_EQ(knowledge->getAmmo(Enumerations::Railgun), 5);
    EXPECT_TRUE(knowledge->isLoaded(Enumerations::Shotgun));
    EXPECT_FALSE(knowledge->isLoaded(Enumerations::Railgun));
    EXPECT_EQ(knowledge->getWeaponType(), Enumerations::RocketLuncher);
    EXPECT_EQ(knowledge->getPosition(), Vector4d(3, 4));
    EXPECT_EQ(knowledge->getActor(), actor);
    EXPECT_EQ(knowledge->getNavigation(), actor->getNavigation());

    ActorInfo now = knowledge->getSelf();
    EXPECT_EQ(now.getHealth(), 42);
    EXPECT_EQ(now.getArmour(), 9);
    EXPECT_EQ(now.getTeam(), 2);
    EXPECT_EQ(now.getWeaponType(), Enumerations::RocketLuncher);
    EXPECT_EQ(now.getDirection(), actor->getDirection());
    // The earlier snapshot keeps the spawn health of 100 and the spawn weapon.
    EXPECT_EQ(before.getHealth(), 100);
    EXPECT_EQ(before.getWeaponType(), Enumerations::Chaingun);

    // Writes to the copy do not reach the actor.
    now.setHealth(1);
    now.setPosition(Vector4d(9, 9));
    EXPECT_EQ(actor->getHealth(), 42);
    EXPECT_EQ(actor->getPosition(), Vector4d(3, 4));
}

TEST(ActorKnowledge, EstimatedTimeToReach) {
    struct Case {
        const char* speed;
        Vector4d from;
        Vector4d to;
        int ticks;
    };
    // The finite cases fit 30 times distance over speed, truncated: a distance of 10 at speed 10
    // gives 30, and a distance of 5 at speed 10 gives 15.
    const Case cases[] = {
        {"10.0", Vector4d(5, 5), Vector4d(5, 5), 0},
        {"10.0", Vector4d(0, 0), Vector4d(10, 0), 30},
        {"20.0", Vector4d(0, 0), Vector4d(10, 0), 15},
        {"10.0", Vector4d(0, 0), Vector4d(3, 4), 15},
        // 29.99... ticks: truncated.
        {"10.0", Vector4d(0, 0), Vector4d(9.999, 0), 29},
        // Standing actors and walks too long to count never arrive.
        {"0", Vector4d(0, 0), Vector4d(10, 0), INT_MAX},
        {"-5", Vector4d(0, 0), Vector4d(10, 0), INT_MAX},
        {"10.0", Vector4d(0, 0), Vector4d(1e300, 0), INT_MAX},
    };
    for (const Case& c : cases) {
        // Only the speed option is set, as configuration text; no map file is given.
        TestWorld world({{}, std::string("actor.speed=") + c.speed + "\n", ""});
        Actor* actor = world.addActor(Vector4d(0, 0));
        EXPECT_EQ(actor->getActorKnowledge()->getEstimatedTimeToReach(c.from, c.to), c.ticks)
            << "speed " << c.speed << " to x " << c.to.value(0);
    }
}

TEST(ActorInfo, DefaultsAndNameOrder) {
    ActorInfo info;
    EXPECT_STREQ(info.getName(), "");
    EXPECT_EQ(info.getPosition(), Vector4d(0, 0, 0, 0));
    EXPECT_EQ(info.getDirection(), Vector4d(0, 0, 0, 0));
    EXPECT_EQ(info.getHealth(), 0);
    EXPECT_EQ(info.getTeam(), 0);

    TestWorld world;
    ActorInfo a(world.addActor(Vector4d(0, 0), 1, "ab"));
    ActorInfo b(world.addActor(Vector4d(0, 0), 1, "abc"));
    // Bytes above 127 sort after ASCII, whatever the signedness of char.
    ActorInfo c(world.addActor(Vector4d(0, 0), 1, "\xc3\xa9"));
    // The empty default name sorts first, and a prefix sorts before its longer name.
    EXPECT_TRUE(info < a);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a < a);
    EXPECT_TRUE(b < c);
}
