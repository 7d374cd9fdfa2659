"""The level objects' models: the hinged wooden door and the sliding steel door, the portal and the cursed
portal, the checkpoint's plate, the Valley's sign posts, the moving platforms and the blower.

Each keeps the size and place of the shape it replaces, in the frame of the object that draws it: the hinged door
1.5 wide, 2.5 tall and 0.15 thick with its hinge at the origin, the sliding door 2.7 by 3 by 0.25 standing on the
origin, the portal a ring 1.4 across round z (as the built-in torus), the plate 1.5 across and 0.1 thick. The doors
carry their own colours and are drawn in white; the portals, the plate and the posts are shaded in greys, so their
material gives the colour (the chapter's wood for the posts) and, for the portals, the glow.
"""
import math

from shapes import box, cylinder, lathe, merge, sphere, sweep

WHITE, LIGHT, MID = (1, 1, 1), (0.88, 0.88, 0.88), (0.75, 0.75, 0.75)


def _ring(radius, tube, colour, segments=20, sides=6):
    return sweep([(radius * math.cos(a), radius * math.sin(a), 0)
                  for a in (2 * math.pi * k / segments for k in range(segments))], tube, colour, sides, closed=True)


# ================================================================================================== doors =====
OAK, OAK_DARK, IRON = (0.47, 0.3, 0.17), (0.38, 0.24, 0.13), (0.2, 0.2, 0.23)


def door():
    """A plank door on its hinge (the origin, the door reaching to +x): five upright boards in two shades, two
    iron straps across both faces from the hinge, and a ring pull on each face at the far edge."""
    w, h, d = 1.5, 2.5, 0.15
    plank = w / 5
    parts = [box((plank - 0.01, h, d), OAK if k % 2 == 0 else OAK_DARK).transformed(move=((k + 0.5) * plank, h / 2, 0))
             for k in range(5)]
    for y in (0.45, h - 0.45):
        parts.append(box((w * 0.92, 0.12, d + 0.04), IRON).transformed(move=(w * 0.46, y, 0)))
    for z in (-1, 1):
        pull = _ring(0.09, 0.02, IRON, 10, 4).transformed(move=(w - 0.25, 1.1, z * (d / 2 + 0.03)))
        parts.append(pull)
        parts.append(cylinder(0.035, 0.06, IRON, 6).transformed(turn=(90, 0, 0), move=(w - 0.25, 1.2, z * (d / 2 + 0.02))))
    return merge(*parts)


STEEL, STEEL_DARK, AMBER, BLACK = (0.62, 0.66, 0.72), (0.42, 0.45, 0.5), (1, 0.72, 0.12), (0.12, 0.12, 0.13)


def slidedoor():
    """A steel bulkhead door standing on the origin, 2.7 wide and 3 tall: a raised frame round a darker panel
    with a seam across, and an amber-and-black hazard band near the foot, on both faces."""
    w, h, d = 2.7, 3.0, 0.25
    parts = [box((w - 0.3, h - 0.3, d - 0.04), STEEL_DARK).transformed(move=(0, h / 2, 0))]
    for x in (-(w - 0.15) / 2, (w - 0.15) / 2):
        parts.append(box((0.15, h, d), STEEL).transformed(move=(x, h / 2, 0)))
    for y in (0.075, h - 0.075, h * 0.62):
        parts.append(box((w - 0.3, 0.15, d), STEEL).transformed(move=(0, y, 0)))
    # The hazard band: stripes of amber and black, across both faces.
    stripes = 9
    for k in range(stripes):
        width = (w - 0.3) / stripes
        x = -(w - 0.3) / 2 + (k + 0.5) * width
        parts.append(box((width, 0.22, d - 0.02), AMBER if k % 2 == 0 else BLACK).transformed(move=(x, 0.4, 0)))
    return merge(*parts)


# ================================================================================================ portals =====
def portal():
    """The portal's ring round z, 1.4 across, with six studs round its face; greys for its material's glow."""
    ring = _ring(0.7, 0.2, WHITE, 20, 7)
    studs = [box((0.12, 0.12, 0.5), LIGHT).transformed(turn=(0, 0, 60 * k + 30), move=(0.7 * math.cos(math.radians(60 * k + 30)),
                                                                                   0.7 * math.sin(math.radians(60 * k + 30)), 0))
             for k in range(6)]
    return merge(ring, *studs)


def cursed_portal():
    """The cursed portal: a thinner ring with eight thorns pointing inwards at the ball that rolls in."""
    ring = _ring(0.7, 0.18, WHITE, 20, 7)
    thorns = []
    for k in range(8):
        a = math.radians(45 * k + 22.5)
        # A thorn stands along +y; turned a quarter past its place round the ring, it points to the middle.
        thorn = lathe([(0.07, 0), (0, 0.22)], MID, 5, smooth=False)
        thorns.append(thorn.transformed(turn=(0, 0, math.degrees(a) + 90), move=(0.55 * math.cos(a), 0.55 * math.sin(a), 0)))
    return merge(ring, *thorns)


# ============================================================================================= checkpoint =====
def checkpoint_plate():
    """A round plate 1.5 across and 0.1 thick, centred: a raised rim round a lower face with a ring inlaid."""
    rim = lathe([(0, -0.05), (0.75, -0.05), (0.75, 0.03), (0.7, 0.05), (0.62, 0.05), (0.6, 0.03)], WHITE, 20, smooth=False)
    face = lathe([(0.6, 0.03), (0, 0.03)], MID, 20, smooth=False)
    inlay = _ring(0.38, 0.025, WHITE, 20, 4).transformed(turn=(90, 0, 0), move=(0, 0.03, 0))
    return merge(rim, face, inlay)


# ================================================================================================== signs =====
def sign_posts():
    """The Valley sign's two posts, 1 tall, 1 apart across the board (x), standing on the origin, each capped;
    greys, for the chapter's wood to colour."""
    parts = []
    for x in (-0.5, 0.5):
        parts.append(box((0.1, 1.0, 0.1), WHITE).transformed(move=(x, 0.5, 0)))
        parts.append(box((0.14, 0.05, 0.14), MID).transformed(move=(x, 1.0, 0)))
    return merge(*parts)


# ============================================================================================== platforms =====
DECK, RIM, KEEL = (0.15, 0.66, 0.7), (1, 0.85, 0.15), (0.22, 0.3, 0.34)


def platform(beacon=False):
    """A moving platform 3 by 0.4 by 3, centred: a teal deck over a darker keel, a yellow rim round its top, and
    for the one that follows a path a yellow beacon in the middle."""
    w, h, d = 3, 0.4, 3
    parts = [box((w, h, d), DECK), box((w * 0.8, h * 0.8, d * 0.8), KEEL).transformed(move=(0, -h * 0.6, 0))]
    for pos, size in (((0, h / 2, d / 2 - 0.08), (w, 0.04, 0.16)), ((0, h / 2, -d / 2 + 0.08), (w, 0.04, 0.16)),
                      ((w / 2 - 0.08, h / 2, 0), (0.16, 0.04, d)), ((-w / 2 + 0.08, h / 2, 0), (0.16, 0.04, d))):
        parts.append(box(size, RIM).transformed(move=pos))
    if beacon:
        parts.append(sphere(0.15, RIM, 10, 5).transformed(move=(0, 0.3, 0)))
    return merge(*parts)


# ================================================================================================ blowers =====
def blower():
    """The blower's steel housing, 1.4 square and 0.6 deep, centred, with the dark round grille on its front
    (+z); its fan turns by itself."""
    return merge(box((1.4, 1.4, 0.6), (0.55, 0.6, 0.66)),
                 cylinder(0.6, 0.1, (0.2, 0.22, 0.25), 16).transformed(turn=(90, 0, 0), move=(0, 0, 0.31)))


def blower_fan():
    """The fan's two crossed blades, white: the housing's material gives their colour."""
    return merge(box((1.0, 0.16, 0.03), WHITE), box((0.16, 1.0, 0.03), WHITE))


MODELS = {
    "door": door,
    "slidedoor": slidedoor,
    "portal": portal,
    "cursed-portal": cursed_portal,
    "checkpoint-plate": checkpoint_plate,
    "sign-posts": sign_posts,
    "platform": platform,
    "path-platform": lambda: platform(beacon=True),
    "blower": blower,
    "blower-fan": blower_fan,
}
