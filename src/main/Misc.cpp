/*
 * Out-of-line Vector4d operations: a turn of the x, y pair about the z axis and a lexicographic
 * strict ordering.
 */
#include "main/Misc.h"

#include <cmath>

namespace {
// World code takes pi to be 3.14159265.
const double kDegreesToRadians = 3.14159265 / 180;
} // namespace

void Vector4d::rotateZ(double arc, bool radian) {
    double angle = radian ? arc : arc * kDegreesToRadians;
    double c = std::cos(angle);
    double s = std::sin(angle);
    // Both old components are saved first, because val[0] is overwritten before val[1] is computed
    // from the original x.
    double x = val[0];
    double y = val[1];
    val[0] = c * x - s * y;
    val[1] = s * x + c * y;
}

bool Vector4d::operator<(const Vector4d& q) const {
    for (int i = 0; i < 4; ++i) {
        if (val[i] < q.val[i])
            return true;
        if (val[i] > q.val[i])
            return false;
    }
    return false;
}
