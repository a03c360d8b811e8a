#include "main/Misc.h"

#include <cassert>
#include <cmath>

namespace {
// World code takes pi to be 3.14159265.
const double kDegreesToRadians = 3.14159265 / 180;
} // namespace

Vector4d::Vector4d(double x, double y, double z, double w) {
    val[0] = x;
    val[1] = y;
    val[2] = z;
    val[3] = w;
}

Vector4d::Vector4d(const Vector4d& q) {
    for (int i = 0; i < 4; ++i)
        val[i] = q.val[i];
}

double Vector4d::dot(const Vector4d& b) const {
    return val[0] * b.val[0] + val[1] * b.val[1] + val[2] * b.val[2] + val[3] * b.val[3];
}

double Vector4d::lengthSquared() const {
    double sum = val[0] * val[0] + val[1] * val[1] + val[2] * val[2] + val[3] * val[3];
    if (sum == 0.0)
        return 0.00001;
    return sum;
}

double Vector4d::length() const {
    return std::sqrt(lengthSquared());
}

void Vector4d::rotateZ(double arc, bool radian) {
    double angle = radian ? arc : arc * kDegreesToRadians;
    double c = std::cos(angle);
    double s = std::sin(angle);
    double x = val[0];
    double y = val[1];
    val[0] = c * x - s * y;
    val[1] = s * x + c * y;
}

Vector4d Vector4d::operator-(const Vector4d& q) const {
    return Vector4d(val[0] - q.val[0], val[1] - q.val[1], val[2] - q.val[2], val[3] - q.val[3]);
}

Vector4d Vector4d::operator+(const Vector4d& q) const {
    return Vector4d(val[0] + q.val[0], val[1] + q.val[1], val[2] + q.val[2], val[3] + q.val[3]);
}

Vector4d Vector4d::operator+=(const Vector4d& q) {
    for (int i = 0; i < 4; ++i)
        val[i] += q.val[i];
    return *this;
}

Vector4d Vector4d::operator*(double q) const {
    return Vector4d(val[0] * q, val[1] * q, val[2] * q, val[3] * q);
}

Vector4d Vector4d::operator/(double q) const {
    assert(q != 0.0);
    return Vector4d(val[0] / q, val[1] / q, val[2] / q, val[3] / q);
}

Vector4d Vector4d::normal() const {
    return *this / length();
}

Vector4d Vector4d::normalize() {
    *this = normal();
    return *this;
}

bool Vector4d::operator==(const Vector4d& q) const {
    return val[0] == q.val[0] && val[1] == q.val[1] && val[2] == q.val[2] && val[3] == q.val[3];
}

bool Vector4d::operator!=(const Vector4d& q) const {
    return !(*this == q);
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
