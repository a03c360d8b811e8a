"""Tests of make_waypoints.py; run with: python3 -m unittest discover tools"""

import os
import unittest

import make_waypoints as mw

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, os.pardir, "data")


def build(text):
    src = mw.parse("test.txt", text)
    nodes, arcs = mw.build(src)
    return src, nodes, arcs


class SegmentTest(unittest.TestCase):
    def test_touching_and_collinear_segments_meet(self):
        cases = [
            ((0, 0), (10, 0), (5, -5), (5, 5), True),  # crossing
            ((0, 0), (10, 0), (5, 0), (5, 5), True),  # one ends on the other
            ((0, 0), (10, 0), (10, 0), (20, 5), True),  # shared end point
            ((0, 0), (10, 0), (20, 0), (30, 0), True),  # collinear, far apart
            ((0, 0), (10, 0), (0, 1), (10, 1), False),  # parallel
            ((0, 0), (10, 0), (5, 1), (5, 5), False),  # short of the line
        ]
        for a, b, c, d, meet in cases:
            with self.subTest(a=a, b=b, c=c, d=d):
                self.assertEqual(mw.segments_meet(a, b, c, d), meet)
                self.assertEqual(mw.segments_meet(c, d, a, b), meet)


class GraphTest(unittest.TestCase):
    def test_links_pairs_in_sight_both_ways_at_their_distance(self):
        _, nodes, arcs = build(
            "size 100 100\nborder\nwall 50 20 50 100\n"
            "node 20 50\nnode 80 50\nnode 50 10\nnode 20 80\n"
        )
        self.assertEqual(nodes, [(20, 50), (80, 50), (50, 10), (20, 80)])
        linked = {(a, b): cost for a, b, cost in arcs}
        # The wall parts 0 and 1 (and 1 and 3); 2 sees past its end.
        self.assertEqual(
            sorted(linked), [(0, 2), (0, 3), (1, 2), (2, 0), (2, 1), (2, 3), (3, 0), (3, 2)]
        )
        self.assertEqual(linked[(0, 2)], 50)
        self.assertEqual(linked[(2, 0)], 50)
        # 76.1577...: rounded up to three places, never below the straight line.
        self.assertEqual(linked[(2, 3)], 76.158)

    def test_box_corner_waypoints_that_do_not_fit_are_left_out(self):
        _, nodes, _ = build("size 100 100\nborder\npad 10\nbox 10 40 30 60\nnode 70 50\n")
        self.assertEqual(sorted(nodes), [(40, 30), (40, 70), (70, 50)])

    def test_refuses_maps_the_engine_would_play_badly(self):
        cases = {
            "node too close": ("size 100 100\nborder\nnode 3 50\n", "test.txt:3: waypoint (3, 50) is closer than 6"),
            "outside": ("size 100 100\nnode 120 50\n", "test.txt:2: waypoint (120, 50) lies outside"),
            "respawn beyond a wall": ("size 100 100\nborder\nnode 50 50\nspawn 20 50\n", "test.txt:4: spawn point"),
            "pack hidden": (
                "size 100 100\nborder\nbox 30 30 70 70\nnode 10 10\nhealth 50 50\n",
                "test.txt:5: (50, 50) sees no waypoint",
            ),
            "graph in pieces": (
                "size 100 100\nborder\nwall 50 0 50 100\nnode 20 50\nnode 80 50\n",
                "test.txt:5: waypoint (80, 50) cannot be reached",
            ),
            "unknown": ("size 100 100\ntree 3 4\n", "test.txt:2: unknown directive 'tree'"),
            "arity": ("size 100 100\nwall 1 2 3\n", "test.txt:2: 'wall' takes 4 numbers, got 3"),
            "no size": ("node 1 2\n", "test.txt:1: 'size' must come first"),
            "no waypoints": ("size 100 100\n", "test.txt: the map has no waypoints"),
        }
        for case, (text, message) in cases.items():
            with self.subTest(case):
                with self.assertRaises(mw.MapError) as raised:
                    build(text)
                self.assertTrue(str(raised.exception).startswith(message), str(raised.exception))
        # A respawn lands up to 20 units off in x and in y: 21 units from a wall is enough.
        build("size 100 100\nborder\nnode 50 50\nspawn 21 50\nspawn 79 79\n")


class MapFileTest(unittest.TestCase):
    def test_records_have_the_readers_token_counts(self):
        src, nodes, arcs = build(
            "size 100 80\nborder\nnode 20 20\nnode 80 60\nspawn 50 40\n"
            "health 30 30\narmour 70 50\nrocket 40 60\n"
        )
        tokens = mw.render(src, nodes, arcs).split()
        self.assertEqual(tokens[:7], ["2", "node", "0", "x", "20", "y", "20"])
        tokens = tokens[1 + 6 * 2:]
        self.assertEqual(tokens[:11], ["2", "arc", "0", "to", "1", "cost", "72.112", "kind", "0", "flags", "0"])
        tokens = tokens[1 + 10 * 2:]
        self.assertEqual(tokens[:2], ["100", "80"])
        tokens = tokens[2 + 7 * 4:]  # the four border walls
        # A health pack has one field more than the other packs; packs count from 0.
        self.assertEqual(tokens, "4 0 30 30 0 0 0 10 0 70 50 0 1 7 0 40 60 0 2 5 0 50 40 0 0".split())

    def test_shipped_maps_match_their_sources(self):
        for name, path in [
            ("random", "random"),
            ("pillars", os.path.join("maps", "pillars")),
            ("courtyard", os.path.join("maps", "courtyard")),
        ]:
            with self.subTest(name):
                with open(os.path.join(HERE, "maps", name + ".txt"), encoding="utf-8") as f:
                    src = mw.parse(name, f.read())
                nodes, arcs = mw.build(src)
                with open(os.path.join(DATA, path), encoding="utf-8") as f:
                    self.assertEqual(f.read(), mw.render(src, nodes, arcs))
                kinds = {kind for kind, _, _ in src.packs}
                self.assertEqual(kinds, set(mw.PACKS.values()))
                self.assertGreaterEqual(len(src.spawns), 4)


if __name__ == "__main__":
    unittest.main()
