"""Edges and railings from a level's layout: a trim on every side that falls away and on no other, and railings
only on the start and end floors' drops that the route keeps clear of."""
import pathlib
import sys
import unittest

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools" / "content"
sys.path.insert(0, str(TOOLS))

import valley_levels  # noqa: E402
from common import Output  # noqa: E402
from levels import Barrier, Floor, drop_edges, railed_edges  # noqa: E402


def sides(edges):
    return sorted((e.floor, e.side, round(e.a, 3), round(e.b, 3)) for e in edges)


class DropEdgesTest(unittest.TestCase):
    # A lane from z 0 to 10 (floor 0); what lies beside it decides which of its sides are drops.
    LANE = Floor(-2, 2, 0, 10)

    def test_a_side_is_trimmed_only_where_nothing_goes_on_beyond_it(self):
        rows = [
            ("alone: all four sides drop", [], [],
             [(0, "E", 0, 10), (0, "N", -2, 2), (0, "S", -2, 2), (0, "W", 0, 10)]),
            ("a floor goes on past the north side, level with it", [Floor(-2, 2, 10, 20)], [],
             [(0, "E", 0, 10), (0, "S", -2, 2), (0, "W", 0, 10),
              (1, "E", 10, 20), (1, "N", -2, 2), (1, "W", 10, 20)]),
            ("a rail along the west side, just outside it", [], [Barrier(-2.4, -2, 0, 10, 0, 0.6)],
             [(0, "E", 0, 10), (0, "N", -2, 2), (0, "S", -2, 2)]),
            # Its ends stand on the north and south sides too: they drop only up to the wall.
            ("a wall along the east side, standing on the floor", [], [Barrier(1.4, 2.0, 0, 10, 0, 2.4)],
             [(0, "N", -2, 1.4), (0, "S", -2, 1.4), (0, "W", 0, 10)]),
            ("a wall on its own, away from every side", [], [Barrier(-0.3, 0.3, 3, 7, 0, 2)],
             [(0, "E", 0, 10), (0, "N", -2, 2), (0, "S", -2, 2), (0, "W", 0, 10)]),
            ("a rail hanging far below the side is no rail", [], [Barrier(-2.4, -2, 0, 10, -5, -4.4)],
             [(0, "E", 0, 10), (0, "N", -2, 2), (0, "S", -2, 2), (0, "W", 0, 10)]),
            # A floor beside the east side from z 4 to 6 only: the side drops before and after it.
            ("a narrow floor meets the east side half-way", [Floor(2, 6, 4, 6)], [],
             [(0, "E", 0, 4), (0, "E", 6, 10), (0, "N", -2, 2), (0, "S", -2, 2), (0, "W", 0, 10),
              (1, "E", 4, 6), (1, "N", 2, 6), (1, "S", 2, 6)]),
        ]
        for label, others, barriers, expected in rows:
            with self.subTest(label):
                self.assertEqual(sides(drop_edges([self.LANE] + others, barriers)), expected)

    def test_a_step_goes_on_but_a_fall_onto_a_floor_far_below_is_an_edge(self):
        rows = [  # the top of the floor beyond the north side; whether the lane's north side is trimmed
            (0.4, False),    # a step up: the lane meets its face as a wall
            (-0.4, False),   # a step down: the ball rolls on
            (-3.0, True),    # a fall: the lane's side is an edge (the lower floor's foot meets a cliff: none)
        ]
        for top, trimmed in rows:
            with self.subTest(top=top):
                found = {(e.floor, e.side) for e in drop_edges([self.LANE, Floor(-2, 2, 10, 20, top)], [])}
                self.assertEqual((0, "N") in found, trimmed)
                self.assertNotIn((1, "S"), found)

    def test_a_gap_shorter_than_a_ball_between_two_walls_is_not_trimmed(self):
        walls = [Barrier(-2.4, -2, 0, 4.8, 0, 0.6), Barrier(-2.4, -2, 5.2, 10, 0, 0.6)]
        self.assertNotIn("W", {e.side for e in drop_edges([self.LANE], walls)})


class RailedEdgesTest(unittest.TestCase):
    def test_a_railing_stands_only_on_a_fenced_floors_drops_that_the_route_keeps_clear_of(self):
        floors = [Floor(-3, 3, -4, 10), Floor(-3, 3, 13, 20)]
        edges = drop_edges(floors, [])
        # Straight up the middle of the first floor and a jump across the gap to the second.
        route = [(0, 0), (0, 8), (0, 15)]
        railed = {(e.floor, e.side) for e in railed_edges(floors, edges, route, {0})}
        # The gap's side is crossed, and the second floor is not fenced.
        self.assertEqual(railed, {(0, "W"), (0, "E"), (0, "S")})
        # A leg swinging within reach of the west side takes its railing away too.
        railed = {(e.floor, e.side) for e in railed_edges(floors, edges, route[:2] + [(-2, 9), (0, 15)], {0})}
        self.assertEqual(railed, {(0, "E"), (0, "S")})
        # A platform shuttling past the east side, 3 off it, would carry the ball into a railing there: the
        # route's clearance and the platform's half deck keep it off.
        railed = {(e.floor, e.side) for e in railed_edges(floors, edges, route, {0}, [[(6, 0), (6, 8)]])}
        self.assertEqual(railed, {(0, "W"), (0, "S")})
        # Far off (5 from the side), it leaves the railing be.
        railed = {(e.floor, e.side) for e in railed_edges(floors, edges, route, {0}, [[(8, 0), (8, 8)]])}
        self.assertEqual(railed, {(0, "W"), (0, "E"), (0, "S")})


class LevelEdgesTest(unittest.TestCase):
    def test_a_level_trims_its_drops_and_fences_its_start_in_the_chapters_set(self):
        out = Output()
        L = valley_levels.ValleyLevel(out, 1, time_counter=45)
        L.island(-4, 4, -4, 12)
        L.rail(4.2, -4, 12)               # the east side is railed in stone already
        L.island(-4, 4, 12, 20)           # the lane goes on to the north at the same height
        L.via(0, 10)
        L.finish((0, 0, 18), diamond=(2, 0, 16))
        scene = [o for o in L.objects if o.get("name", "").startswith(("Edge", "Railing"))]
        trims = {tuple(o["position"][::2]): o for o in scene if o["name"].startswith("Edge")}
        # The start's west and south sides, the far island's west, east (past the rail's end) and north sides;
        # none where the islands meet at z 12, nor behind the rail.
        self.assertEqual(sorted(trims), [(-3.9, 4.0), (-3.9, 16.0), (0.0, -3.9), (0.0, 19.9), (3.9, 16.0)])
        for o in trims.values():
            self.assertEqual(o["components"], [{"type": "MeshRenderer", "fields": {
                "mesh": "Box", "material": "valley kerb", "castShadows": False}}])
        bars = [o for o in scene if o["name"].startswith("Railing") and "Post" not in o["name"]]
        posts = [o for o in scene if "Post" in o["name"]]
        # Both floors are fenced (the start, the portal's), and the route up x = 0 to the portal at z 18 keeps
        # 2 or more clear of every drop.
        self.assertEqual(sorted(tuple(o["position"][::2]) for o in bars),
                         [(-3.92, 4.0), (-3.92, 16.0), (0.0, -3.92), (0.0, 19.92), (3.92, 16.0)])
        for bar in bars:
            self.assertEqual(bar["components"][0]["type"], "BoxCollider")
            self.assertEqual(bar["components"][1]["fields"]["material"], "valley wood")
            self.assertFalse(bar["components"][1]["fields"]["castShadows"])
            # A ball of radius 0.5 on the floor meets the bar: it spans the ball's middle, 0.5 over the floor.
            self.assertLess(bar["position"][1] - bar["scale"][1] / 2, 0.5)
            self.assertGreater(bar["position"][1] + bar["scale"][1] / 2, 0.5)
        for post in posts:
            self.assertEqual([c["type"] for c in post["components"]], ["MeshRenderer"])
        # Posts at the ends of each bar and no more than the spacing apart: the 16 long west side has five.
        west = [p for p in posts if p["name"].startswith("Railing 1 Post")]
        self.assertEqual([p["position"][2] for p in west], [-4.0, 0.0, 4.0, 8.0, 12.0])
        # Where two railings meet at a corner, one post stands for both.
        spots = [(p["position"][0], p["position"][2]) for p in posts]
        for i, (x, z) in enumerate(spots):
            self.assertFalse([s for s in spots[i + 1:] if abs(s[0] - x) < 0.4 and abs(s[1] - z) < 0.4], (x, z))


    def test_a_level_keeps_its_railings_off_the_way_of_its_moving_platforms(self):
        rows = [  # the placed platform, the sides of the start floor that keep their railing
            ("a raft shuttling off the east side", lambda L: valley_levels.raft(L, "Raft1", (5.6, 0), (12, 0)),
             {"W", "S", "N"}),
            ("a lift going round past the west side", lambda L: L.add(
                "pathPlatform", [-6, -0.2, 2], name="Lift1", set={"": {"AdvancedObjectMovement": {
                    "MovementPath": [[-6, -0.2, 6], [-12, -0.2, 6], [-6, -0.2, 2]]}}}),
             {"E", "S", "N"}),
        ]
        for label, platform, kept in rows:
            with self.subTest(label):
                L = valley_levels.ValleyLevel(Output(), 1, time_counter=45)
                L.island(-4, 4, -4, 12)
                platform(L)
                L.finish((0, 0, 8), diamond=(2, 0, 6))
                bars = [o for o in L.objects if o.get("name", "").startswith("Railing") and "Post" not in o["name"]]
                found = set()
                for bar in bars:
                    x, _, z = bar["position"]
                    found.add("W" if x < -3.5 else "E" if x > 3.5 else "S" if z < 0 else "N")
                self.assertEqual(found, kept)


if __name__ == "__main__":
    unittest.main()
