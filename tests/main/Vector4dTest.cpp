/*
 * Checks Vector4d: the floor that keeps lengthSquared above zero, rotateZ with its approximate pi
 * in degrees and radians, the difference between in-place and copying operations, and comparisons
 * with NaN and signed zero.
 */
#include "main/Misc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();

void expectVector(const Vector4d& v, double x, double y, double z, double w) {
    EXPECT_DOUBLE_EQ(v.val[0], x);
    EXPECT_DOUBLE_EQ(v.val[1], y);
    EXPECT_DOUBLE_EQ(v.val[2], z);
    EXPECT_DOUBLE_EQ(v.val[3], w);
}
} // namespace

TEST(Vector4d, LengthFloorKeepsLengthAboveZero) {
    Vector4d zero(0, 0, 0, 0);
    // A zero vector reports 0.00001, so length is sqrt(0.00001) and never zero, and normal divides
    // 0 by it to get zeros.
    EXPECT_EQ(zero.lengthSquared(), 0.00001);
    EXPECT_EQ(zero.length(), 0.0031622776601683794);
    expectVector(zero.normal(), 0, 0, 0, 0);

    // (1e-200)^2 is 1e-400, which underflows to 0 and hits the floor, so the normal's x is 1e-200
    // / 0.0031622776 ≈ 3.16e-198 instead of 1.
    Vector4d tiny(1e-200, 0, 0, 0); // its square underflows to zero
    EXPECT_EQ(tiny.lengthSquared(), 0.00001);
    EXPECT_NEAR(tiny.normal().val[0] / 3.16e-198, 1.0, 1e-3);

    Vector4d v(3, 4, 0, 0);
    EXPECT_EQ(v.length(), 5.0);
    expectVector(v.normal(), 0.6, 0.8, 0, 0);
    // 1+1+1+1 = 4 shows that all four components are summed.
    EXPECT_EQ(Vector4d(1, 1, 1, 1).lengthSquared(), 4.0); // z and w take part
}

TEST(Vector4d, RotateZUsesTheApproximatePi) {
    Vector4d degrees(1, 0, 0, 0);
    // x becomes about 1.79e-09 instead of about 6e-17: since the radian call below gives identical
    // bits, 90 degrees becomes 1.570796325, and cos of that is π/2 − 1.570796325 ≈ 1.7948966e-09.
    degrees.rotateZ(90);
    EXPECT_EQ(degrees.val[0], 1.7948965149208059e-09);
    EXPECT_EQ(degrees.val[1], 1.0);

    Vector4d radians(1, 0, 0, 0);
    radians.rotateZ(1.570796325, true);
    EXPECT_EQ(radians.val[0], degrees.val[0]);
    EXPECT_EQ(radians.val[1], degrees.val[1]);

    Vector4d keepsZW(0, 2, 7, 9);
    // 180 degrees maps y = 2 to −2 within the pi error, and z and w are left as they are.
    keepsZW.rotateZ(180);
    EXPECT_NEAR(keepsZW.val[1], -2.0, 1e-8);
    EXPECT_EQ(keepsZW.val[2], 7.0);
    EXPECT_EQ(keepsZW.val[3], 9.0);
}

TEST(Vector4d, InPlaceOperationsAndCopies) {
    Vector4d v(3, 4, 0, 0);
    // normal() leaves v unchanged, while normalize() changes v and returns the same value.
    Vector4d n = v.normal();
    expectVector(v, 3, 4, 0, 0);
    Vector4d returned = v.normalize();
    expectVector(v, 0.6, 0.8, 0, 0);
    expectVector(returned, 0.6, 0.8, 0, 0);
    EXPECT_TRUE(n == v);

    Vector4d a(1, 2, 3, 4);
    // += returns a copy, so writing to copy afterwards does not reach a.
    Vector4d copy = (a += Vector4d(1, 1, 1, 1));
    expectVector(copy, 2, 3, 4, 5);
    copy.val[0] = 100; // the result is a copy, not a reference to a
    expectVector(a, 2, 3, 4, 5);

    expectVector(Vector4d(1, 2, 3, 4) - Vector4d(4, 3, 2, 1), -3, -1, 1, 3);
    expectVector(Vector4d(1, 2, 3, 4) * 2, 2, 4, 6, 8);
    expectVector(Vector4d(2, 4, 6, 8) / 2, 1, 2, 3, 4);
    // 1+2+3+4 = 10, and value(3) is w.
    EXPECT_EQ(Vector4d(1, 2, 3, 4).dot(Vector4d(1, 1, 1, 1)), 10.0);
    EXPECT_EQ(Vector4d(1, 2, 3, 4).value(3), 4.0);
}

TEST(Vector4d, Comparisons) {
    struct Case {
        Vector4d a;
        Vector4d b;
        bool less;
    };
    // Vectors order by x, then y, then on down to w; a NaN x is neither less nor greater, so y
    // decides.
    const Case cases[] = {
        {Vector4d(1, 5, 0, 0), Vector4d(2, 0, 0, 0), true},
        {Vector4d(2, 0, 0, 0), Vector4d(1, 5, 0, 0), false},
        {Vector4d(1, 2, 3, 4), Vector4d(1, 2, 3, 4), false},
        {Vector4d(0, 0, 0, 1), Vector4d(0, 0, 0, 2), true},
        {Vector4d(kNaN, 1, 0, 0), Vector4d(kNaN, 2, 0, 0), true}, // NaN x: y decides
        {Vector4d(kNaN, 2, 0, 0), Vector4d(kNaN, 1, 0, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a < c.b, c.less) << c.a.val[0] << "," << c.a.val[1];

    // Components compare as doubles: 0 equals −0.0, and a NaN component makes a vector unequal to
    // itself.
    EXPECT_TRUE(Vector4d(0, 0, 0, 0) == Vector4d(-0.0, 0, 0, 0));
    Vector4d nan(kNaN, 0, 0, 0);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(Vector4d(1, 2, 3, 4) != Vector4d(1, 2, 3, 5));
}
