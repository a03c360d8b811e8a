#ifndef FRAYMARK_MAIN_MISC_H
#define FRAYMARK_MAIN_MISC_H

#include <cassert>
#include <cmath>
#include <cstdint>
#include <type_traits>

/// A point on the game clock, in ticks (one tick per frame of the main loop).
typedef std::uint64_t GameTime;
/// A duration in ticks.
typedef std::uint64_t TimeUnit;

/// World time: one second is this many ticks of the game clock, and the main loop runs this
/// many frames a second.
constexpr int kTicksPerSecond = 30;

/// Holder of the action and weapon enumerations.
class Enumerations {
public:
    enum ActionType {
        Moving = 0,
        Shooting = 1,
        ChangingWeapon = 2,
        Dying = 3,
        Reloading = 4,
        Waiting = 5
    };
    enum WeaponType { Chaingun = 0, Railgun = 1, RocketLuncher = 2, Shotgun = 3, WeaponSize = 4 };
};

/// Four doubles (x, y, z, w): positions, directions and offsets of the world plane (z = w = 0),
/// plus a few non-geometric triples (view origin with zoom, text colours). Trivially copyable and
/// defined here, so that the hot geometry code copies and computes it inline.
struct Vector4d {
    double val[4];

    Vector4d(double x = 0.0, double y = 0.0, double z = 0.0, double w = 0.0) : val{x, y, z, w} {}

    /// Component i (0 = x ... 3 = w); no range test, callers keep i within 0..3.
    double value(int i) const { return val[i]; }
    double dot(const Vector4d& b) const {
        return val[0] * b.val[0] + val[1] * b.val[1] + val[2] * b.val[2] + val[3] * b.val[3];
    }
    /// Sum of squares, but 1e-5 when it compares equal to zero, so length() is never zero.
    double lengthSquared() const {
        double sum = val[0] * val[0] + val[1] * val[1] + val[2] * val[2] + val[3] * val[3];
        return sum == 0.0 ? 0.00001 : sum;
    }
    double length() const { return std::sqrt(lengthSquared()); }
    /// Turns x and y about the z axis; degrees unless radian is set (pi taken as 3.14159265).
    void rotateZ(double arc, bool radian = false);

    Vector4d operator-(const Vector4d& q) const {
        return Vector4d(val[0] - q.val[0], val[1] - q.val[1], val[2] - q.val[2], val[3] - q.val[3]);
    }
    Vector4d operator+(const Vector4d& q) const {
        return Vector4d(val[0] + q.val[0], val[1] + q.val[1], val[2] + q.val[2], val[3] + q.val[3]);
    }
    /// Adds q in place and returns a copy (not a reference).
    Vector4d operator+=(const Vector4d& q) {
        for (int i = 0; i < 4; ++i)
            val[i] += q.val[i];
        return *this;
    }
    Vector4d operator*(double q) const {
        return Vector4d(val[0] * q, val[1] * q, val[2] * q, val[3] * q);
    }
    Vector4d operator/(double q) const {
        assert(q != 0.0);
        return Vector4d(val[0] / q, val[1] / q, val[2] / q, val[3] / q);
    }
    Vector4d normal() const { return *this / length(); }
    /// Replaces this by its normal and returns a copy of the result.
    Vector4d normalize() {
        *this = normal();
        return *this;
    }

    bool operator==(const Vector4d& q) const {
        return val[0] == q.val[0] && val[1] == q.val[1] && val[2] == q.val[2] && val[3] == q.val[3];
    }
    bool operator!=(const Vector4d& q) const { return !(*this == q); }
    /// Lexicographic over x, y, z, w; an equal or NaN pair lets the next component decide.
    bool operator<(const Vector4d& q) const;
};

static_assert(std::is_trivially_copyable<Vector4d>::value,
              "Vector4d is copied by value everywhere");

#endif
