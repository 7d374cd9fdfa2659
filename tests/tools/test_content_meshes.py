"""The model generator (tools/meshes): shapes closed and facing out, files a glTF reader takes, the same
bytes every run."""
import math
import pathlib
import struct
import sys
import unittest

MESHES = pathlib.Path(__file__).resolve().parents[2] / "tools" / "meshes"
sys.path.insert(0, str(MESHES))

import catalog  # noqa: E402
import glb  # noqa: E402
import shapes  # noqa: E402


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def facing_problems(mesh):
    """Triangles whose winding disagrees with their vertices' normals (drawn inside out, or culled away)."""
    bad = []
    for t, (a, b, c) in enumerate(mesh.triangles):
        n = shapes._cross(sub(mesh.positions[b], mesh.positions[a]), sub(mesh.positions[c], mesh.positions[a]))
        if math.sqrt(sum(x * x for x in n)) < 1e-9:
            continue
        vn = [sum(mesh.normals[k][i] for k in (a, b, c)) for i in range(3)]
        if sum(n[i] * vn[i] for i in range(3)) <= 0:
            bad.append(t)
    return bad


def open_edges(mesh):
    """Edges (by rounded position) not shared by exactly two triangles running opposite ways: holes."""
    key = lambda k: tuple(round(v, 4) for v in mesh.positions[k])   # noqa: E731
    count = {}
    for a, b, c in mesh.triangles:
        for u, v in ((a, b), (b, c), (c, a)):
            pu, pv = key(u), key(v)
            if pu != pv:
                count[(pu, pv)] = count.get((pu, pv), 0) + 1
    return [e for e, n in count.items() if n != 1 or count.get((e[1], e[0]), 0) != 1]


class ShapesTest(unittest.TestCase):
    CLOSED = [
        ("box", lambda: shapes.box((1, 2, 3), (1, 1, 1))),
        ("cylinder", lambda: shapes.cylinder(0.5, 1, (1, 1, 1), 7)),
        ("sphere", lambda: shapes.sphere(0.5, (1, 1, 1), 9, 5)),
        ("lathe closed at both ends", lambda: shapes.lathe([(0, -1), (0.5, -0.5), (0.3, 0.5), (0, 1)], (1, 1, 1), 6,
                                                           smooth=False)),
        ("star extruded", lambda: shapes.extrude(shapes.star_outline(5, 1, 0.4), 0.2, (1, 1, 1))),
        ("ring", lambda: shapes.sweep([(math.cos(a), math.sin(a), 0) for a in (k * math.pi / 4 for k in range(8))],
                                      0.2, (1, 1, 1), 6, closed=True)),
    ]
    MOVES = [
        ("as made", {}),
        ("turned and moved", {"turn": (30, 60, 90), "move": (1, -2, 3)}),
        ("squeezed unevenly", {"scale": (0.3, 2, 0.1)}),
        ("mirrored", {"scale": (-1, 1, 1)}),
    ]

    def test_every_shape_is_closed_and_faces_out_however_it_is_placed(self):
        for name, make in self.CLOSED:
            for how, args in self.MOVES:
                with self.subTest(shape=name, placed=how):
                    m = make().transformed(**args)
                    self.assertEqual(facing_problems(m), [])
                    self.assertEqual(open_edges(m), [])

    def test_merged_parts_keep_their_own_colours(self):
        m = shapes.merge(shapes.box((1, 1, 1), (1, 0, 0)), shapes.box((1, 1, 1), (0, 0, 1)).transformed(move=(2, 0, 0)))
        left = {m.colours[k] for k in range(len(m.positions)) if m.positions[k][0] < 1}
        right = {m.colours[k] for k in range(len(m.positions)) if m.positions[k][0] > 1}
        self.assertEqual((left, right), ({(1, 0, 0, 1)}, {(0, 0, 1, 1)}))


class GlbTest(unittest.TestCase):
    def test_every_model_is_a_well_formed_file_facing_out(self):
        budgets = catalog.budgets()
        for name, mesh in catalog.models():
            with self.subTest(model=name):
                self.assertEqual(facing_problems(mesh), [])
                doc, bin_ = glb.decode(glb.encode(mesh, name))
                views = doc["bufferViews"]
                for v in views:
                    self.assertLessEqual(v["byteOffset"] + v["byteLength"], len(bin_))
                pos, nor, col, idx = doc["accessors"]
                count = pos["count"]
                self.assertEqual((nor["count"], col["count"]), (count, count))
                self.assertEqual(views[0]["byteLength"], 12 * count)
                fmt = "<%dH" % idx["count"] if idx["componentType"] == 5123 else "<%dI" % idx["count"]
                v = views[3]
                indices = struct.unpack_from(fmt, bin_, v["byteOffset"])
                self.assertLess(max(indices), count)
                points = [struct.unpack_from("<3f", bin_, views[0]["byteOffset"] + 12 * k) for k in range(count)]
                for i in range(3):   # as the file's floats have them
                    self.assertAlmostEqual(pos["min"][i], min(p[i] for p in points), places=6)
                    self.assertAlmostEqual(pos["max"][i], max(p[i] for p in points), places=6)
                # glTF's own frame: triangles counter-clockwise round the normals written with them.
                normals = [struct.unpack_from("<3f", bin_, views[1]["byteOffset"] + 12 * k) for k in range(count)]
                again = shapes.Mesh()
                again.positions, again.normals = points, normals
                again.triangles = [indices[k:k + 3] for k in range(0, len(indices), 3)]
                self.assertEqual(facing_problems(again), [])
                # Low-poly: hundreds of coins, and every enemy in sight, are drawn by a software renderer.
                self.assertLess(len(again.triangles), budgets[name])

    def test_the_same_description_gives_the_same_bytes_and_the_mirror_is_x(self):
        first = [data for _, data in catalog.files()]
        self.assertEqual(first, [data for _, data in catalog.files()])
        m = shapes.Mesh().face([(1, 0, 0), (1, 1, 0), (1, 0, 1)], (1, 1, 1))
        doc, bin_ = glb.decode(glb.encode(m))
        self.assertEqual(doc["accessors"][0]["min"][0], -1)


class CatalogTest(unittest.TestCase):
    def test_a_model_named_by_two_families_is_refused(self):
        import types
        twice = types.ModuleType("twice")
        twice.MODELS = {"coin": lambda: shapes.box((1, 1, 1), (1, 1, 1))}
        sys.modules["twice"] = twice
        saved = catalog.FAMILIES
        try:
            catalog.FAMILIES = saved + ["twice"]
            with self.assertRaisesRegex(ValueError, "coin is made by pickups and by twice"):
                catalog.models()
        finally:
            catalog.FAMILIES = saved
            del sys.modules["twice"]


if __name__ == "__main__":
    unittest.main()
