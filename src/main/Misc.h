#ifndef FRAYMARK_MAIN_MISC_H
#define FRAYMARK_MAIN_MISC_H

#include <cstdint>

/// A point on the game clock, in ticks (one tick per frame of the main loop).
typedef std::uint64_t GameTime;
/// A duration in ticks.
typedef std::uint64_t TimeUnit;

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
/// plus a few non-geometric triples (view origin with zoom, text colours).
struct Vector4d {
    double val[4];

    Vector4d(double x = 0.0, double y = 0.0, double z = 0.0, double w = 0.0);
    Vector4d(const Vector4d& q);
    Vector4d& operator=(const Vector4d& q) = default;

    /// Component i (0 = x ... 3 = w); no range test, callers keep i within 0..3.
    double value(int i) const { return val[i]; }
    double dot(const Vector4d& b) const;
    /// Sum of squares, but 1e-5 when it compares equal to zero, so length() is never zero.
    double lengthSquared() const;
    double length() const;
    /// Turns x and y about the z axis; degrees unless radian is set (pi taken as 3.14159265).
    void rotateZ(double arc, bool radian = false);

    Vector4d operator-(const Vector4d& q) const;
    Vector4d operator+(const Vector4d& q) const;
    /// Adds q in place and returns a copy (not a reference).
    Vector4d operator+=(const Vector4d& q);
    Vector4d operator*(double q) const;
    Vector4d operator/(double q) const;
    Vector4d normal() const;
    /// Replaces this by its normal and returns a copy of the result.
    Vector4d normalize();

    bool operator==(const Vector4d& q) const;
    bool operator!=(const Vector4d& q) const;
    /// Lexicographic over x, y, z, w; an equal or NaN pair lets the next component decide.
    bool operator<(const Vector4d& q) const;
};

#endif
