#ifndef FRAYMARK_MAIN_NAVIGATION_H
#define FRAYMARK_MAIN_NAVIGATION_H

#include "main/Misc.h"
#include "main/NavigationNode.h"

#include <boost/tuple/tuple.hpp>
#include <vector>

class Trigger;

/// A* record: node position, f = g + h, g, h, predecessor's node position.
typedef boost::tuple<int, double, double, double, int> AStarNode;

/// Heap order that keeps a record with the least f at the front.
bool lowerCost(const AStarNode& first, const AStarNode& second);

/// The map's waypoint graph, spawn points and packs; finds paths and tests rays against walls.
class Navigation {
    friend class GameFactory;

public:
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    /// Position of the node at that place in the node list (0 .. getNumberOfPoints() - 1).
    Vector4d getNodePosition(int index);
    int getNumberOfPoints();
    int getNumberOfSpawnPoints();
    /// Spawn point at that place in the list (0 .. getNumberOfSpawnPoints() - 1).
    Vector4d getSpawnPoint(int index);
    int getNumberOfTriggers();
    /// Pack at that place in the list (0 .. getNumberOfTriggers() - 1); not handed over.
    Trigger* getTrigger(int index);
    /// Whether a wall crosses the segment positionVector .. positionVector + displacementVector.
    bool anyRayCrateColision(Vector4d displacementVector, Vector4d positionVector);
    /// Node positions of a path between the visible nodes nearest to the two points, the
    /// goal's first; empty when either point sees no node or no arcs lead there.
    std::vector<int> searchWay(Vector4d from, Vector4d to);

protected:
    explicit Navigation(int indexNr);

    /// The index of the nearest node that no wall hides from point, or -1.
    int searchClosestNavigationNode(Vector4d point);
    /// A* from node position from to node position to; goal first, start last.
    std::vector<int> searchWay(int from, int to);
    static bool hasIndex(const AStarNode& i, int searchedIndex);

    std::vector<Vector4d> spawns;
    std::vector<NavigationNode> nodes;
    std::vector<Trigger*> triggers; ///< not owned; the game's entity list owns the packs
    /// The node count the map file announced.
    int indexNr;
};

#endif
