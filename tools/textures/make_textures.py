#!/usr/bin/env python3
"""Paints the surface textures of content/textures: the ground, path, stone, wood, metal, deck plates and
acid of the levels, and one pattern a ball kind whose turning shows the ball's spin.

    python3 tools/textures/make_textures.py [OUT]     (OUT defaults to the repository's content/textures)

Every picture tiles (its noise wraps round), is grey-ish around a mean of about 0.9 so that it multiplies a
material's colour without darkening it much, and is written as a deflated 8-bit RGB PNG of at most 256 x 256.
The same run paints the same bytes: the noise is seeded per texture.
"""
import math
import pathlib
import random
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b) floats in 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b in row:
            raw += bytes((int(max(0, min(1, r)) * 255 + 0.5), int(max(0, min(1, g)) * 255 + 0.5),
                          int(max(0, min(1, b)) * 255 + 0.5)))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xffffffff)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


class Noise:
    """Value noise on a lattice that wraps every `period` cells, so a texture of it tiles."""

    def __init__(self, seed, period):
        rng = random.Random(seed)
        self.period = period
        self.v = [[rng.random() for _ in range(period)] for _ in range(period)]

    def at(self, x, y):   # x, y in lattice cells
        p = self.period
        ix, iy = math.floor(x), math.floor(y)
        fx, fy = x - ix, y - iy
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a, b = self.v[iy % p][ix % p], self.v[iy % p][(ix + 1) % p]
        c, d = self.v[(iy + 1) % p][ix % p], self.v[(iy + 1) % p][(ix + 1) % p]
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy


def fbm(seed, octaves=4, base=4):
    layers = [Noise(seed * 31 + k, base << k) for k in range(octaves)]

    def f(u, v):   # u, v in 0..1
        total, amp, norm = 0.0, 0.5, 0.0
        for n in layers:
            total += amp * n.at(u * n.period, v * n.period)
            norm += amp
            amp *= 0.5
        return total / norm
    return f


def cells(seed, count):
    """Points for a tiling Voronoi pattern; returns f(u, v) -> (nearest distance, second distance, cell id)."""
    rng = random.Random(seed)
    pts = [(rng.random(), rng.random()) for _ in range(count)]

    def f(u, v):
        best = [(9.0, -1), (9.0, -1)]
        for i, (px, py) in enumerate(pts):
            dx = abs(u - px)
            dy = abs(v - py)
            dx, dy = min(dx, 1 - dx), min(dy, 1 - dy)
            d = math.hypot(dx, dy)
            if d < best[0][0]:
                best = [(d, i), best[0]]
            elif d < best[1][0]:
                best[1] = (d, i)
        return best[0][0], best[1][0], best[0][1]
    return f


def paint(n, fn):
    return [[fn(x / n, y / n) for x in range(n)] for y in range(n)]


def grey(v, tint=(1, 1, 1)):
    return (v * tint[0], v * tint[1], v * tint[2])


# ================================================================================================ ground =====

def grass(n=128):
    """A mown lawn: two broad bands a tile in two shades (what still reads at the camera's distance, where the
    mipmaps have averaged the blades away), clumps, and short blades, light tips over dark roots (what reads
    close to the ball)."""
    big, fine = fbm(1, 3, 2), fbm(2, 3, 16)
    rng = random.Random(3)
    shade = [[0.0] * n for _ in range(n)]
    for _ in range(n * n // 6):   # a blade: a short stroke leaning a little, dark at its root, light at its tip
        x, y = rng.random() * n, rng.random() * n
        length, lean = 2 + rng.random() * 4, (rng.random() - 0.5) * 0.8
        for k in range(int(length) + 1):
            t = k / length
            px, py = int(x + lean * k) % n, int(y - k) % n
            shade[py][px] = -0.16 + 0.34 * t

    def f(u, v):
        band = 0.055 if (u * 2) % 1 < 0.5 else -0.055   # the mower's two ways, along the tile's v
        band *= min(1.0, abs(((u * 2) % 1) - 0.5) * 16, abs(((u * 2 + 0.5) % 1) - 0.5) * 16)   # soft seams
        t = 0.915 + band + 0.12 * (big(u, v) - 0.5) + 0.1 * (fine(u, v) - 0.5) + shade[int(v * n)][int(u * n)]
        return grey(t, (0.97, 1.03, 0.93))
    return paint(n, f)


def path(n=128):
    grain, patches = fbm(4, 2, 32), fbm(5, 3, 4)
    pebbles = cells(6, 40)

    def f(u, v):
        t = 0.86 + 0.1 * patches(u, v) + 0.1 * (grain(u, v) - 0.5)
        d, _, i = pebbles(u, v)
        if d < 0.025 + 0.012 * (i % 3):
            t = 0.9 + 0.03 * (i % 5) - 60 * d * d   # a pebble, shaded to its edge
        return grey(t, (1.02, 1.0, 0.96))
    return paint(n, f)


def stone(n=128):
    c, rough = cells(7, 18), fbm(8, 3, 8)

    def f(u, v):
        d1, d2, i = c(u, v)
        edge = d2 - d1
        shade = 0.84 + 0.05 * ((i * 37) % 5) / 4 + 0.12 * (rough(u, v) - 0.5)
        if edge < 0.018:
            shade *= 0.55 + 0.45 * edge / 0.018   # mortar between the stones
        return grey(shade)
    return paint(n, f)


def soil(n=128):
    clumps, fine = fbm(9, 3, 4), fbm(10, 2, 32)

    def f(u, v):
        return grey(0.78 + 0.22 * clumps(u, v) + 0.12 * (fine(u, v) - 0.5))
    return paint(n, f)


def leaves(n=128):
    c, fine = cells(11, 60), fbm(12, 2, 16)

    def f(u, v):
        d1, d2, i = c(u, v)
        t = 0.8 + 0.15 * ((i * 13) % 7) / 6 - 0.9 * max(0.0, 0.05 - (d2 - d1)) + 0.1 * (fine(u, v) - 0.5)
        return grey(t, (0.98, 1.02, 0.96))
    return paint(n, f)


def wood(n=128):
    warp, fine = fbm(13, 3, 4), fbm(14, 2, 32)

    def f(u, v):
        plank = int(v * 4)
        rings = math.sin((u * 3 + warp(u, v) * 1.5 + plank * 0.37) * math.pi * 10) * 0.5 + 0.5
        t = 0.82 + 0.1 * rings + 0.08 * (fine(u, v) - 0.5) + 0.03 * (plank % 2)
        if (v * 4) % 1 < 0.04:
            t *= 0.6   # the gap between planks
        return grey(t, (1.02, 0.99, 0.95))
    return paint(n, f)


def metal(n=128):
    streak = Noise(15, 128)
    blotch = fbm(16, 2, 4)

    def f(u, v):
        t = 0.86 + 0.08 * streak.at(u * 2, v * 128) + 0.06 * blotch(u, v)
        for cx in (0.1, 0.9):     # rivets along two edges
            for cy in (0.1, 0.35, 0.6, 0.85):
                d = math.hypot(u - cx, v - cy)
                if d < 0.03:
                    t = 1.0 - d * 6
        return grey(t)
    return paint(n, f)


def deck(n=128):
    """Steel deck plates: four square plates a tile, darker seams between them, a bolt in each plate's corners
    and a faint brushed grain."""
    grain = Noise(17, 128)
    blotch = fbm(18, 2, 4)

    def f(u, v):
        t = 0.88 + 0.05 * grain.at(u * 128, v * 3) + 0.07 * blotch(u, v)
        pu, pv = (u * 2) % 1, (v * 2) % 1
        edge = min(pu, 1 - pu, pv, 1 - pv)
        if edge < 0.025:
            t *= 0.55       # the seam
        elif edge < 0.05:
            t *= 1.06       # its bevel catches the light
        for cx in (0.1, 0.9):
            for cy in (0.1, 0.9):
                d = math.hypot(pu - cx, pv - cy)
                if d < 0.035:
                    t = 0.98 - d * 5
        return grey(t, (0.98, 1.0, 1.03))
    return paint(n, f)


def acid(n=128):
    swirl, bubbles = fbm(17, 3, 4), cells(18, 26)

    def f(u, v):
        t = 0.78 + 0.3 * swirl(u + 0.3 * swirl(v, u), v)
        d, _, i = bubbles(u, v)
        r = 0.02 + 0.01 * (i % 3)
        if abs(d - r) < 0.006:
            t = 1.0   # a bubble's rim catches the light
        return grey(t)
    return paint(n, f)


# ================================================================================================= balls =====
# Mapped over a sphere's own picture coordinates: u runs round the equator, v from pole to pole, so each
# pattern turns with the ball.

def ball_pattern(kind, w=256, h=128):
    fine = fbm(19, 2, 16)

    def f(u, v):
        lat = (v - 0.5) * math.pi          # -pi/2 .. pi/2
        lon = u * 2 * math.pi
        t = 0.92 + 0.06 * (fine(u, v) - 0.5)
        if kind == "white":                # two seams crossing, as on a ball that is stitched
            s1 = abs(math.sin(lon) * math.cos(lat))
            s2 = abs(math.sin(lat))
            if s1 < 0.06 or abs(s2 - 0.5) < 0.04:
                t = 0.45
        elif kind == "blue":               # pale spots
            x, y, z = math.cos(lat) * math.cos(lon), math.sin(lat), math.cos(lat) * math.sin(lon)
            for (a, b, c) in ((1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)):
                if x * a + y * b + z * c > 0.93:
                    t = 1.35
        elif kind == "golf":               # dimples in rows
            rows = 12
            ry = (v * rows) % 1 - 0.5
            cols = max(1, int(rows * 2 * math.cos(lat)))
            rx = (u * cols + 0.5 * (int(v * rows) % 2)) % 1 - 0.5
            d = math.hypot(rx * 1.0, ry)
            t = 0.97 - (0.16 if d < 0.33 else 0.0) * (1 - d / 0.33) * 2
        elif kind == "shiny":              # a band round the middle and a star at each pole
            if abs(lat) < 0.12:
                t = 0.55
            if abs(lat) > 1.2 and math.cos(5 * lon) > 0.3:
                t = 0.6
        elif kind == "red":                # three stripes along the meridians
            if math.cos(3 * lon) > 0.75:
                t = 0.5
        elif kind == "wooden":             # grain rings round one axis
            x, y, z = math.cos(lat) * math.cos(lon), math.sin(lat), math.cos(lat) * math.sin(lon)
            r = math.hypot(x, z + 0.2 * fine(u, v))
            t = 0.8 + 0.14 * (math.sin(r * 28) * 0.5 + 0.5)
            if abs(lat) > 1.35:
                t = 0.72
        elif kind == "brick":              # bricks in courses, offset every other one
            rows = 8
            course = int(v * rows)
            ry = (v * rows) % 1
            rx = (u * 12 + 0.5 * (course % 2)) % 1
            t = 0.9 + 0.08 * ((course * 7 + int(u * 12 + 0.5 * (course % 2)) * 3) % 5) / 4
            if ry < 0.1 or rx < 0.05:
                t = 1.35                   # pale mortar
        return grey(t)

    return [[f(x / w, (y + 0.5) / h) for x in range(w)] for y in range(h)]


TEXTURES = {
    "grass": grass, "path": path, "stone": stone, "soil": soil, "leaves": leaves, "wood": wood, "metal": metal,
    "deck": deck, "acid": acid,
}
BALL_PATTERNS = ["white", "blue", "golf", "shiny", "red", "wooden", "brick"]


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "content" / "textures"
    out.mkdir(parents=True, exist_ok=True)
    for name, fn in TEXTURES.items():
        px = fn()
        write_png(out / f"{name}.png", len(px[0]), len(px), px)
    for kind in BALL_PATTERNS:
        px = ball_pattern(kind)
        write_png(out / f"ball-{kind}.png", len(px[0]), len(px), px)
    print(f"{len(TEXTURES) + len(BALL_PATTERNS)} textures written into {out}")


if __name__ == "__main__":
    main()
