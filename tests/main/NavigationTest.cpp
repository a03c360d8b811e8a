/*
 * Checks the navigation graph's search between nodes and between points, the nearest visible node
 * lookup and the wall ray test. Graph fills the inherited node list straight from plain Node and
 * Arc records and exposes the index-based search, so each case builds a small graph by hand. Walls
 * are added as game objects in a TestWorld, where visibility and ray tests find them, and every
 * path returned runs from the goal back to the start.
 */
#include "main/Navigation.h"

#include "entities/Wall.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {
struct Arc {
    int from;
    int to;
    double cost;
};

struct Node {
    Vector4d position;
    int index;
};

class Graph : public Navigation {
public:
    // The base starts empty; nodes are pushed in list order and each arc is attached to the node
    // at its from place, so every from must be below the number of nodes.
    Graph(const std::vector<Node>& list, const std::vector<Arc>& arcs) : Navigation(0) {
        for (const Node& n : list)
            nodes.push_back(NavigationNode(n.position.val[0], n.position.val[1], n.index));
        for (const Arc& a : arcs)
            nodes[a.from].arcs.push_back(std::make_pair(a.to, a.cost));
    }
    using Navigation::searchClosestNavigationNode;
    // Exposes the index overload of searchWay; the overload taking points is already callable from
    // the tests.
    std::vector<int> path(int from, int to) { return searchWay(from, to); }
};

/// n nodes at one spot, numbered by their place: the heuristic then adds the same to all.
std::vector<Node> flat(int n) {
    std::vector<Node> list;
    for (int i = 0; i < n; ++i)
        list.push_back({Vector4d(), i});
    return list;
}

// Adds the wall to the current game's objects, where the visibility and ray tests look; the
// returned pointer lets a test invalidate it later.
Wall* addWall(Vector4d from, Vector4d to) {
    Wall* wall = new Wall(from, to);
    GameFactory::getInstance().addObject(wall);
    return wall;
}

typedef std::vector<int> Path;
} // namespace

TEST(Navigation, SearchBetweenNodes) {
    struct Case {
        const char* name;
        std::vector<Node> nodes;
        std::vector<Arc> arcs;
        int from;
        int to;
        Path expected;
    };
    // Worked costs: node 2 is first reached at 10, then through 1 at 2, which replaces it; with 0
    // -> 2 at 2 the tie keeps 0 as predecessor; a goal reached at 10 is not final until it leaves
    // the heap, so 1 + 1 wins; a second 0 -> 1 arc at 3 makes 2 cost 4 through 1, under 4.5; in
    // the heuristic case node 2 scores 1 + 141.4 while the goal through node 1 costs 120, so the
    // goal leaves the heap first.
    const Case cases[] = {
        {"one arc, along it", flat(2), {{0, 1, 1}}, 0, 1, {1, 0}},
        {"one arc, against it", flat(2), {{0, 1, 1}}, 1, 0, {}},
        {"to itself", flat(1), {}, 0, 0, {0}},
        {"no chain of arcs", flat(3), {{0, 1, 1}, {2, 1, 1}}, 0, 2, {}},
        {"a cheaper route replaces an open record",
         flat(4),
         {{0, 1, 1}, {0, 2, 10}, {1, 2, 1}, {2, 3, 1}},
         0,
         3,
         {3, 2, 1, 0}},
        {"an equally cheap route keeps the first predecessor",
         flat(4),
         {{0, 1, 1}, {0, 2, 2}, {1, 2, 1}, {2, 3, 1}},
         0,
         3,
         {3, 2, 0}},
        {"the goal is settled when it leaves the heap",
         flat(3),
         {{0, 2, 10}, {0, 1, 1}, {1, 2, 1}},
         0,
         2,
         {2, 1, 0}},
        {"a second arc to one target counts when cheaper",
         flat(3),
         {{0, 1, 5}, {0, 1, 3}, {0, 2, 4.5}, {1, 2, 1}},
         0,
         2,
         {2, 1, 0}},
        {"arcs back to closed nodes are skipped",
         flat(3),
         {{0, 0, 0}, {0, 1, 1}, {1, 0, 0}, {1, 1, 0}, {1, 2, 1}},
         0,
         2,
         {2, 1, 0}},
        // Arcs cheaper than the straight line mislead the search: the line to the goal
        // counts, so the dear route through node 1 wins.
        {"straight-line heuristic",
         {{Vector4d(0, 0), 0}, {Vector4d(50, 0), 1}, {Vector4d(0, 100), 2}, {Vector4d(100, 0), 3}},
         {{0, 1, 60}, {0, 2, 1}, {1, 3, 60}, {2, 3, 1}},
         0,
         3,
         {3, 1, 0}},
    };
    TestWorld world;
    for (const Case& c : cases) {
        // Each case builds its own graph from its nodes and arcs.
        Graph graph(c.nodes, c.arcs);
        EXPECT_EQ(graph.path(c.from, c.to), c.expected) << c.name;
    }
}

TEST(Navigation, NearestVisibleNode) {
    struct Case {
        const char* name;
        std::vector<Node> nodes;
        bool wall; // from (2, -10) to (2, 10)
        int expected;
    };
    // The wall stands on x = 2 from y -10 to 10: the line from the origin to (9, 9) crosses it at
    // y = 2, inside its span, so both nodes of that case are hidden.
    const Case cases[] = {
        {"no nodes", {}, false, -1},
        {"a tie goes to the earlier node", {{Vector4d(10, 0), 0}, {Vector4d(-10, 0), 1}}, false, 0},
        {"a tie goes to the earlier node, mirrored",
         {{Vector4d(-10, 0), 0}, {Vector4d(10, 0), 1}},
         false,
         0},
        {"the nearer node is hidden", {{Vector4d(5, 0), 0}, {Vector4d(0, 20), 1}}, true, 1},
        {"every node is hidden", {{Vector4d(5, 0), 0}, {Vector4d(9, 9), 1}}, true, -1},
        {"an unnumbered node is never chosen",
         {{Vector4d(1, 0), -1}, {Vector4d(5, 0), 1}},
         false,
         1},
        // A node on the point lies at the length floor, about 0.00316.
        {"a node on the point loses to a nearer one",
         {{Vector4d(0, 0), 0}, {Vector4d(0.001, 0), 1}},
         false,
         1},
    };
    for (const Case& c : cases) {
        // A new world per case, so a wall from one case cannot hide nodes in the next.
        TestWorld world;
        if (c.wall)
            addWall(Vector4d(2, -10), Vector4d(2, 10));
        Graph graph(c.nodes, {});
        EXPECT_EQ(graph.searchClosestNavigationNode(Vector4d(0, 0)), c.expected) << c.name;
    }
}

TEST(Navigation, SearchBetweenPoints) {
    TestWorld world;
    // Node 1 is unnumbered: never the nearest node, but a path may pass through it.
    Graph graph({{Vector4d(0, 0), 0}, {Vector4d(50, 0), -1}, {Vector4d(100, 0), 2}},
                {{0, 1, 50}, {1, 2, 50}});
    // Start and goal go to their nearest visible numbered nodes, 0 and 2, and the path passes
    // through unnumbered node 1.
    EXPECT_EQ(graph.searchWay(Vector4d(1, 1), Vector4d(99, 1)), Path({2, 1, 0}));
    // Arcs run only from 0 towards 2, so the way back finds nothing.
    EXPECT_EQ(graph.searchWay(Vector4d(99, 1), Vector4d(1, 1)), Path());
    // Both points are nearest to node 0, so the path is that one node.
    EXPECT_EQ(graph.searchWay(Vector4d(1, 1), Vector4d(-5, 0)), Path({0}));
    // (60, 0) is 10 from node 1, but node 1 is unnumbered; node 2, about 39 away, beats node 0 at
    // 60.
    EXPECT_EQ(graph.searchWay(Vector4d(60, 0), Vector4d(99, 1)), Path({2})) << "node 1 skipped";

    // Walls around the start hide every node, though the goal sees one.
    addWall(Vector4d(-10, 10), Vector4d(10, 10));
    addWall(Vector4d(-10, 20), Vector4d(10, 20));
    addWall(Vector4d(-10, 10), Vector4d(-10, 20));
    addWall(Vector4d(10, 10), Vector4d(10, 20));
    // The four walls box in (0, 15) between x -10 and 10 and y 10 and 20, so no node is visible
    // from it and the search finds nothing in either direction.
    EXPECT_EQ(graph.searchWay(Vector4d(0, 15), Vector4d(99, 1)), Path());
    EXPECT_EQ(graph.searchWay(Vector4d(99, 1), Vector4d(0, 15)), Path());

    // A graph with no nodes has no nearest node, so any search comes back empty.
    Graph empty({}, {});
    EXPECT_EQ(empty.getNumberOfPoints(), 0);
    EXPECT_EQ(empty.searchWay(Vector4d(1, 1), Vector4d(2, 2)), Path());
}

TEST(Navigation, WallRayTestSeesOnlySolidEntities) {
    TestWorld world;
    Graph graph({}, {});
    // The ray runs from (0, -10) along (0, 20), ending at (0, 10).
    Vector4d from(0, -10);
    Vector4d along(0, 20);
    EXPECT_FALSE(graph.anyRayCrateColision(along, from)) << "no walls";
    world.addActor(Vector4d(0, 0));
    EXPECT_FALSE(graph.anyRayCrateColision(along, from)) << "an actor on the ray";
    addWall(Vector4d(5, -5), Vector4d(5, 5));
    EXPECT_FALSE(graph.anyRayCrateColision(along, from)) << "a wall beside the ray";
    Wall* across = addWall(Vector4d(-5, 0), Vector4d(5, 0));
    // The wall along y = 0 from x -5 to 5 crosses the ray at (0, 0).
    EXPECT_TRUE(graph.anyRayCrateColision(along, from));
    // Along (0, 5) from (0, -10) the ray ends at y = -5, short of the wall at y = 0.
    EXPECT_FALSE(graph.anyRayCrateColision(Vector4d(0, 5), from)) << "ray stops short";

    // An invalid wall counts until the world pass takes it out of the list.
    across->invalidate();
    EXPECT_TRUE(graph.anyRayCrateColision(along, from));
    world.game().updateWorld();
    EXPECT_FALSE(graph.anyRayCrateColision(along, from)) << "the wall has left the world";
}
