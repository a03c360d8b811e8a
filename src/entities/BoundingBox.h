#ifndef FRAYMARK_ENTITIES_BOUNDINGBOX_H
#define FRAYMARK_ENTITIES_BOUNDINGBOX_H

#include "main/Misc.h"

#include <vector>

/// A closed collision polygon, its corners relative to the owner's position.
class BoundingBox {
public:
    explicit BoundingBox(const std::vector<Vector4d>& inPoints);

    /// Radius of the circle about the owner's position that holds every corner.
    double getRadius() const;
    std::vector<Vector4d> getPoints() const;

    /// This polygon at position against bbox at bbposition; touching or collinear edges count.
    bool checkColision(Vector4d position, const BoundingBox& bbox, Vector4d bbposition) const;
    /// This polygon at position against the segment rayPosition .. rayPosition + rayDisplacment.
    bool rayColision(Vector4d position, Vector4d rayDisplacment, Vector4d rayPosition) const;
    /// Distance from rayPosition to the nearest crossing with that segment; +infinity if none.
    double rayColisionDistance(Vector4d position, Vector4d rayDisplacment,
                               Vector4d rayPosition) const;

    /// (a, b, 0, 0) of the line y = a*x + b through p1 and p2.
    static Vector4d lineCoefficients(Vector4d p1, Vector4d p2);
    /// The segment test: touching and collinear segments count as crossing. The one
    /// implementation, used by every collision, pick-up, hit, movement and line-of-sight test.
    static bool checkIntersection(const Vector4d& s1p1, const Vector4d& s1p2, const Vector4d& s2p1,
                                  const Vector4d& s2p2) {
        return lineInteresctsLineSegment(s1p1, s1p2, s2p1, s2p2) &&
               lineInteresctsLineSegment(s2p1, s2p2, s1p1, s1p2);
    }
    /// Does the line through s1p1 and s1p2 meet the segment s2p1 .. s2p2 (x and y only).
    static bool lineInteresctsLineSegment(const Vector4d& s1p1, const Vector4d& s1p2,
                                          const Vector4d& s2p1, const Vector4d& s2p2) {
        double x1 = s1p1.val[0];
        double y1 = s1p1.val[1];
        double x2 = s1p2.val[0];
        double y2 = s1p2.val[1];
        double a = y1 - y2;
        double b = x2 - x1;
        double k = x1 * y2 - y1 * x2;
        double side1 = (a * s2p1.val[0] + b * s2p1.val[1]) + k;
        double side2 = (a * s2p2.val[0] + b * s2p2.val[1]) + k;
        // A NaN product compares false, so it is no crossing.
        return side1 * side2 <= 0;
    }
    /// Distance from rayPosition to the crossing of edge s1 with segment s2 (which starts at
    /// rayPosition); +infinity or NaN when there is no single crossing point.
    static double crossingDistance(Vector4d s1p1, Vector4d s1p2, Vector4d s2p1, Vector4d s2p2);

private:
    /// False when the segment's bounding circle is too far from this polygon to touch it.
    bool rayWithinReach(const Vector4d& position, const Vector4d& rayDisplacment,
                        const Vector4d& rayPosition) const;

    double radius;
    std::vector<Vector4d> points;
};

#endif
