"""Templates drawn from models: the model stands where the template's colliders are and is of their size, so a
model made in the wrong frame (mirrored, its origin at its foot instead of its middle, a unit of 2 for 1) or
placed under the wrong child shows here rather than as an enemy floating off its body."""
import json
import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "meshes"))

import catalog  # noqa: E402
import enemies  # noqa: E402
import props  # noqa: E402
from shapes import Mesh  # noqa: E402

MODELS = dict(catalog.models())
# The families whose models are the whole of a solid thing; a pickup is a trigger, and a falling one lands on a
# small foot of its own, so its model says nothing of its colliders.
FITTED = set(enemies.MODELS) | set(props.MODELS)


def transform(o):
    """The (move, turn, scale) of an object's own transform."""
    return o.get("position", [0, 0, 0]), o.get("rotation", [0, 0, 0]), o.get("scale", [1, 1, 1])


def placed(points, chain):
    """Points of an object's own frame in the frame of the top of `chain` (the transforms from the object
    up, nearest first), as the game composes them: scale, turn, move, parent after child."""
    m = Mesh()
    for p in points:
        m.vertex(p, (0, 1, 0), (1, 1, 1))
    for move, turn, scale in chain:
        m = m.transformed(move=move, turn=turn, scale=scale)
    return m.positions


def collider_points(component):
    """Corners of the box round a collider, in its object's frame."""
    f = component.get("fields", {})
    c = f.get("center", [0, 0, 0])
    if component["type"] == "SphereCollider":
        half = [f.get("radius", 0.5)] * 3
    elif component["type"] == "BoxCollider":
        half = [s / 2 for s in f.get("size", [1, 1, 1])]
    elif component["type"] == "CapsuleCollider":
        r = f.get("radius", 0.5)
        half = [r, r, r]
        half[f.get("direction", 1)] = max(r, f.get("height", 2) / 2)
    else:
        return []
    return [(c[0] + sx * half[0], c[1] + sy * half[1], c[2] + sz * half[2])
            for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]


def gather(o, chain, colliders, models, drawn):
    chain = [transform(o)] + chain
    for component in o.get("components", []):
        fields = component.get("fields", {})
        if component["type"] == "MeshRenderer" and "model" in fields:
            name = fields["model"].removeprefix("meshes/").removesuffix(".glb")
            models += placed(MODELS[name].positions, chain[:-1])
            drawn.add(name)
        elif not fields.get("isTrigger"):   # a pickup's trigger is larger than it on purpose
            colliders += placed(collider_points(component), chain[:-1])
    for child in o.get("children", []):
        gather(child, chain, colliders, models, drawn)


def bounds(points):
    lo = [min(p[i] for p in points) for i in range(3)]
    hi = [max(p[i] for p in points) for i in range(3)]
    return lo, hi


def templates_with_models():
    for path in sorted((ROOT / "content" / "prefabs").glob("*.json")):
        doc = json.loads(path.read_text())
        colliders, models, drawn = [], [], set()
        gather(doc, [], colliders, models, drawn)
        if models and colliders and drawn & FITTED:
            yield path.stem, bounds(colliders), bounds(models)


class ModelsFitTheirTemplatesTest(unittest.TestCase):
    def test_a_model_is_drawn_over_its_templates_solid_colliders_at_their_size(self):
        seen = []
        for name, (clo, chi), (mlo, mhi) in templates_with_models():
            seen.append(name)
            with self.subTest(template=name):
                size = max(h - l for l, h in zip(clo, chi))
                for axis in range(3):
                    offset = (mlo[axis] + mhi[axis]) / 2 - (clo[axis] + chi[axis]) / 2
                    self.assertLess(abs(offset), 0.25 * size, f"axis {'xyz'[axis]}: model {mlo}..{mhi}, colliders {clo}..{chi}")
                ratio = max(h - l for l, h in zip(mlo, mhi)) / size
                self.assertTrue(0.6 < ratio < 1.6, f"model {ratio:.2f} times the colliders' size")
        # The enemies are the templates that matter most here: they must all be among those checked.
        for enemy in ["chaser", "patrol", "turtle", "turtleBoss", "drone", "spinner", "monster easy", "monster normal",
                      "monster hard", "monster invincible", "hunter ball", "door", "slidedoor"]:
            self.assertIn(enemy, seen)


if __name__ == "__main__":
    unittest.main()
