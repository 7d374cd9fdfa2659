"""The pickups' models: the coin, the fruits, the hourglass, the key and the diamond.

Each is drawn with one game material. The coin, the key and the diamond are shaded in greys so the
material's colour tints them (one coin for copper, silver and gold); the fruits and the hourglass carry their
own colours and are drawn with a white material ("pickup painted"). Sizes are those of the shapes they replace, in the
units of the object that draws them: the coin 1 across and 0.12 thick facing z, a fruit about 1 across, the
hourglass 1 tall, the key and the diamond within a unit box.
"""
import math

from shapes import box, cylinder, disc, extrude, lathe, merge, sphere, star_outline, sweep

# Few segments on purpose: the software renderer draws every triangle of hundreds of coins.
ROUND = 12
COIN_ROUND = 10

RIM, FACE, MARK = (1.0, 1.0, 1.0), (0.8, 0.8, 0.8), (0.93, 0.93, 0.93)


def coin():
    """A minted coin: a bright rim round a duller face, a star struck standing proud in the middle of both
    sides. Flat rings and a round edge share their vertices: hundreds of coins cost little more than a cylinder."""
    rim = merge(lathe([(0.4, -0.05), (0.5, -0.05)], RIM, COIN_ROUND), lathe([(0.5, -0.05), (0.5, 0.05)], RIM, COIN_ROUND),
                lathe([(0.5, 0.05), (0.4, 0.05)], RIM, COIN_ROUND))
    face = merge(disc(0.4, 0.05, FACE, COIN_ROUND, up=True), disc(0.4, -0.05, FACE, COIN_ROUND, up=False))
    mark = extrude(star_outline(5, 0.24, 0.1), 0.13, MARK, FACE)
    # The lathe turns round y; a coin faces z.
    return merge(merge(rim, face).transformed(turn=(90, 0, 0)), mark)


def key():
    """A key standing up: a ring for the bow, a shaft and two teeth; a unit box holds it (the template squeezes
    it into its own size)."""
    bow = sweep([(0.17 * math.cos(a), 0.3 + 0.17 * math.sin(a), 0)
                 for a in (2 * math.pi * k / 10 for k in range(10))], 0.05, RIM, 6, closed=True)
    shaft = box((0.09, 0.55, 0.07), FACE).transformed(move=(0, -0.13, 0))
    teeth = merge(box((0.16, 0.07, 0.06), MARK).transformed(move=(0.11, -0.34, 0)),
                  box((0.12, 0.06, 0.06), MARK).transformed(move=(0.09, -0.21, 0)))
    return merge(bow, shaft, teeth)


def diamond():
    """A cut gem point down: eight facets of pavilion, a girdle, a crown and a flat table, each band a lighter
    grey (the diamond's material gives the blue)."""
    pavilion = lathe([(0, -0.5), (0.5, 0.05)], (0.7, 0.7, 0.7), 8, smooth=False)
    girdle = lathe([(0.5, 0.05), (0.5, 0.12)], (0.85, 0.85, 0.85), 8, smooth=False)
    crown = lathe([(0.5, 0.12), (0.3, 0.32), (0, 0.32)], (1.0, 1.0, 1.0), 8, smooth=False)
    return merge(pavilion, girdle, crown)


# ================================================================================================ fruits =====
STEM, LEAF = (0.4, 0.26, 0.12), (0.25, 0.62, 0.2)


def leaf(at, turn):
    return sphere(0.5, LEAF, 6, 3).transformed(scale=(0.34, 0.07, 0.17), turn=turn, move=at)


def stem(top, height=0.16):
    return cylinder(0.035, height, STEM, 5).transformed(move=(0, top + height / 2 - 0.03, 0))


def apple():
    red = (0.86, 0.13, 0.1)
    body = lathe([(0, -0.4), (0.18, -0.45), (0.38, -0.33), (0.5, -0.05), (0.46, 0.28), (0.3, 0.44), (0.1, 0.38),
                  (0, 0.34)], red, ROUND)
    return merge(body, stem(0.36), leaf((0.15, 0.5, 0), (0, 0, 25)))


def pear():
    green = (0.74, 0.85, 0.3)
    body = lathe([(0, -0.46), (0.28, -0.42), (0.45, -0.22), (0.42, 0.02), (0.26, 0.2), (0.2, 0.38), (0.1, 0.5),
                  (0, 0.5)], green, ROUND)
    return merge(body, stem(0.47), leaf((0.14, 0.6, 0), (0, 0, 30)))


def banana():
    """A curved banana lying across, its ends dark."""
    yellow, tip = (1.0, 0.85, 0.25), (0.35, 0.25, 0.1)
    points, radii = [], []
    for k in range(7):
        t = k / 6
        a = math.radians(-60 + 120 * t)
        points.append((0.55 * math.sin(a), 0.3 - 0.55 * math.cos(a) + 0.05, 0))
        radii.append(0.03 + 0.17 * math.sin(math.pi * t) ** 0.6)
    body = sweep(points, radii, yellow, 8)
    ends = merge(*(sphere(0.045, tip, 5, 3).transformed(move=p) for p in (points[0], points[-1])))
    return merge(body, ends)


def strawberry():
    red = (0.93, 0.17, 0.27)
    body = lathe([(0, -0.52), (0.2, -0.38), (0.38, -0.05), (0.42, 0.22), (0.3, 0.4), (0, 0.44)], red, ROUND)
    crown = extrude(star_outline(6, 0.34, 0.14), 0.04, LEAF).transformed(turn=(90, 0, 0), move=(0, 0.44, 0))
    return merge(body, crown, stem(0.44, 0.1))


def kiwi():
    """A fuzzy brown egg with a darker tip where it grew."""
    brown = (0.52, 0.37, 0.2)
    body = sphere(0.5, brown, ROUND, 6).transformed(scale=(1, 0.8, 0.8))
    return merge(body, sphere(0.06, (0.3, 0.2, 0.1), 5, 3).transformed(move=(0.5, 0, 0)))


# ============================================================================================= hourglass =====
WOOD, GLASS, SAND = (0.6, 0.4, 0.22), (0.62, 0.9, 1.0), (0.95, 0.8, 0.45)


def hourglass():
    """Two glass bulbs waisted in the middle between wooden caps and three posts; sand in the lower bulb."""
    glass = lathe([(0.06, -0.44), (0.38, -0.3), (0.4, -0.15), (0.07, 0.0), (0.4, 0.15), (0.38, 0.3), (0.06, 0.44)],
                  GLASS, ROUND)
    sand = lathe([(0, -0.42), (0.3, -0.36), (0.32, -0.24), (0, -0.16)], SAND, 8)
    caps = merge(*(cylinder(0.5, 0.07, WOOD, ROUND, smooth=False).transformed(move=(0, y, 0)) for y in (-0.465, 0.465)))
    posts = merge(*(cylinder(0.035, 0.88, WOOD, 5).transformed(
        move=(0.42 * math.cos(a), 0, 0.42 * math.sin(a))) for a in (math.pi / 2 + 2 * math.pi * k / 3 for k in range(3))))
    return merge(glass, sand, caps, posts)


MODELS = {
    "coin": coin,
    "key": key,
    "diamond": diamond,
    "apple": apple,
    "pear": pear,
    "banana": banana,
    "strawberry": strawberry,
    "kiwi": kiwi,
    "hourglass": hourglass,
}
