/*
 * Supplies the shared entity state and default behaviour. Each new entity gets a random facing,
 * the 5 by 5 default square as its collision polygon, a valid flag and the next serial id.
 * Collision and ray queries forward to the owned BoundingBox with the entity's position, and wall
 * queries forward to the assigned Navigation.
 */
#include "entities/Entity.h"

#include "entities/BoundingBox.h"
#include "main/Navigation.h"
#include "main/RandomGenerator.h"

#include <cassert>
#include <iostream>

// One counter for all entities, advanced by each construction.
std::int64_t Entity::idIterator = 0;

namespace {
std::vector<Vector4d> defaultSquare() {
    return {Vector4d(-2.5, -2.5, 0, 0), Vector4d(2.5, -2.5, 0, 0), Vector4d(2.5, 2.5, 0, 0),
            Vector4d(-2.5, 2.5, 0, 0)};
}
} // namespace

Entity::Entity()
    : solid(false), id(0), position(0, 0, 0, 0), direction(0, 0, 0, 0), valid(false),
      navigation(nullptr), color(0) {
    // The first draw gives y, the second x: keep the two calls in this order.
    double r1 = RandomGenerator::getInstance().random();
    double r2 = RandomGenerator::getInstance().random();
    direction = Vector4d(r2 - 0.500001, r1 - 0.5, 0, 0).normal();
    solid = false;
    // The unique_ptr takes ownership of the new box and frees it with the entity.
    boundingBox.reset(new BoundingBox(defaultSquare()));
    valid = true;
    position = Vector4d(0, 0, 0, 0);
    // Post-increment, so the first entity built gets id 0.
    id = idIterator++;
}

Entity::~Entity() {}

void Entity::setPosition(Vector4d position) {
    this->position = position;
}

bool Entity::checkColision(Entity* entity, Vector4d distance) {
    // The other entity's box is placed where the step would take it, its position plus distance,
    // and tested against this one where it stands.
    return boundingBox->checkColision(position, *entity->boundingBox, entity->position + distance);
}

bool Entity::rayColision(Vector4d displacementVector, Vector4d rayPosition) {
    return boundingBox->rayColision(position, displacementVector, rayPosition);
}

double Entity::rayColisionDistance(Vector4d displacementVector, Vector4d rayPosition) {
    return boundingBox->rayColisionDistance(position, displacementVector, rayPosition);
}

void Entity::update(GameTime) {
    // The base version only logs; each entity that acts overrides it.
    std::cerr << "entity->update()\n";
}

Vector4d Entity::getPosition() const {
    return position;
}

Vector4d Entity::getDirection() const {
    return direction;
}

void Entity::setDirection(Vector4d direction) {
    this->direction = direction;
}

double Entity::getBoundingRadius() const {
    return boundingBox->getRadius();
}

std::vector<Vector4d> Entity::getBoundingPoints() const {
    return boundingBox->getPoints();
}

void Entity::invalidate() {
    valid = false;
}

bool Entity::isValid() const {
    return valid;
}

std::uint32_t Entity::getColor() const {
    return color;
}

bool Entity::anyRayCrateColision(Vector4d displacementVector, Vector4d positionVector) {
    assert(navigation != nullptr && "entity asked for walls before it entered the game");
    // Without an assigned graph this would dereference null; the assert catches that in debug
    // builds.
    return navigation->anyRayCrateColision(displacementVector, positionVector);
}

void Entity::setNavigation(Navigation* navigation) {
    this->navigation = navigation;
}
