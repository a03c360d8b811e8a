/*
 * Implements the polygon collision tests. Corners are stored relative to the owner and shifted by
 * the position passed to each call. Every test first rejects with a cheap circle check, the radius
 * being the distance of the farthest corner from the origin. Only then does it walk the edges,
 * closing the polygon by wrapping the last corner back to the first. All edge tests go through
 * checkIntersection, and crossingDistance then finds the crossing point along the ray for
 * rayColisionDistance.
 */
#include "entities/BoundingBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const double kInfinity = std::numeric_limits<double>::infinity();

bool isVertical(const Vector4d& p1, const Vector4d& p2) {
    // An exact zero x difference marks a vertical segment, the one case where lineCoefficients
    // would divide by zero.
    return p1.val[0] - p2.val[0] == 0.0;
}
} // namespace

BoundingBox::BoundingBox(const std::vector<Vector4d>& inPoints) : radius(0.0), points(inPoints) {
    double largest = 0.0;
    for (const Vector4d& point : points) {
        double lengthSquared = point.lengthSquared();
        if (lengthSquared > largest)
            largest = lengthSquared;
    }
    // The square root is taken once, after the loop; for the default square with corners at (±2.5,
    // ±2.5) the largest squared length is 12.5, so the radius is about 3.54. An empty corner list
    // leaves it 0.
    radius = std::sqrt(largest);
}

double BoundingBox::getRadius() const {
    return radius;
}

std::vector<Vector4d> BoundingBox::getPoints() const {
    return points;
}

bool BoundingBox::checkColision(Vector4d position, const BoundingBox& bbox,
                                Vector4d bbposition) const {
    double reach = bbox.radius + radius;
    // Squared distances spare a square root, and centres exactly reach apart still go on to the
    // edge tests.
    if ((position - bbposition).lengthSquared() > reach * reach)
        return false;
    std::size_t n = points.size();
    std::size_t m = bbox.points.size();
    // Each edge of this polygon is tested against each edge of the other, n times m tests; with no
    // corners on either side the loops are skipped and the result is false.
    for (std::size_t i = 0; i < n; ++i) {
        Vector4d s1p1 = points[i] + position;
        Vector4d s1p2 = points[(i + 1) % n] + position;
        for (std::size_t j = 0; j < m; ++j) {
            Vector4d s2p1 = bbox.points[j] + bbposition;
            Vector4d s2p2 = bbox.points[(j + 1) % m] + bbposition;
            if (checkIntersection(s1p1, s1p2, s2p1, s2p2))
                return true;
        }
    }
    return false;
}

bool BoundingBox::rayWithinReach(const Vector4d& position, const Vector4d& rayDisplacment,
                                 const Vector4d& rayPosition) const {
    // Circle pre-check about the segment's middle: only close segments reach the edge tests.
    Vector4d middle = rayPosition + rayDisplacment / 2;
    // Every point of the segment lies within half its length of the middle, so this circle covers
    // it: a ray of length 10 against a radius of 3.54 gives a reach of 8.54.
    double reach = rayDisplacment.length() / 2 + radius;
    // Written as a negated comparison, so a NaN distance compares false and passes on to the edge
    // tests.
    return !((position - middle).lengthSquared() > reach * reach);
}

bool BoundingBox::rayColision(Vector4d position, Vector4d rayDisplacment,
                              Vector4d rayPosition) const {
    if (!rayWithinReach(position, rayDisplacment, rayPosition))
        return false;
    Vector4d rayEnd = rayPosition + rayDisplacment;
    std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (checkIntersection(points[i] + position, points[(i + 1) % n] + position, rayPosition,
                              rayEnd))
            return true;
    }
    return false;
}

double BoundingBox::rayColisionDistance(Vector4d position, Vector4d rayDisplacment,
                                        Vector4d rayPosition) const {
    if (!rayWithinReach(position, rayDisplacment, rayPosition))
        return kInfinity;
    // Stays +infinity when no edge crosses the ray.
    double closest = kInfinity;
    Vector4d rayEnd = rayPosition + rayDisplacment;
    std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vector4d s1p1 = points[i] + position;
        Vector4d s1p2 = points[(i + 1) % n] + position;
        if (!checkIntersection(s1p1, s1p2, rayPosition, rayEnd))
            continue;
        // A NaN from crossingDistance fails the comparison below, so it never becomes the closest.
        double distance = crossingDistance(s1p1, s1p2, rayPosition, rayEnd);
        if (distance < closest)
            closest = distance;
    }
    return closest;
}

Vector4d BoundingBox::lineCoefficients(Vector4d p1, Vector4d p2) {
    // The slope; for p1 (0, 1) and p2 (2, 5), a is 2 and b is 1. Callers check isVertical first,
    // since equal x values divide by zero here.
    double a = (p2.val[1] - p1.val[1]) / (p2.val[0] - p1.val[0]);
    double b = p1.val[1] - a * p1.val[0];
    return Vector4d(a, b, 0, 0);
}

// Callers have already seen the segment test pass for (s1, s2).
double BoundingBox::crossingDistance(Vector4d s1p1, Vector4d s1p2, Vector4d s2p1, Vector4d s2p2) {
    bool s1Vertical = isVertical(s1p1, s1p2);
    bool s2Vertical = isVertical(s2p1, s2p2);
    double x;
    double y;
    if (s1Vertical && s2Vertical) {
        // Both on one vertical line: the first shared point along the ray is the nearer end
        // of the overlap of the two y ranges.
        if (s1p1.val[0] != s2p1.val[0])
            return kInfinity;
        double low =
            std::max(std::min(s1p1.val[1], s1p2.val[1]), std::min(s2p1.val[1], s2p2.val[1]));
        double high =
            std::min(std::max(s1p1.val[1], s1p2.val[1]), std::max(s2p1.val[1], s2p2.val[1]));
        if (!(low <= high))
            return kInfinity;
        // Both ends are measured from s2p1, the ray's start, so the smaller is the first shared
        // point reached.
        double toLow = (Vector4d(s1p1.val[0], low, 0, 0) - s2p1).length();
        double toHigh = (Vector4d(s1p1.val[0], high, 0, 0) - s2p1).length();
        return std::min(toLow, toHigh);
    }
    if (s1Vertical) {
        Vector4d line2 = lineCoefficients(s2p1, s2p2);
        x = s1p1.val[0];
        y = line2.val[0] * x + line2.val[1];
    } else if (s2Vertical) {
        Vector4d line1 = lineCoefficients(s1p1, s1p2);
        x = s2p1.val[0];
        y = line1.val[0] * x + line1.val[1];
    } else {
        Vector4d line1 = lineCoefficients(s1p1, s1p2);
        Vector4d line2 = lineCoefficients(s2p1, s2p2);
        // Parallel lines (collinear, since the segment test passed) have no single crossing.
        if (line2.val[0] == line1.val[0])
            return kInfinity;
        // Solves a1*x + b1 = a2*x + b2; for y = 2x + 1 and y = -x + 4, x = (1 - 4) / (-1 - 2) = 1,
        // and y is then 3.
        x = (line1.val[1] - line2.val[1]) / (line2.val[0] - line1.val[0]);
        y = line1.val[0] * x + line1.val[1];
    }
    // Measured from s2p1, the ray's start, which is what rayColisionDistance and Wall report.
    return (Vector4d(x, y, 0, 0) - s2p1).length();
}
