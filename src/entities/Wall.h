#ifndef FRAYMARK_ENTITIES_WALL_H
#define FRAYMARK_ENTITIES_WALL_H

#include "entities/Entity.h"
#include "main/Misc.h"

/// The one solid entity: the closed segment from startPoint to endPoint.
class Wall : public Entity {
public:
    Wall(Vector4d startPoint, Vector4d endPoint);
    ~Wall() override;

    Vector4d getStartPoint() const;
    Vector4d getEndPoint() const;

    /// Only the mover's centre path counts, not its square.
    bool checkColision(Entity* entity, Vector4d distance) override;
    bool rayColision(Vector4d displacementVector, Vector4d rayPosition) override;
    double rayColisionDistance(Vector4d rayDisplacment, Vector4d rayPosition) override;
    void update(GameTime time) override;

    static Vector4d lineCoefficients(Vector4d p1, Vector4d p2);
    static bool checkIntersection(Vector4d s1p1, Vector4d s1p2, Vector4d s2p1, Vector4d s2p2);
    static bool lineInteresctsLineSegment(Vector4d s1p1, Vector4d s1p2, Vector4d s2p1,
                                          Vector4d s2p2);

private:
    Vector4d startPoint;
    Vector4d endPoint;
};

#endif
