#!/usr/bin/env python3
"""Build a Fraymark map file, navigation graph included, from a small map source.

Usage: make_waypoints.py SOURCE OUTPUT

The shipped maps are made from their sources in tools/maps, for example
    python3 tools/make_waypoints.py tools/maps/random.txt data/random
    python3 tools/make_waypoints.py tools/maps/pillars.txt data/maps/pillars

The source has one directive a line; '#' starts a comment:

    size W H            map width and height (required, first)
    margin D            least distance of a waypoint or pack from any wall (default 6)
    pad D               distance of the waypoints that 'box' puts at its corners (default 0: none)
    border              the four walls along the map's edges
    wall X1 Y1 X2 Y2    one wall
    box X1 Y1 X2 Y2     a crate: four walls around the rectangle, plus a waypoint
                        diagonally out from each corner when pad > 0 (dropped where it
                        would lie outside the map or too close to a wall)
    node X Y            a waypoint
    spawn X Y           a spawn point
    health X Y | armour X Y | chaingun X Y | railgun X Y | rocket X Y | shotgun X Y
                        a pack

Every pair of waypoints that can see each other (the straight segment between them
meets no wall, touching and collinear counting as meeting, as the engine tests it) is
linked both ways by two one-way arcs whose cost is their distance. The tool refuses
(one line naming the file, the line and the fault; exit status 1) a source that the
engine would play badly: a waypoint or pack too close to a wall or outside the map, a
spawn point from which a respawn could land beyond a wall, a graph in pieces, or a
spawn point or pack that sees no waypoint. It warns of a waypoint, pack or spawn point
on the line through a wall, where an actor walking along that line is stopped.
"""

import math
import sys

# Map record types of the packs by source keyword. A health pack's record has one
# ignored int more than the others.
PACKS = {
    "health": 4,
    "railgun": 6,
    "rocket": 7,
    "shotgun": 8,
    "chaingun": 9,
    "armour": 10,
}
WALL, SPAWN = 0, 5
HEALTH = PACKS["health"]

# A respawn lands up to this far from its spawn point in x and in y.
RESPAWN_SPREAD = 20.0
# Points closer than this to a wall's line count as lying on it.
ON_LINE = 1e-9


class MapError(Exception):
    pass


def line_meets_segment(s1p1, s1p2, s2p1, s2p2):
    """Does the line through s1 meet the segment s2 (an end on the line counts)?"""
    (x1, y1), (x2, y2) = s1p1, s1p2
    a, b, k = y1 - y2, x2 - x1, x1 * y2 - y1 * x2

    def side(p):
        return (a * p[0] + b * p[1]) + k

    return side(s2p1) * side(s2p2) <= 0


def segments_meet(s1p1, s1p2, s2p1, s2p2):
    """The engine's segment test: touching and collinear segments meet."""
    return line_meets_segment(s1p1, s1p2, s2p1, s2p2) and line_meets_segment(
        s2p1, s2p2, s1p1, s1p2
    )


def distance_to_segment(p, a, b):
    ax, ay = a
    dx, dy = b[0] - ax, b[1] - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / length2))
    return math.hypot(p[0] - (ax + t * dx), p[1] - (ay + t * dy))


def on_wall_line(p, wall):
    (x1, y1), (x2, y2) = wall
    length = math.hypot(x2 - x1, y2 - y1)
    side = (y1 - y2) * p[0] + (x2 - x1) * p[1] + x1 * y2 - y1 * x2
    return length > 0 and abs(side) / length < ON_LINE


def segment_meets_square(a, b, centre, half):
    """Does the segment a-b touch the axis-aligned square of half side `half`?"""
    low, high = 0.0, 1.0
    for axis in (0, 1):
        d = b[axis] - a[axis]
        near, far = centre[axis] - half - a[axis], centre[axis] + half - a[axis]
        if d == 0:
            if near > 0 or far < 0:
                return False
            continue
        t1, t2 = sorted((near / d, far / d))
        low, high = max(low, t1), min(high, t2)
    return low <= high


class MapSource:
    def __init__(self, name):
        self.name = name
        self.size = None
        self.margin = 6.0
        self.pad = 0.0
        self.walls = []  # ((x1, y1), (x2, y2))
        self.nodes = []  # ((x, y), line)
        self.box_corners = []  # candidate waypoints of crates: ((x, y), line)
        self.spawns = []  # ((x, y), line)
        self.packs = []  # (type, (x, y), line)

    def fail(self, line, message):
        where = f"{self.name}:{line}" if line else self.name
        raise MapError(f"{where}: {message}")


def parse(name, text):
    src = MapSource(name)
    arity = {"size": 2, "margin": 1, "pad": 1, "border": 0, "wall": 4, "box": 4}
    arity.update({"node": 2, "spawn": 2})
    arity.update({pack: 2 for pack in PACKS})
    for line, raw in enumerate(text.splitlines(), 1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        keyword, args = words[0], words[1:]
        if keyword not in arity:
            src.fail(line, f"unknown directive '{keyword}'")
        if len(args) != arity[keyword]:
            src.fail(line, f"'{keyword}' takes {arity[keyword]} numbers, got {len(args)}")
        try:
            values = [float(a) for a in args]
        except ValueError:
            src.fail(line, f"'{keyword}' takes numbers: {' '.join(args)}")
        if any(math.isnan(v) or math.isinf(v) for v in values):
            src.fail(line, f"'{keyword}' takes finite numbers")
        if keyword != "size" and src.size is None:
            src.fail(line, "'size' must come first")
        if keyword == "size":
            if src.size is not None:
                src.fail(line, "'size' given twice")
            if values[0] <= 0 or values[1] <= 0:
                src.fail(line, "the map size must be positive")
            src.size = (values[0], values[1])
        elif keyword in ("margin", "pad"):
            if values[0] < 0:
                src.fail(line, f"'{keyword}' must not be negative")
            setattr(src, keyword, values[0])
        elif keyword == "border":
            w, h = src.size
            corners = [(0.0, 0.0), (w, 0.0), (w, h), (0.0, h)]
            src.walls += [(corners[i], corners[(i + 1) % 4]) for i in range(4)]
        elif keyword == "wall":
            a, b = (values[0], values[1]), (values[2], values[3])
            if a == b:
                src.fail(line, "a wall needs two different end points")
            src.walls.append((a, b))
        elif keyword == "box":
            x1, x2 = sorted(values[0::2])
            y1, y2 = sorted(values[1::2])
            if x1 == x2 or y1 == y2:
                src.fail(line, "a box needs a width and a height")
            corners = [(x1, y1), (x2, y1), (x2, y2), (x1, y2)]
            src.walls += [(corners[i], corners[(i + 1) % 4]) for i in range(4)]
            if src.pad > 0:
                p = src.pad
                src.box_corners += [
                    ((x1 - p, y1 - p), line),
                    ((x2 + p, y1 - p), line),
                    ((x2 + p, y2 + p), line),
                    ((x1 - p, y2 + p), line),
                ]
        elif keyword == "node":
            src.nodes.append(((values[0], values[1]), line))
        elif keyword == "spawn":
            src.spawns.append(((values[0], values[1]), line))
        else:
            src.packs.append((PACKS[keyword], (values[0], values[1]), line))
    if src.size is None:
        src.fail(0, "no 'size' given")
    return src


def inside(src, p):
    w, h = src.size
    return 0 < p[0] < w and 0 < p[1] < h


def clearance(src, p):
    return min((distance_to_segment(p, a, b) for a, b in src.walls), default=math.inf)


def sees(src, p, q):
    return not any(segments_meet(a, b, p, q) for a, b in src.walls)


def build(src, warn=lambda message: None):
    """Check the source and give (nodes, arcs): arcs are (from, to, cost) by node position."""
    nodes = []
    for p, line in src.nodes:
        if not inside(src, p):
            src.fail(line, f"waypoint ({p[0]:g}, {p[1]:g}) lies outside the map")
        if clearance(src, p) < src.margin:
            src.fail(line, f"waypoint ({p[0]:g}, {p[1]:g}) is closer than {src.margin:g} to a wall")
        nodes.append((p, line))
    # Crate corners that do not fit are simply left out: they are suggestions.
    for p, line in src.box_corners:
        if inside(src, p) and clearance(src, p) >= src.margin and all(p != q for q, _ in nodes):
            nodes.append((p, line))
    if not nodes:
        src.fail(0, "the map has no waypoints")

    for p, line in nodes + src.spawns + [(p, line) for _, p, line in src.packs]:
        if any(on_wall_line(p, wall) for wall in src.walls):
            # An actor walking along a wall's line is stopped anywhere on it.
            warn(f"{src.name}:{line}: ({p[0]:g}, {p[1]:g}) lies on the line of a wall")

    for _, p, line in src.packs:
        if not inside(src, p) or clearance(src, p) < src.margin:
            src.fail(line, f"pack at ({p[0]:g}, {p[1]:g}) is outside the map "
                     f"or closer than {src.margin:g} to a wall")
    for p, line in src.spawns:
        # A respawn lands anywhere in the square of the spread around the point.
        if not inside(src, p) or any(segment_meets_square(a, b, p, RESPAWN_SPREAD)
                                     for a, b in src.walls):
            src.fail(line, f"spawn point ({p[0]:g}, {p[1]:g}) is within {RESPAWN_SPREAD:g} "
                     "units (in x or y) of a wall, where a respawn could land beyond it")
    for p, line in src.spawns + [(p, line) for _, p, line in src.packs]:
        if not any(sees(src, p, q) for q, _ in nodes):
            src.fail(line, f"({p[0]:g}, {p[1]:g}) sees no waypoint")

    arcs = []
    for i, (p, _) in enumerate(nodes):
        for j in range(i + 1, len(nodes)):
            q = nodes[j][0]
            if sees(src, p, q):
                # Rounded up, so that no arc costs less than its straight line.
                cost = math.ceil(math.dist(p, q) * 1000) / 1000
                arcs += [(i, j, cost), (j, i, cost)]

    reached, todo = {0}, [0]
    while todo:
        here = todo.pop()
        for a, b, _ in arcs:
            if a == here and b not in reached:
                reached.add(b)
                todo.append(b)
    if len(reached) != len(nodes):
        lost = sorted(set(range(len(nodes))) - reached)
        p, line = nodes[lost[0]]
        src.fail(line, f"waypoint ({p[0]:g}, {p[1]:g}) cannot be reached from the first waypoint")
    return [p for p, _ in nodes], arcs


def number(v):
    """A coordinate or cost as the map reader takes it: plain decimal, at most three places."""
    return str(int(v)) if v == int(v) else f"{v:.3f}".rstrip("0")


def render(src, nodes, arcs):
    out = [str(len(nodes))]
    out += [f"node {i} x {number(x)} y {number(y)}" for i, (x, y) in enumerate(nodes)]
    out.append(str(len(arcs)))
    out += [f"arc {a} to {b} cost {number(c)} kind 0 flags 0" for a, b, c in arcs]
    out.append(f"{number(src.size[0])} {number(src.size[1])}")
    for a, b in src.walls:
        out.append(f"{WALL} {number(a[0])} {number(a[1])} {number(b[0])} {number(b[1])} 0 0")
    for index, (kind, (x, y), _) in enumerate(src.packs):
        extra = " 0" if kind == HEALTH else ""
        out.append(f"{kind} 0 {number(x)} {number(y)} 0{extra} {index}")
    out += [f"{SPAWN} 0 {number(x)} {number(y)} 0 0" for (x, y), _ in src.spawns]
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} SOURCE OUTPUT", file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            src = parse(argv[1], f.read())
        nodes, arcs = build(src, warn=lambda message: print(f"warning: {message}", file=sys.stderr))
        text = render(src, nodes, arcs)
    except OSError as e:
        print(f"{argv[1]}: cannot read: {e.strerror}", file=sys.stderr)
        return 1
    except MapError as e:
        print(e, file=sys.stderr)
        return 1
    try:
        with open(argv[2], "w", encoding="utf-8") as f:
            f.write(text)
    except OSError as e:
        print(f"{argv[2]}: cannot write: {e.strerror}", file=sys.stderr)
        return 1
    print(f"{argv[2]}: {len(nodes)} waypoints, {len(arcs)} arcs, {len(src.walls)} walls, "
          f"{len(src.packs)} packs, {len(src.spawns)} spawn points")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
