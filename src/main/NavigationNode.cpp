/*
 * Builds a waypoint on the world plane (z = w = 0) with no arcs yet.
 */
#include "main/NavigationNode.h"

NavigationNode::NavigationNode(double x, double y, int index)
    : position(x, y, 0, 0), index(index) {}
