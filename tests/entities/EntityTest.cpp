/*
 * Tests the base Entity through Probe, a minimal subclass that places itself at a given point and
 * reads the inherited id. It covers id numbering, what construction draws from the random
 * generator and sets up, collision and ray tests offset by the entity's position, the base
 * update's message, and the wall ray query made through the current game. Each test builds a
 * TestWorld before creating any entity.
 */
#include "entities/Entity.h"

#include "entities/Wall.h"
#include "main/GameFactory.h"
#include "main/RandomGenerator.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {
// Adds nothing but a positioning constructor and a reader for the id field, so every other
// behaviour checked is Entity's own.
class Probe : public Entity {
public:
    explicit Probe(Vector4d at = Vector4d()) { setPosition(at); }
    std::int64_t getId() const { return id; }
};
} // namespace

// A Wall created between the two probes takes the id in between, so the counter is shared by Probe
// and Wall rather than kept per kind.
TEST(Entity, IdsCountUpAcrossAllKinds) {
    TestWorld world;
    Probe first;
    Wall wall(Vector4d(), Vector4d(1, 1));
    Probe third;
    EXPECT_EQ(third.getId(), first.getId() + 2);
}

TEST(Entity, ConstructionDrawsTheFacingAndSetsTheDefaultSquare) {
    TestWorld world;
    // Seeding with 7 again replays the same sequence, so r1 and r2 are exactly the values the
    // constructor will draw and next is the draw after them.
    RandomGenerator::getInstance().seed(7);
    double r1 = RandomGenerator::getInstance().random();
    double r2 = RandomGenerator::getInstance().random();
    double next = RandomGenerator::getInstance().random();
    RandomGenerator::getInstance().seed(7);

    Probe probe;
    // The first draw gives y, the second x, with an x offset of 0.500001.
    EXPECT_EQ(probe.getDirection(), Vector4d(r2 - 0.500001, r1 - 0.5).normal());
    EXPECT_EQ(RandomGenerator::getInstance().random(), next) << "exactly two draws";

    EXPECT_TRUE(probe.isValid());
    EXPECT_FALSE(probe.solid);
    EXPECT_EQ(probe.getPosition(), Vector4d());
    // The default 5 x 5 square has its farthest corner at (2.5, 2.5): sqrt(2.5² + 2.5²) = 3.5355.
    EXPECT_DOUBLE_EQ(probe.getBoundingRadius(), 3.5355339059327378);
    std::vector<Vector4d> points = probe.getBoundingPoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], Vector4d(-2.5, -2.5));
    EXPECT_EQ(points[1], Vector4d(2.5, -2.5));
    EXPECT_EQ(points[2], Vector4d(2.5, 2.5));
    EXPECT_EQ(points[3], Vector4d(-2.5, 2.5));

    probe.setDirection(Vector4d(3, 4));
    EXPECT_EQ(probe.getDirection(), Vector4d(3, 4)) << "stored without normalising";
    probe.invalidate();
    EXPECT_FALSE(probe.isValid());
}

// The mover at (10, 1) has its square from x 7.5 to 12.5, clear of still's square from -2.5 to
// 2.5; a step of (-6, 0) puts it at (4, 1), so its left edge at 1.5 overlaps.
TEST(Entity, CollisionPlacesTheMoverAtItsPositionPlusItsStep) {
    TestWorld world;
    Probe still(Vector4d(0, 0));
    Probe mover(Vector4d(10, 1));
    EXPECT_FALSE(still.checkColision(&mover, Vector4d()));
    EXPECT_TRUE(still.checkColision(&mover, Vector4d(-6, 0)));
    // The first argument is the displacement, the second the start: the ray runs from x -10 to 10
    // and meets still's left edge at -2.5, 7.5 along, and the mover's left edge at 7.5, 17.5
    // along.
    EXPECT_TRUE(still.rayColision(Vector4d(20, 0), Vector4d(-10, 0)));
    EXPECT_DOUBLE_EQ(still.rayColisionDistance(Vector4d(20, 0), Vector4d(-10, 0)), 7.5);
    EXPECT_DOUBLE_EQ(mover.rayColisionDistance(Vector4d(20, 0), Vector4d(-10, 0)), 17.5);
}

// Entity's own update writes this line to standard error; Wall's update is shown below to write
// nothing.
TEST(Entity, BaseUpdateComplains) {
    TestWorld world;
    Probe probe;
    testing::internal::CaptureStderr();
    probe.update(1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "entity->update()\n");
}

TEST(Entity, WallRayTestAsksTheGamesWalls) {
    TestWorld world;
    GameFactory& factory = GameFactory::getInstance();
    Probe* asker = new Probe(Vector4d(100, 100));
    factory.addObject(asker);
    // No wall is in the game yet, so the ray from (0, -10) to (0, 10) meets nothing.
    EXPECT_FALSE(asker->anyRayCrateColision(Vector4d(0, 20), Vector4d(0, -10)));
    factory.addObject(new Wall(Vector4d(-5, 0), Vector4d(5, 0)));
    // The asker only supplies the graph: the ray need not touch it.
    EXPECT_TRUE(asker->anyRayCrateColision(Vector4d(0, 20), Vector4d(0, -10)));
    // Starting at (10, -10) the ray runs along x = 10, beyond the wall's end at x = 5.
    EXPECT_FALSE(asker->anyRayCrateColision(Vector4d(0, 20), Vector4d(10, -10)));
}
