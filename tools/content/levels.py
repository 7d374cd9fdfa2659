"""What the levels of every chapter share: the level's standard objects, its pickups and their score, the
route that proves it, and the writing of both (content/scenes/level C-N.json, tests/replays/level-C-N.route).

A chapter's generator subclasses `Level` with its ground, scenery and looks (valley_levels.py). A route step
heads for a point, `L.via(x, z)`, or for a placement, `L.via(coin)` (with `dx`, `dz` to pass beside or short
of it): the step then moves with the placement, and the route file names what it heads for. tools/pilot turns
a route into the level's replay; record the replays again after a level changes (the valley-replays target).
Two checks note while writing: a level whose pickups cannot reach its three-star threshold with full health,
and scenery (which has no collider) standing on the route.

Edges and railings come from the layout: a chapter's ground helpers name each walkable floor (`L.floor`);
every other solid, unturned box of the level that stands on a floor (a rail, a wall, a post) is a barrier.
`finish` trims every side that falls away (`drop_edges`) in the chapter's `EDGES` set, and fences those of the
start and end floors, and of floors laid out `railed`, that no leg of the route passes near (`railed_edges`).
Which drops get a railing as well as the trim: the start and end floors' (falling off there is never the
challenge), and a floor a level lays out `railed` (a causeway walked down its middle, a safe stretch between
rides); never a side the route or a moving platform comes near, so no replay meets one. Gaps to jump, narrow
ledges and decks where a spinner or the wind pushes the ball off are left with the trim alone: there the drop
is the lesson.
"""
import math
from collections import namedtuple

from common import TOP_CENTRE, canvas, comp, deco, image_component, mesh, obj, place, rect, ref, text
from level_content import game_controller

# Three-star thresholds of the default level map by chapter, levels 1 to 24 (src/data/DefaultContent.cpp).
THREE_STARS = {
    1: [2500, 3500, 3700, 3800, 4200, 4600, 4600, 6500, 8000, 8000, 8500, 4800,
        17900, 3300, 5300, 5800, 5100, 8500, 9200, 8900, 10900, 8200, 6200, 10900],
    2: [3000, 3600, 4800, 8200, 8500, 11000, 6200, 8350, 12500, 6600, 18600, 8600,
        8300, 12600, 11300, 6300, 16000, 12300, 7500, 25000, 23900, 26400, 15000, 35000],
    3: [3900, 9800, 9250, 6250, 11100, 8300, 13000, 13400, 111000, 8000, 15500, 13500,
        10000, 13600, 17600, 26000, 20000, 21800, 32500, 33300, 12800, 13700, 15250, 31000],
}
VALUE = {"apple": 100, "banana": 500, "strawberry": 400, "kiwi": 300, "pear": 200,
         "coppercoin": 100, "silvercoin": 250, "goldcoin": 500}
PORTAL_SCORE, FULL_HEALTH_BONUS = 1000, 200


# ================================================================================== edges and railings =====
# A walkable floor's top face, and a solid block standing on the ground (a rail, a wall) seen from above.
Floor = namedtuple("Floor", "x0 x1 z0 z1 top railed", defaults=(0.0, False))
Barrier = namedtuple("Barrier", "x0 x1 z0 z1 y0 y1", defaults=(-1e9, 1e9))
# A stretch of a floor's side that falls away: `side` is "W", "E" (along z at x0, x1) or "S", "N" (along x at
# z0, z1); it runs from `a` to `b` along that side.
Edge = namedtuple("Edge", "floor side a b")

PROBE = 0.15       # how far past a side another floor must reach for the floor to go on there
STEP_DOWN = 1.0    # a floor lower than this under a side is a step down; lower still, the side is a drop
WALL_REACH = (0.7, 0.3)   # a barrier this far outside / inside a side stands along it
SHORTEST = 0.5     # a drop shorter than this (between two walls' ends) is not trimmed
CLEARANCE = 1.6    # no railing nearer than this to the route: the ball's radius and room for it to swing wide
PLATFORM_REACH = 1.5   # half a moving platform's deck: no railing nearer than this and CLEARANCE to its way


def _side_line(f, side):
    """The side's fixed coordinate, the point just beyond it, and its span (a, b) along its length."""
    return {"W": (f.x0, f.x0 - PROBE, f.z0, f.z1), "E": (f.x1, f.x1 + PROBE, f.z0, f.z1),
            "S": (f.z0, f.z0 - PROBE, f.x0, f.x1), "N": (f.z1, f.z1 + PROBE, f.x0, f.x1)}[side]


def _cut(spans, a, b):
    """Spans (a, b) with the piece from a to b taken out."""
    kept = []
    for s0, s1 in spans:
        if b <= s0 or a >= s1:
            kept.append((s0, s1))
            continue
        if a > s0:
            kept.append((s0, a))
        if b < s1:
            kept.append((b, s1))
    return kept


def drop_edges(floors, barriers):
    """The stretches of the floors' sides where the ground falls away: not where another floor goes on (at a
    step down of less than STEP_DOWN, level, or higher, which is a wall), nor where a barrier stands along it
    at the height of a ball on the floor."""
    edges = []
    for i, f in enumerate(floors):
        for side in "WESN":
            line, beyond, a, b = _side_line(f, side)
            spans = [(a, b)]
            along_x = side in "SN"
            for j, g in enumerate(floors):
                if j == i or g.top < f.top - STEP_DOWN:
                    continue
                lo, hi = (g.z0, g.z1) if along_x else (g.x0, g.x1)
                if lo <= beyond <= hi:
                    spans = _cut(spans, *((g.x0, g.x1) if along_x else (g.z0, g.z1)))
            outward = -1 if side in "WS" else 1
            near = sorted((line + outward * WALL_REACH[0], line - outward * WALL_REACH[1]))
            for w in barriers:
                lo, hi = (w.z0, w.z1) if along_x else (w.x0, w.x1)
                if lo < near[1] and hi > near[0] and w.y0 <= f.top + 0.3 <= w.y1:
                    spans = _cut(spans, *((w.x0, w.x1) if along_x else (w.z0, w.z1)))
            edges += [Edge(i, side, s0, s1) for s0, s1 in spans if s1 - s0 >= SHORTEST]
    return edges


def edge_segment(floors, e):
    """The edge's two ends (x, z)."""
    f = floors[e.floor]
    line = _side_line(f, e.side)[0]
    return ((e.a, line), (e.b, line)) if e.side in "SN" else ((line, e.a), (line, e.b))


def _distance(p, q, r, s):
    """The least distance between the segments p-q and r-s (points (x, z))."""
    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    if cross(p, q, r) * cross(p, q, s) < 0 and cross(r, s, p) * cross(r, s, q) < 0:
        return 0.0

    def to_segment(x, a, b):
        dx, dz = b[0] - a[0], b[1] - a[1]
        t = max(0.0, min(1.0, ((x[0] - a[0]) * dx + (x[1] - a[1]) * dz) / ((dx * dx + dz * dz) or 1)))
        return math.hypot(x[0] - a[0] - t * dx, x[1] - a[1] - t * dz)
    return min(to_segment(p, r, s), to_segment(q, r, s), to_segment(r, p, q), to_segment(s, p, q))


def railed_edges(floors, edges, route, fenced, platforms=()):
    """The edges to fence: those of the floors numbered in `fenced` that no leg of the route (points (x, z),
    in order) comes within CLEARANCE of, so the railing never stands where the ball goes, nor a moving
    platform's way (each a closed round of points) within PLATFORM_REACH more, where it carries the ball."""
    legs = [(a, b, CLEARANCE) for a, b in zip(route, route[1:])]
    for stops in platforms:
        legs += [(a, b, CLEARANCE + PLATFORM_REACH) for a, b in zip(stops, stops[1:] + stops[:1])]
    kept = []
    for e in edges:
        if e.floor not in fenced:
            continue
        p, q = edge_segment(floors, e)
        if all(_distance(p, q, a, b) >= reach for a, b, reach in legs):
            kept.append(e)
    return kept


class Spot:
    """A placement a route step can head for: its label in the route ("goldcoin 3": the level's third gold
    coin) and where it stands on the ground."""

    def __init__(self, label, x, z):
        self.label, self.x, self.z = label, x, z


class Level:
    """One level's objects, its route and its pickup total, written together by `finish`."""

    # First words of the names of scenery without a collider, which the route must not run through.
    SCENERY = ()
    # The chapter's edge set: the materials of the trim along a drop, and of a railing's bar and posts; None:
    # the level's edges are left as they are.
    EDGES = None
    POST_SPACING = 5.0   # a railing's posts stand at its ends and at most this far apart

    def __init__(self, out, chapter, number, time_counter, scenery):
        self.out = out
        self.chapter, self.number = chapter, number
        self.name = f"level {chapter}-{number}"
        self.objects = [game_controller(time_counter), place("levelCanvas", name="Canvas")] + scenery
        self.route = [f"scene {self.name}"]
        self.steps = []   # (x, z) of each step that moves the ball, for the scenery check
        self.counts = {}
        self.pickups = 0
        self.extent = [0, 0, 0, 0]   # min x, max x, min z, max z of the ground
        self.floors = []   # the walkable floors the edges and railings are found from

    def ground(self, x0, x1, z0, z1):
        """Counts ground from x0 to x1 and z0 to z1 into the level's extent (the fall line spans it)."""
        e = self.extent
        self.extent = [min(e[0], x0), max(e[1], x1), min(e[2], z0), max(e[3], z1)]

    def floor(self, x0, x1, z0, z1, top=0.0, railed=False):
        """A walkable floor, for its edges; `railed`: its drop sides the route keeps away from get a railing,
        as the start and end floors' do."""
        self.floors.append(Floor(x0, x1, z0, z1, top, railed))

    def solid_blocks(self):
        """The level's own solid, unturned boxes (placed templates, whose colliders move or hurt, are not)."""
        for o in self.objects:
            if "prefab" in o or o.get("rotation") or "scale" not in o or "position" not in o:
                continue
            if any(c["type"] == "BoxCollider" and not c.get("fields", {}).get("isTrigger") for c in o["components"]):
                (x, y, z), (w, h, d) = o["position"], o["scale"]
                yield Barrier(x - w / 2, x + w / 2, z - d / 2, z + d / 2, y - h / 2, y + h / 2)

    def platform_ways(self):
        """The stops (x, z) of each moving platform placed in the level, in the order it goes round them."""
        for o in self.objects:
            fields = o.get("set", {}).get("", {})
            start = (o["position"][0], o["position"][2]) if "position" in o else None
            if "SimpleObjectMovement" in fields:
                end = fields["SimpleObjectMovement"]["lastLocation"]
                yield [start, (end[0], end[2])]
            elif "AdvancedObjectMovement" in fields:
                yield [start] + [(x, z) for x, _, z in fields["AdvancedObjectMovement"]["MovementPath"]]

    # --- things to take and to avoid ------------------------------------------------------------------------
    def pickup(self, kind, x, z, top=0.0):
        self.pickups += VALUE[kind]
        y = top + (0.6 if kind.endswith("coin") else 0.55)
        return self.add(kind, [x, y, z])

    def row(self, kind, x, z0, z1, step=2.0, top=0.0):
        """Pickups from z0 to z1 along x; the list of them, first to last."""
        spots, z = [], z0
        while z <= z1 + 1e-6:
            spots.append(self.pickup(kind, x, z, top))
            z += step
        return spots

    def add(self, prefab, pos, name=None, **extra):
        self.objects.append(place(prefab, pos, name, **extra))
        self.counts[prefab] = self.counts.get(prefab, 0) + 1
        return Spot(name or f"{prefab} {self.counts[prefab]}", pos[0], pos[2])

    def hourglass(self, x, z, top=0.0):
        """Time for the Time Attack run; normal play hides every hourglass. Put on the route, so the replay
        takes it in a Time Attack run too."""
        return self.add("hourglass", [x, top + 0.6, z])

    def checkpoint(self, x, z, top=0.0):
        return self.add("checkpoint", [x, top + 0.05, z], name=f"checkpoint {self.counts.get('checkpoint', 0) + 1}")

    # --- route ----------------------------------------------------------------------------------------------
    def step(self, verb, where, dx, dz):
        if isinstance(where[0], Spot):
            spot = where[0]
            x, z = spot.x + dx, spot.z + dz
            line = f"{verb} {x:g} {z:g}  # {spot.label} at ({spot.x:g}, {spot.z:g})"
        else:
            x, z = where[0] + dx, where[1] + dz
            line = f"{verb} {x:g} {z:g}"
        self.route.append(line)
        self.steps.append((x, z))

    def via(self, *where, dx=0, dz=0):
        """Head for a point or a placement at full speed."""
        self.step("via", where, dx, dz)

    def go(self, *where, dx=0, dz=0):
        """Arrive at a point or a placement and settle there."""
        self.step("go", where, dx, dz)

    def jump(self, *where, dx=0, dz=0):
        """Jump now, heading for a point or a placement."""
        self.step("jump", where, dx, dz)

    def wait(self, s): self.route.append(f"wait {s:g}")

    def check_route_is_clear(self):
        """Notes scenery (no collider: the ball would roll through it) standing on the route."""
        points = [(0.0, 0.0)] + self.steps
        for o in self.objects:
            kind = o.get("name", "").split(" ")[0]
            if kind not in self.SCENERY or "position" not in o:
                continue
            x, _, z = o["position"]
            for (ax, az), (bx, bz) in zip(points, points[1:]):
                dx, dz = bx - ax, bz - az
                t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / ((dx * dx + dz * dz) or 1)))
                if (x - ax - t * dx) ** 2 + (z - az - t * dz) ** 2 < 1.2 ** 2:
                    self.out.note(f"{self.name}: {o['name']} at ({x:g}, {z:g}) stands on the route  <-- move it")
                    break

    # --- the turtle boss -------------------------------------------------------------------------------------
    def turtle_boss(self, z, wall, name_y, life_y):
        """The turtle boss's arena, in every chapter the same: its name and life bar on screen (`name_y`, `life_y`
        under the top, below the score panel), a low wall across the arena 5 short of the boss that `wall(z)`
        builds (the drones' shots that miss the boss end on it, not on the ball), its hoard of gold 7 short of
        it, shown when it falls, the boss at `z`, and two drones hovering 16 beyond it, whose shots at a ball on
        the arena's near rim strike the boss in between."""
        self.objects.append(canvas("Boss Canvas", [], [
            text("Boss Name", "TURTLE BOSS", pos=(0, name_y), size=(500, 50), font=36, **TOP_CENTRE),
            obj("Boss Life", [rect(pos=(0, life_y), size=(420, 28), **TOP_CENTRE),
                              image_component([0.85, 0.15, 0.1, 1], fill=1, method="Horizontal", origin=0)])],
            order=1))
        wall(z - 5)
        hoard = [place("goldcoin", [x, 0.6, z - 7]) for x in (-1.5, 0, 1.5)]
        self.objects.append(obj("Boss Hoard", [], hoard, active=False))
        self.add("turtleBoss", [0, 0.66, z], name="TurtleBoss",
                 set={"": {"TurtleAIScript": {"viewDistance": 7, "bonusReward": ref("Boss Hoard"),
                                              "lifebar": ref("Boss Canvas")},
                           "CircleHealthbar": {"healthbar": ref("Boss Canvas/Boss Life")}}})
        for x in (-5, 5):
            self.add("drone", [x, 1.6, z + 16], set={"": {"DroneScript": {"attackDistance": 40, "ViewDistance": 0,
                                                                          "shotinterval": 1.2}}})

    # --- edges and railings -----------------------------------------------------------------------------
    def edges_and_railings(self, portal):
        """Trims every drop and fences the start and end floors' drops (and the `railed` floors') that the
        route keeps away from; one stretched box a trim, one bar a railing, posts spaced wide, none of them
        casting a shadow: thin and at the very edge, theirs would mostly fall off the floor, and each one more
        caster is one more draw of the sun's shadow map."""
        if not self.EDGES or not self.floors:
            return
        floors = self.floors
        # A floor's own box is solid too, but its top lies under a ball's height on it: no barrier to itself.
        edges = drop_edges(floors, list(self.solid_blocks()))

        def holding(x, z):
            return [i for i, f in enumerate(floors) if f.x0 - 1 <= x <= f.x1 + 1 and f.z0 - 1 <= z <= f.z1 + 1]
        fenced = set(holding(0, 0)[:1]) | set(holding(portal[0], portal[2])[-1:])
        fenced |= {i for i, f in enumerate(floors) if f.railed}
        railed = railed_edges(floors, edges, [(0.0, 0.0)] + self.steps, fenced, list(self.platform_ways()))
        trim, bar, post = self.EDGES["trim"], self.EDGES["rail"], self.EDGES["post"]
        posts = []   # where posts stand: two railings meeting at a corner share one
        for n, e in enumerate(edges, 1):
            self.objects.append(self.edge_piece(f"Edge {n}", e, 0.26, -0.165, 0.37, 0.03, trim))
        for n, e in enumerate(railed, 1):
            piece = self.edge_piece(f"Railing {n}", e, 0.12, 0.5, 0.3, -0.02, bar)
            piece["components"] = [comp("BoxCollider")] + piece["components"]
            self.objects.append(piece)
            (ax, az), (bx, bz) = edge_segment(floors, e)
            top = floors[e.floor].top
            inward = 0.08 if e.side in "WS" else -0.08
            count = max(1, math.ceil((e.b - e.a) / self.POST_SPACING))
            for k in range(count + 1):
                t = k / count
                x, z = ax + (bx - ax) * t, az + (bz - az) * t
                if e.side in "WE":
                    x += inward
                else:
                    z += inward
                if any(abs(x - px) < 0.4 and abs(z - pz) < 0.4 for px, pz in posts):
                    continue
                posts.append((x, z))
                self.objects.append(deco(f"Railing {n} Post {k + 1}", "Box", [round(x, 3), top + 0.4, round(z, 3)],
                                         [0.14, 0.8, 0.14], post))

    def edge_piece(self, name, e, width, y, height, out, material):
        """A box along edge `e`, `width` across and `height` high, centred `y` over the floor's top, its outer
        face `out` past the side (negative: inside it)."""
        f = self.floors[e.floor]
        line = _side_line(f, e.side)[0]
        outward = -1 if e.side in "WS" else 1
        across = round(line + outward * (out - width / 2), 3)
        mid, length = round((e.a + e.b) / 2, 3), round(e.b - e.a, 3)
        if e.side in "WE":
            pos, size = [across, round(f.top + y, 3), mid], [width, height, length]
        else:
            pos, size = [mid, round(f.top + y, 3), across], [length, height, width]
        return {"name": name, "position": pos, "scale": size, "components": [mesh("Box", material, castShadows=False)]}

    # --- finish ---------------------------------------------------------------------------------------------
    def below(self, cx, cz, span):
        """What lies far under the level (a chapter's floor), centred on (cx, cz), `span` wide."""

    def finish(self, portal, diamond, stars=3):
        """Places the portal (the route's last step), the diamond and the fall line, and writes the level.
        `stars`: how many the replay's success panel shows; fewer than three only for a level whose three-star
        threshold no run can reach (it is noted)."""
        px, py, pz = portal
        self.via(self.add("successportal", [px, py + 1, pz]))   # the portal takes the ball in as it rolls through
        self.edges_and_railings(portal)
        self.objects.append(place("Diamond", [diamond[0], diamond[1] + 0.8, diamond[2]], name="Diamond"))
        x0, x1, z0, z1 = self.extent
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        span = max(x1 - x0, z1 - z0) + 80
        # The fall line: anything that drops off the ground meets it well above the floor.
        self.objects.append(place("deathline", [cx, -10, cz], scale=[span / 200, 1, span / 200]))
        self.below(cx, cz, span)
        self.out.json(f"content/scenes/{self.name}.json", {"objects": self.objects})
        self.out.text(f"tests/replays/level-{self.chapter}-{self.number}.route",
                      f"# The route of \"{self.name}\", written by tools/content/{self.out.generator}.py; "
                      "tools/pilot records it.\n" + "\n".join(self.route) + "\n")
        route = f"level-{self.chapter}-{self.number}"
        self.out.text(f"tests/replays/{route}.script",
                      f"# Where the replay of \"{self.name}\" ends: the level finished by input alone, on its success panel with "
                      f"{['no', 'one', 'two', 'three'][stars]}\n"
                      f"# stars (the replay is recorded from {route}.route by tools/pilot; see cmake/valley.cmake).\n"
                      f"expect-scene \"{self.name}\"\n"
                      "expect-setting int LevelSuccess 1\n"
                      f"expect-text \"Canvas/gameCompletePanel/Window/Title\" \"Level {self.chapter}-{self.number} Success\"\n"
                      + "".join(f"expect-sprite \"Canvas/gameCompletePanel/Window/Stars/Star {i}\" "
                                f"{'star-lit' if i <= stars else 'star-unlit'}\n" for i in (1, 2, 3)))
        self.check_route_is_clear()
        best = self.pickups + PORTAL_SCORE + FULL_HEALTH_BONUS
        need = THREE_STARS[self.chapter][self.number - 1]
        if best < need:
            self.out.note(f"{self.name}: pickups {self.pickups}, best total {best}, three stars at {need}"
                          "  <-- out of reach")


def levels_of(module, chapter):
    """The level functions `level_C_N(out)` of a chapter's module, by their number."""
    prefix = f"level_{chapter}_"
    found = [(int(name[len(prefix):]), f) for name, f in vars(module).items()
             if name.startswith(prefix) and name[len(prefix):].isdigit() and callable(f)]
    return [f for _, f in sorted(found)]
