#include "entities/BoundingBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const double kInfinity = std::numeric_limits<double>::infinity();
// The length of the zero vector: a crossing at the ray's very start.
const double kLengthFloor = 0.0031622776601683794;

// The 5 x 5 square every entity carries.
BoundingBox square() {
    return BoundingBox(
        {Vector4d(-2.5, -2.5), Vector4d(2.5, -2.5), Vector4d(2.5, 2.5), Vector4d(-2.5, 2.5)});
}
} // namespace

TEST(BoundingBox, RadiusHoldsTheFarthestCorner) {
    EXPECT_DOUBLE_EQ(square().getRadius(), 3.5355339059327378);
    EXPECT_EQ(square().getPoints().size(), 4u);
    EXPECT_DOUBLE_EQ(BoundingBox({Vector4d(1, 0), Vector4d(0, -3), Vector4d(2, 2)}).getRadius(),
                     3.0);
    EXPECT_EQ(BoundingBox({}).getRadius(), 0.0);
    // A lone point at the origin counts with the length floor.
    EXPECT_DOUBLE_EQ(BoundingBox({Vector4d()}).getRadius(), kLengthFloor);
}

TEST(BoundingBox, SquaresCollideWhenEdgesCrossTouchOrLieOnOneLine) {
    struct Case {
        Vector4d other;
        bool collides;
    };
    const Case cases[] = {
        {Vector4d(4, 1), true},      // edges cross
        {Vector4d(0, 0), true},      // coinciding edges are collinear
        {Vector4d(6, 0), true},      // apart, but bottom and top edges are collinear
        {Vector4d(0, 6), true},      // the same with the side edges
        {Vector4d(7.1, 0), false},   // beyond the circle pre-check
        {Vector4d(6, 0.5), false},   // apart, no edge on a shared line
        {Vector4d(5, 5), true},      // corners touch
        {Vector4d(5.1, 5.1), false}, // corners apart
    };
    BoundingBox box = square();
    for (const Case& c : cases) {
        EXPECT_EQ(box.checkColision(Vector4d(), square(), c.other), c.collides)
            << "other at " << c.other.val[0] << ", " << c.other.val[1];
        EXPECT_EQ(square().checkColision(c.other, box, Vector4d()), c.collides);
    }
}

TEST(BoundingBox, PolygonInsideAnotherWithoutTouchingEdgesIsNoCollision) {
    BoundingBox tiny({Vector4d(-1, -1), Vector4d(1, -1), Vector4d(1, 1), Vector4d(-1, 1)});
    EXPECT_FALSE(square().checkColision(Vector4d(), tiny, Vector4d(0.5, 0)));
}

TEST(BoundingBox, RayCrossingsAndNearestDistance) {
    struct Case {
        const char* name;
        Vector4d from;
        Vector4d displacement;
        bool crosses;
        double distance;
    };
    const Case cases[] = {
        // Left edge at 7.5, right edge at 12.5; top and bottom are parallel to the ray.
        {"through the middle", Vector4d(-10, 0), Vector4d(20, 0), true, 7.5},
        {"ending on the left edge", Vector4d(-10, 0), Vector4d(7.5, 0), true, 7.5},
        {"starting on the left edge", Vector4d(-2.5, 0), Vector4d(10, 0), true, kLengthFloor},
        {"through two corners", Vector4d(-10, -10), Vector4d(20, 20), true, std::sqrt(2.0) * 7.5},
        {"past a corner", Vector4d(0, -10), Vector4d(10, 10), false, kInfinity},
        {"stopping short", Vector4d(-10, 0), Vector4d(7, 0), false, kInfinity},
        {"passing above", Vector4d(-10, 3), Vector4d(20, 0), false, kInfinity},
        {"far away", Vector4d(100, 100), Vector4d(1, 0), false, kInfinity},
        // Along the line of the bottom edge: collinear counts as a crossing, and the left
        // edge's crossing gives the distance.
        {"along the bottom edge", Vector4d(-10, -2.5), Vector4d(20, 0), true, 7.5},
        // Along the line of the left edge: the bottom edge is met first.
        {"up the left edge", Vector4d(-2.5, -10), Vector4d(0, 20), true, 7.5},
    };
    BoundingBox box = square();
    for (const Case& c : cases) {
        EXPECT_EQ(box.rayColision(Vector4d(), c.displacement, c.from), c.crosses) << c.name;
        double distance = box.rayColisionDistance(Vector4d(), c.displacement, c.from);
        if (std::isinf(c.distance))
            EXPECT_TRUE(std::isinf(distance) && distance > 0) << c.name << ": " << distance;
        else
            EXPECT_DOUBLE_EQ(distance, c.distance) << c.name;
    }
}

TEST(BoundingBox, BoxAwayFromTheOriginIsShiftedByItsPosition) {
    BoundingBox box = square();
    Vector4d at(100, 50);
    EXPECT_TRUE(box.rayColision(at, Vector4d(20, 0), Vector4d(90, 50)));
    EXPECT_DOUBLE_EQ(box.rayColisionDistance(at, Vector4d(20, 0), Vector4d(90, 50)), 7.5);
    EXPECT_FALSE(box.rayColision(Vector4d(), Vector4d(20, 0), Vector4d(90, 50)));
}

TEST(BoundingBox, SegmentTestCountsTouchingAndCollinearSegments) {
    struct Case {
        const char* name;
        Vector4d a1, a2, b1, b2;
        bool crosses;
    };
    const Case cases[] = {
        {"crossing", Vector4d(0, 0), Vector4d(10, 10), Vector4d(0, 10), Vector4d(10, 0), true},
        {"touching at an end", Vector4d(0, 0), Vector4d(10, 0), Vector4d(5, 0), Vector4d(5, 5),
         true},
        {"sharing an end", Vector4d(0, 0), Vector4d(10, 0), Vector4d(10, 0), Vector4d(20, 5), true},
        {"collinear apart", Vector4d(0, 0), Vector4d(1, 0), Vector4d(5, 0), Vector4d(6, 0), true},
        {"parallel", Vector4d(0, 0), Vector4d(10, 0), Vector4d(0, 1), Vector4d(10, 1), false},
        {"short of the other", Vector4d(0, 0), Vector4d(10, 0), Vector4d(5, 1), Vector4d(5, 5),
         false},
        {"point on the other's line", Vector4d(20, 0), Vector4d(20, 0), Vector4d(0, 0),
         Vector4d(10, 0), true},
        {"point off the other's line", Vector4d(5, 1), Vector4d(5, 1), Vector4d(0, 0),
         Vector4d(10, 0), false},
        {"NaN", Vector4d(std::nan(""), 0), Vector4d(10, 0), Vector4d(5, -5), Vector4d(5, 5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoundingBox::checkIntersection(c.a1, c.a2, c.b1, c.b2), c.crosses) << c.name;
        EXPECT_EQ(BoundingBox::checkIntersection(c.b1, c.b2, c.a1, c.a2), c.crosses) << c.name;
    }
}
