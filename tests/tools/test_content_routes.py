"""Level routes: a step that heads for a placement stays on it, and names it truly."""
import json
import pathlib
import re
import sys
import types
import unittest

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools" / "content"
sys.path.insert(0, str(TOOLS))

import levels  # noqa: E402
import valley_levels  # noqa: E402
from common import Output  # noqa: E402

STEP = re.compile(r"^(via|go|jump) (\S+) (\S+)(?:  # (.+) at \((\S+), (\S+)\))?$")
# Steps that leave the stick alone: for some seconds, or until a moving platform comes.
IDLE = re.compile(r"^(wait \S+|await \S+ \S+ \S+ \S+)$")


def routes_and_scenes():
    out = Output()
    valley_levels.generate(out)
    for rel, data in sorted(out.files.items()):
        if rel.endswith(".route"):
            number = rel.rsplit("-", 1)[1].split(".")[0]
            scene = json.loads(out.files[f"content/scenes/level 1-{number}.json"])
            yield rel, data.decode().splitlines(), scene["objects"]


class LevelsTest(unittest.TestCase):
    def test_a_chapters_levels_are_found_by_their_number(self):
        chapter = types.ModuleType("chapter")
        for name in ["level_2_10", "level_2_9", "level_2_1", "level_1_3", "level_2_x", "level_2_"]:
            setattr(chapter, name, lambda out, name=name: name)
        chapter.level_2_11 = "not a function"
        self.assertEqual([f(None) for f in levels.levels_of(chapter, 2)], ["level_2_1", "level_2_9", "level_2_10"])

    def test_every_level_of_the_valley_is_written_with_its_route_and_passes_its_own_checks(self):
        out = Output()
        valley_levels.generate(out)
        scenes = {rel[len("content/scenes/level "):-len(".json")] for rel in out.files if rel.startswith("content/scenes/")}
        routes = {rel[len("tests/replays/level-"):-len(".route")] for rel in out.files if rel.endswith(".route")}
        self.assertTrue(scenes)
        self.assertEqual(scenes, routes)
        # Three stars within reach of the pickups, no scenery on the route.
        self.assertEqual(out.notes, [])


class RouteTest(unittest.TestCase):
    def test_a_step_follows_its_placement_when_the_placement_moves(self):
        rows = [  # where the coin lies, the step's offset, the route line
            ((0, 10), {}, "via 0 10  # goldcoin 1 at (0, 10)"),
            ((2.5, 31), {"dz": -0.5}, "via 2.5 30.5  # goldcoin 1 at (2.5, 31)"),
            ((-3, 7), {"dx": 1, "dz": 0.25}, "jump -2 7.25  # goldcoin 1 at (-3, 7)"),
        ]
        for (x, z), offset, line in rows:
            with self.subTest(line=line):
                level = levels.Level(Output(), 2, 1, time_counter=45, scenery=[])
                coin = level.pickup("goldcoin", x, z)
                (level.jump if line.startswith("jump") else level.via)(coin, **offset)
                self.assertEqual(level.route[-1], line)
                self.assertEqual(level.steps[-1], (x + offset.get("dx", 0), z + offset.get("dz", 0)))

    def test_every_named_step_names_a_placement_of_its_level_where_it_stands(self):
        # "goldcoin 3" is the level's third gold coin in the order of its placements; checkpoints by their name.
        for rel, lines, objects in routes_and_scenes():
            seen, spots = {}, {}
            for o in objects:
                if "prefab" in o and "position" in o:
                    seen[o["prefab"]] = seen.get(o["prefab"], 0) + 1
                    label = o.get("name", f"{o['prefab']} {seen[o['prefab']]}")
                    spots[label] = (o["position"][0], o["position"][2])
            for line in lines[2:]:
                if IDLE.match(line):
                    continue
                m = STEP.match(line)
                self.assertIsNotNone(m, f"{rel}: {line!r}")
                if m.group(4):
                    self.assertIn(m.group(4), spots, f"{rel}: {line}")
                    self.assertEqual(spots[m.group(4)], (float(m.group(5)), float(m.group(6))), f"{rel}: {line}")
                    sx, sz = float(m.group(2)), float(m.group(3))
                    self.assertLess(abs(sx - spots[m.group(4)][0]) + abs(sz - spots[m.group(4)][1]), 1.5,
                                    f"{rel}: {line} heads for a placement it does not come near")
            self.assertTrue(lines[-1].startswith("via") and "successportal" in lines[-1], f"{rel} ends in its portal")


if __name__ == "__main__":
    unittest.main()
