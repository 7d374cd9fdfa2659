"""The scenery's models: round shapes of few facets that stand in for the built-in sphere and torus where the
levels dress themselves (tree crowns, rocks and bones, flowers, flames and glowing caps, apples, the gravity
generator's rings, the slimes' bodies, Space's planets and their rings), and that keep the material, place and scale those parts had.

The built-in sphere has 1024 triangles, drawn as many times as a level has crowns, rocks, flames and flowers;
these have a tenth of that. All are white (or greys), so the material the part had still gives its colour, its
glow and its picture laid in world space. Sizes are the built-in shapes': a sphere 1 across, a torus of 0.7 by
0.2 round z.
"""
import math

from shapes import Mesh, merge, sphere, sweep

WHITE = (1, 1, 1)


def orb():
    """A smooth round ball 1 across: flames, caps, apples, a generator's core."""
    return sphere(0.5, WHITE, 12, 6)


def globe():
    """A ball 1 across rounder than an orb, for the large ones near the way: tree crowns, a slime's body."""
    return sphere(0.5, WHITE, 16, 8)


def planet():
    """A ball 1 across round enough for a planet filling a good part of the sky: half the built-in sphere's
    facets each way."""
    return sphere(0.5, WHITE, 24, 12)


def _lump(k, s):
    """A fixed pseudo-random lump of a pebble's surface, from its ring k and its segment s (0.85 to 1.1)."""
    x = math.sin(k * 12.9898 + s * 78.233) * 43758.5453
    return 0.85 + 0.25 * (x - math.floor(x))


def pebble():
    """A lumpy stone 1 across, flat-faceted: rocks and bones. Its rings and segments are pushed in and out a
    little, the same way every build."""
    segments, rings = 9, 5
    grid = []
    for k in range(rings + 1):
        a = math.pi * k / rings
        row = []
        for s in range(segments):
            r = 0.5 * (_lump(k, s) if 0 < k < rings else 1.0)
            b = 2 * math.pi * s / segments
            row.append((r * math.sin(a) * math.cos(b), -0.5 * math.cos(a) * (_lump(k, s + 7) if 0 < k < rings else 1.0),
                        r * math.sin(a) * math.sin(b)))
        grid.append(row)
    m = Mesh()
    for k in range(rings):
        for s in range(segments):
            a, b = grid[k][s], grid[k][(s + 1) % segments]
            c, d = grid[k + 1][(s + 1) % segments], grid[k + 1][s]
            # Counter-clockwise seen from outside: round from +x towards +z, the lower ring first.
            if k == 0:
                m.face([a, d, c], WHITE)
            elif k == rings - 1:
                m.face([a, d, b], WHITE)
            else:
                m.face([a, d, b], WHITE)
                m.face([b, d, c], WHITE)
    return m


def ring():
    """A torus of 0.7 by 0.2 round z, as the built-in one."""
    segments = 20
    return sweep([(0.7 * math.cos(a), 0.7 * math.sin(a), 0) for a in (2 * math.pi * k / segments for k in range(segments))],
                 0.2, WHITE, 7, closed=True)


def flowers():
    """Three small blooms on the ground, as the Valley's flower beds set them: 0.16 across, the first at the
    origin, the others 0.3 and 0.25 beside it."""
    return merge(*(sphere(0.08, WHITE, 6, 3).transformed(move=(dx, 0, dz)) for dx, dz in [(0, 0), (0.3, 0.2), (-0.25, 0.3)]))


# A planet is drawn two or three times a level, not hundreds: it may have more facets than a pickup.
BUDGET = 600

MODELS = {
    "orb": orb,
    "globe": globe,
    "planet": planet,
    "pebble": pebble,
    "ring": ring,
    "flowers": flowers,
}
