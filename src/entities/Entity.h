#ifndef FRAYMARK_ENTITIES_ENTITY_H
#define FRAYMARK_ENTITIES_ENTITY_H

#include "main/Misc.h"

#include <cstdint>
#include <memory>
#include <vector>

class BoundingBox;
class Navigation;

/// Base of everything in the world: position, facing, collision square, validity, colour.
class Entity {
public:
    Entity();
    virtual ~Entity() = 0;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    virtual void setPosition(Vector4d position);
    /// Asked of the entity that stands still: does entity, moved by distance, run into it.
    virtual bool checkColision(Entity* entity, Vector4d distance);
    /// Does the segment rayPosition .. rayPosition + displacementVector cross this entity.
    virtual bool rayColision(Vector4d displacementVector, Vector4d rayPosition);
    /// Distance from rayPosition to the nearest crossing of that segment; +infinity if none.
    virtual double rayColisionDistance(Vector4d displacementVector, Vector4d rayPosition);
    virtual void update(GameTime time);

    Vector4d getPosition() const;
    Vector4d getDirection() const;
    /// Stored as given, without normalising.
    void setDirection(Vector4d direction);
    double getBoundingRadius() const;
    /// Corners of the collision polygon, relative to the position.
    std::vector<Vector4d> getBoundingPoints() const;
    void invalidate();
    bool isValid() const;
    std::uint32_t getColor() const;
    /// Whether a wall of the game crosses the segment; needs the graph to be assigned.
    bool anyRayCrateColision(Vector4d displacementVector, Vector4d positionVector);
    /// Set by the game factory when the entity enters the game.
    void setNavigation(Navigation* navigation);

    /// Blocks sight, paths and shells; only walls set it.
    bool solid;

protected:
    /// Serial number in order of construction.
    std::int64_t id;
    Vector4d position;
    std::unique_ptr<BoundingBox> boundingBox; ///< owned
    Vector4d direction;
    bool valid;
    Navigation* navigation; ///< not owned; the game's graph, null until added to the game
    /// Drawing colour as 0xRRGGBBAA.
    std::uint32_t color;

private:
    static std::int64_t idIterator;
};

#endif
