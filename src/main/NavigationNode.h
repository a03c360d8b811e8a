#ifndef FRAYMARK_MAIN_NAVIGATIONNODE_H
#define FRAYMARK_MAIN_NAVIGATIONNODE_H

#include "main/Misc.h"

#include <utility>
#include <vector>

/// One waypoint of the navigation graph with the one-way arcs that leave it.
class NavigationNode {
public:
    NavigationNode(double x, double y, int index);

    Vector4d position;
    /// The number the map file gives the node; -1 keeps it from being chosen as nearest.
    int index;
    /// (position in the node list of the target, cost), in map-file order.
    std::vector<std::pair<int, double>> arcs;
};

#endif
