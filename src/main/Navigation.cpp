/*
 * Answers path queries over the waypoint graph. A point is first tied to its nearest node that no
 * solid entity hides, using ray tests against the current game's solid objects. A* then runs from
 * node to node with an open list kept as a heap and a closed list searched linearly. The path is
 * rebuilt by following predecessor fields back through the closed records. The constructor is
 * protected and GameFactory is a friend, so instances come from there or from subclasses.
 */
#include "main/Navigation.h"

#include "entities/Entity.h"
#include "main/Game.h"
#include "main/GameFactory.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace {
// Fields of an AStarNode.
enum { Node = 0, F = 1, G = 2, H = 3, Predecessor = 4 };
} // namespace

// The std heap functions put the greatest element under the comparator at the front. Comparing f
// with > makes that the record with the least f, so pop_heap yields the cheapest open record.
bool lowerCost(const AStarNode& first, const AStarNode& second) {
    return first.get<F>() > second.get<F>();
}

Navigation::Navigation(int indexNr) : indexNr(indexNr) {}

Navigation::~Navigation() {}

Vector4d Navigation::getNodePosition(int index) {
    assert(index >= 0 && index < getNumberOfPoints());
    return nodes[index].position;
}

int Navigation::getNumberOfPoints() {
    return static_cast<int>(nodes.size());
}

int Navigation::getNumberOfSpawnPoints() {
    return static_cast<int>(spawns.size());
}

Vector4d Navigation::getSpawnPoint(int index) {
    assert(index >= 0 && index < getNumberOfSpawnPoints());
    return spawns[index];
}

int Navigation::getNumberOfTriggers() {
    return static_cast<int>(triggers.size());
}

Trigger* Navigation::getTrigger(int index) {
    assert(index >= 0 && index < getNumberOfTriggers());
    return triggers[index];
}

bool Navigation::anyRayCrateColision(Vector4d displacementVector, Vector4d positionVector) {
    // The ray test reads the game GameFactory currently holds, which must exist whenever a path or
    // nearest node is asked for.
    Game* game = GameFactory::getInstance().getCurrentGame();
    assert(game != nullptr);
    // Only solid entities count, and the answer does not depend on the order they are asked in.
    for (Entity* entity : game->getSolidObjects()) {
        // The first hit settles the answer, so later entities are not tested.
        if (entity->rayColision(displacementVector, positionVector))
            return true;
    }
    return false;
}

std::vector<int> Navigation::searchWay(Vector4d from, Vector4d to) {
    int start = searchClosestNavigationNode(from);
    int end = searchClosestNavigationNode(to);
    // Either end without a visible node gives no path rather than a partial one.
    if (start == -1 || end == -1)
        return std::vector<int>();
    return searchWay(start, end);
}

int Navigation::searchClosestNavigationNode(Vector4d point) {
    int result = -1;
    double minDistance = std::numeric_limits<double>::infinity();
    for (const NavigationNode& node : nodes) {
        // The strict comparison keeps the earlier node on equal distances, and a farther node
        // skips the ray test entirely.
        double dist = (node.position - point).length();
        // The wall test is the dear one: it runs last.
        if (node.index != -1 && minDistance > dist &&
            !anyRayCrateColision(node.position - point, point)) {
            minDistance = dist;
            result = node.index;
        }
    }
    return result;
}

std::vector<int> Navigation::searchWay(int from, int to) {
    // The map reader keeps every node's index equal to its position (or -1) and every arc
    // within the list, so these hold for any graph read from a file.
    assert(from >= 0 && from < getNumberOfPoints());
    assert(to >= 0 && to < getNumberOfPoints());
    std::vector<int> result;
    std::vector<AStarNode> open;
    std::vector<AStarNode> closed;
    const Vector4d goal = nodes[to].position;

    // Straight-line distance is the estimate. A start at (0,0) with the goal at (10,0) gives h =
    // 10, so the first record is (from, 10, 0, 10, from).
    double h = (nodes[from].position - goal).length();
    // The start names itself as predecessor, which is how the rebuild loop below knows it reached
    // the start.
    open.push_back(AStarNode(from, h, 0.0, h, from));
    std::make_heap(open.begin(), open.end(), lowerCost);

    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), lowerCost);
        AStarNode current = open.back();
        open.pop_back();
        // Moved to closed before the goal test, so every record that can be named as a predecessor
        // is in closed when the path is rebuilt.
        closed.push_back(current);

        if (current.get<Node>() == to) {
            AStarNode record = current;
            for (;;) {
                // Nodes are appended from the goal backwards, so the result runs goal first and
                // start last.
                result.push_back(record.get<Node>());
                if (record.get<Predecessor>() == record.get<Node>())
                    break;
                int predecessor = record.get<Predecessor>();
                // A predecessor is always a record that was popped and closed before the record
                // naming it was created or updated.
                auto found = std::find_if(closed.begin(), closed.end(), [&](const AStarNode& c) {
                    return hasIndex(c, predecessor);
                });
                assert(found != closed.end());
                record = *found;
            }
            return result;
        }

        for (const std::pair<int, double>& arc : nodes[current.get<Node>()].arcs) {
            int target = arc.first;
            assert(target >= 0 && target < getNumberOfPoints());
            // A node already expanded is never reopened, even if this arc reaches it more cheaply.
            bool isClosed = std::any_of(closed.begin(), closed.end(),
                                        [&](const AStarNode& c) { return hasIndex(c, target); });
            if (isClosed)
                continue;
            double g = current.get<G>() + arc.second;
            double targetH = (goal - nodes[target].position).length();
            auto opened = std::find_if(open.begin(), open.end(),
                                       [&](const AStarNode& o) { return hasIndex(o, target); });
            // The open search keeps at most one record per node.
            if (opened == open.end()) {
                open.push_back(AStarNode(target, targetH + g, g, targetH, current.get<Node>()));
                std::push_heap(open.begin(), open.end(), lowerCost);
            } else if (opened->get<G>() > g) {
                opened->get<F>() = g + opened->get<H>();
                opened->get<G>() = g;
                opened->get<Predecessor>() = current.get<Node>();
                std::make_heap(open.begin(), open.end(), lowerCost);
            }
        }
    }
    // The open list ran out without reaching the goal, so no arcs lead there and the path is
    // empty.
    return result;
}

bool Navigation::hasIndex(const AStarNode& i, int searchedIndex) {
    return i.get<Node>() == searchedIndex;
}
