/*
 * Tests Wall as a solid segment: its stored end points and silent update, ray crossings and
 * distances against the segment, collinear rays included, and whether a mover's step is blocked.
 * Distances go through expectDistance, so a miss only has to be some positive infinity. Mover is a
 * bare entity placed at a point with the default square.
 */
#include "entities/Wall.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {
// Expected distance when the ray has no single crossing point, whether it misses or runs along the
// wall's line.
const double kInfinity = std::numeric_limits<double>::infinity();

class Mover : public Entity {
public:
    explicit Mover(Vector4d at) { setPosition(at); }
};

// An infinite expectation only needs a positive infinity; a finite one is compared by
// EXPECT_DOUBLE_EQ, within a few units in the last place.
void expectDistance(double actual, double expected, const char* name) {
    if (std::isinf(expected))
        EXPECT_TRUE(std::isinf(actual) && actual > 0) << name << ": " << actual;
    else
        EXPECT_DOUBLE_EQ(actual, expected) << name;
}
} // namespace

// The end points are stored as given while the position stays at the origin, so a wall's geometry
// does not come from its position.
TEST(Wall, IsASolidSegmentThatDoesNothingPerTick) {
    TestWorld world;
    Wall wall(Vector4d(1, 2), Vector4d(3, 4));
    EXPECT_TRUE(wall.solid);
    EXPECT_EQ(wall.getStartPoint(), Vector4d(1, 2));
    EXPECT_EQ(wall.getEndPoint(), Vector4d(3, 4));
    EXPECT_EQ(wall.getPosition(), Vector4d());
    testing::internal::CaptureStderr();
    wall.update(1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Slanted case traced: from (0, -4) with displacement (6, 8) the ray reaches y = 0 halfway, at (3,
// 0), which is sqrt(3² + 4²) = 5 from the start.
TEST(Wall, RaysAgainstTheSegment) {
    TestWorld world;
    Wall horizontal(Vector4d(0, 0), Vector4d(10, 0));
    Wall vertical(Vector4d(0, 0), Vector4d(0, 10));
    struct Case {
        const char* name;
        Wall* wall;
        Vector4d from;
        Vector4d displacement;
        bool crosses;
        double distance;
    };
    // For the vertical wall along x 0 to 10, the ray from (0, -5) first meets the overlap at y 0
    // and the one from (0, 15) at y 10, both 5 away; one starting at (0, 3) is already inside and
    // gets the length reported for a zero vector, not 0.
    const Case cases[] = {
        {"across", &horizontal, Vector4d(5, -5), Vector4d(0, 10), true, 5},
        {"short of it", &horizontal, Vector4d(5, -5), Vector4d(0, 4), false, kInfinity},
        {"ending on it", &horizontal, Vector4d(5, -5), Vector4d(0, 5), true, 5},
        {"slanted", &horizontal, Vector4d(0, -4), Vector4d(6, 8), true, 5},
        {"across the vertical one", &vertical, Vector4d(-3, 4), Vector4d(10, 0), true, 3},
        // Collinear and not vertical: a crossing without a single point, so no distance.
        {"along its line", &horizontal, Vector4d(20, 0), Vector4d(1, 0), true, kInfinity},
        // Collinear and vertical: the nearer end of the overlap along the ray.
        {"up into the vertical one", &vertical, Vector4d(0, -5), Vector4d(0, 20), true, 5},
        {"down into the vertical one", &vertical, Vector4d(0, 15), Vector4d(0, -10), true, 5},
        {"starting inside the vertical one", &vertical, Vector4d(0, 3), Vector4d(0, 20), true,
         0.0031622776601683794},
        {"up its line, apart", &vertical, Vector4d(0, 20), Vector4d(0, 5), true, kInfinity},
    };
    // Both queries take the displacement first and the start second; a collinear ray must still
    // yield a number or infinity, never NaN.
    for (const Case& c : cases) {
        EXPECT_EQ(c.wall->rayColision(c.displacement, c.from), c.crosses) << c.name;
        double distance = c.wall->rayColisionDistance(c.displacement, c.from);
        EXPECT_FALSE(std::isnan(distance)) << c.name;
        expectDistance(distance, c.distance, c.name);
    }
}

// Only the centre's path from the position to position plus step is tested against the segment, so
// the mover's square plays no part.
TEST(Wall, BlocksOnlyTheMoversCentrePath) {
    TestWorld world;
    Wall wall(Vector4d(0, 0), Vector4d(10, 0));
    struct Case {
        const char* name;
        Vector4d at;
        Vector4d step;
        bool collides;
    };
    // A zero step is a point path: lying anywhere on the wall's infinite line counts as collinear
    // and blocks, even at x 30 beyond the end, while 0.01 off the line does not.
    const Case cases[] = {
        {"stepping across", Vector4d(5, -1), Vector4d(0, 2), true},
        {"path collinear with the wall", Vector4d(20, 0), Vector4d(1, 0), true},
        {"path beside the wall's line", Vector4d(20, 1), Vector4d(1, 0), false},
        {"square overlapping, centre clear", Vector4d(5, 2), Vector4d(1, 0), false},
        {"standing on the wall's line beyond it", Vector4d(30, 0), Vector4d(), true},
        {"standing on the wall", Vector4d(5, 0), Vector4d(), true},
        {"standing just off the line", Vector4d(5, 0.01), Vector4d(), false},
    };
    for (const Case& c : cases) {
        Mover mover(c.at);
        EXPECT_EQ(wall.checkColision(&mover, c.step), c.collides) << c.name;
    }
}
