"""Level routes: a step that heads for a placement stays on it, and names it truly."""
import json
import pathlib
import re
import sys
import unittest

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools" / "content"
sys.path.insert(0, str(TOOLS))

import valley_levels  # noqa: E402
from common import Output  # noqa: E402

STEP = re.compile(r"^(via|go|jump) (\S+) (\S+)(?:  # (.+) at \((\S+), (\S+)\))?$")


def routes_and_scenes():
    out = Output()
    valley_levels.generate(out)
    for rel, data in sorted(out.files.items()):
        if rel.endswith(".route"):
            number = rel.rsplit("-", 1)[1].split(".")[0]
            scene = json.loads(out.files[f"content/scenes/level 1-{number}.json"])
            yield rel, data.decode().splitlines(), scene["objects"]


class RouteTest(unittest.TestCase):
    def test_a_step_follows_its_placement_when_the_placement_moves(self):
        rows = [  # where the coin lies, the step's offset, the route line
            ((0, 10), {}, "via 0 10  # goldcoin 1 at (0, 10)"),
            ((2.5, 31), {"dz": -0.5}, "via 2.5 30.5  # goldcoin 1 at (2.5, 31)"),
            ((-3, 7), {"dx": 1, "dz": 0.25}, "jump -2 7.25  # goldcoin 1 at (-3, 7)"),
        ]
        for (x, z), offset, line in rows:
            with self.subTest(line=line):
                level = valley_levels.Level(Output(), 1, time_counter=45)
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
