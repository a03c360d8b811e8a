/*
 * Treats a wall as one closed segment instead of a polygon. Its step, ray and distance tests each
 * compare that segment with the given path through BoundingBox's shared segment test. The static
 * helpers here only forward to BoundingBox.
 */
#include "entities/Wall.h"

#include "entities/BoundingBox.h"

#include <cmath>
#include <limits>

Wall::Wall(Vector4d startPoint, Vector4d endPoint) : startPoint(startPoint), endPoint(endPoint) {
    solid = true;
}

Wall::~Wall() {}

Vector4d Wall::getStartPoint() const {
    return startPoint;
}

Vector4d Wall::getEndPoint() const {
    return endPoint;
}

bool Wall::checkColision(Entity* entity, Vector4d distance) {
    Vector4d from = entity->getPosition();
    // Only the path of the mover's centre is tested, so its square may overlap the wall.
    return checkIntersection(startPoint, endPoint, from, from + distance);
}

bool Wall::rayColision(Vector4d displacementVector, Vector4d rayPosition) {
    return checkIntersection(startPoint, endPoint, rayPosition, rayPosition + displacementVector);
}

double Wall::rayColisionDistance(Vector4d rayDisplacment, Vector4d rayPosition) {
    const double infinity = std::numeric_limits<double>::infinity();
    Vector4d rayEnd = rayPosition + rayDisplacment;
    if (!checkIntersection(startPoint, endPoint, rayPosition, rayEnd))
        return infinity;
    double distance = BoundingBox::crossingDistance(startPoint, endPoint, rayPosition, rayEnd);
    // A NaN from crossingDistance becomes +infinity, so callers comparing distances never see NaN.
    return std::isnan(distance) ? infinity : distance;
}

void Wall::update(GameTime) {}

Vector4d Wall::lineCoefficients(Vector4d p1, Vector4d p2) {
    return BoundingBox::lineCoefficients(p1, p2);
}

bool Wall::checkIntersection(Vector4d s1p1, Vector4d s1p2, Vector4d s2p1, Vector4d s2p2) {
    return BoundingBox::checkIntersection(s1p1, s1p2, s2p1, s2p2);
}

bool Wall::lineInteresctsLineSegment(Vector4d s1p1, Vector4d s1p2, Vector4d s2p1, Vector4d s2p2) {
    return BoundingBox::lineInteresctsLineSegment(s1p1, s1p2, s2p1, s2p2);
}
