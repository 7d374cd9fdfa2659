"""The enemies' models: the chaser, the patrol hedgehog, the turtle and the turtle boss, the drone and its rotor,
the spinner, and the events' monsters (easy, normal, hard, invincible, the hunter ball and the slime's drips).

Each model is every visible part of its enemy that does not move on its own, laid out in the enemy's own frame
as its templates placed the shapes before (tools/content/level_objects.py, event_arenas.py), each part in the
colour of the material it had; the template draws it with one white material, so an enemy is one draw instead of
a score of shapes. What stays apart: colliders (a stomped "Head", a hurting "Body"), parts that turn on their own
(the drone's rotors), and glowing or see-through parts whose material a vertex colour cannot carry (the hunter's
band, the invincible monster's eyes, the slime's body).

The unit shapes match the game's built-in ones (a sphere and a cone 1 across, a cylinder 1 across and 2 tall, a
torus of 0.7 by 0.2 round z), so a part keeps the position, turn and scale it had; with far fewer facets, since
the software renderer draws every triangle of every enemy in sight.
"""
import math

from shapes import box, cylinder, disc, lathe, merge, sphere, sweep

# The colours of the materials the parts had.
EYE, PUPIL, SPIKE = (1, 1, 1), (0.05, 0.05, 0.05), (0.16, 0.14, 0.16)
STOMP = (1, 0.82, 0.1)
HAZARD = (0.4, 0.4, 0.45)
WHITE = (1, 1, 1)

# Facets: bodies are the big round parts a player looks at, eyes and spikes are small.
BODY, BODY_RINGS = 16, 8
SMALL, SMALL_RINGS = 8, 4


# ========================================================================================= unit shapes =====
def ball(colour, segments=SMALL, rings=SMALL_RINGS):
    return sphere(0.5, colour, segments, rings)


def cone(colour, segments=6):
    """Point up, 1 tall from y -0.5, its base 1 across, closed."""
    return merge(lathe([(0.5, -0.5), (0, 0.5)], colour, segments, smooth=False), disc(0.5, -0.5, colour, segments, up=False))


def rod(colour, segments=8):
    return cylinder(0.5, 2, colour, segments)


def cube(colour):
    return box((1, 1, 1), colour)


def torus(colour, segments=16, sides=6):
    return sweep([(0.7 * math.cos(a), 0.7 * math.sin(a), 0) for a in (2 * math.pi * k / segments for k in range(segments))],
                 0.2, colour, sides, closed=True)


def at(mesh, position=(0, 0, 0), rotation=(0, 0, 0), scale=1):
    """A unit shape placed as a child transform places it: scaled, turned (degrees), moved."""
    if not isinstance(scale, (list, tuple)):
        scale = (scale, scale, scale)
    return mesh.transformed(move=position, turn=rotation, scale=scale)


# ============================================================================================ features =====
def eyes(z, y, spread=0.2, size=0.22):
    """Two white eyes with black pupils looking forward (+z)."""
    parts = []
    for x in (-spread, spread):
        parts.append(at(ball(EYE), (x, y, z), scale=size))
        parts.append(at(ball(PUPIL, 6, 3), (x, y, z + 0.35 * size), scale=0.5 * size))
    return merge(*parts)


def spikes_around(radius, y, count, size, colour=SPIKE, tilt=90):
    """Cones sticking out sideways all round, tip outwards."""
    parts = []
    for i in range(count):
        a = 360.0 * i / count
        pos = (math.sin(math.radians(a)) * radius, y, math.cos(math.radians(a)) * radius)
        parts.append(at(cone(colour), pos, (tilt, a, 0), (size, size * 1.4, size)))
    return merge(*parts)


def body(radius, colour, y=0.0):
    return at(ball(colour, BODY, BODY_RINGS), (0, y, 0), scale=radius * 2)


def cap(y, size):
    """The yellow stomp cap on a head."""
    return at(ball(STOMP, 10, 4), (0, y, 0), scale=(size, size * 0.5, size))


# ============================================================================================= chapters =====
def chaser():
    """A red spiked blob: eight spikes round its middle, four above, eyes, and the yellow cap of its head."""
    return merge(body(0.55, (0.78, 0.08, 0.12)), cap(0.62, 0.55), spikes_around(0.62, 0, 8, 0.22),
                 spikes_around(0.45, 0.35, 4, 0.16, tilt=45), eyes(0.5, 0.15))


def patrol():
    """The purple hedgehog: a long body, two rows of quills raked back, eyes and a black snout."""
    parts = [at(ball((0.45, 0.22, 0.55), BODY, BODY_RINGS), scale=(0.9, 0.8, 1.2))]
    for z, y in [(-0.45, 0.25), (-0.15, 0.38), (0.15, 0.38), (-0.3, 0.1), (0.05, 0.2)]:
        for side in (-0.22, 0.22):
            parts.append(at(cone(SPIKE), (side, y, z), (-35, 0, -25 if side < 0 else 25), (0.16, 0.4, 0.16)))
    parts.append(eyes(0.55, 0.1, spread=0.16, size=0.18))
    parts.append(at(ball(PUPIL, 6, 3), (0, 0, 0.66), scale=0.12))
    return merge(*parts)


def turtle_parts(shell):
    skin = (0.6, 0.75, 0.35)
    parts = [at(ball(shell, BODY, BODY_RINGS), (0, 0.05, 0), scale=(1.2, 0.7, 1.6)),
             at(ball(skin, 10, 5), (0, 0.05, 0.95), scale=(0.45, 0.4, 0.5))]
    parts += [at(ball(skin), (x, -0.22, z), scale=(0.35, 0.22, 0.35)) for x, z in [(-0.5, 0.55), (0.5, 0.55), (-0.5, -0.55),
                                                                                   (0.5, -0.55)]]
    parts += [at(cone(HAZARD), (x, 0.42 - abs(z) * 0.15, z), scale=(0.22, 0.3, 0.22))
              for x, z in [(0, 0), (-0.3, 0.35), (0.3, 0.35), (-0.3, -0.35), (0.3, -0.35)]]
    return merge(*parts)


def turtle():
    """The spiked turtle: a green shell with five grey spikes, head and four feet."""
    return turtle_parts((0.33, 0.42, 0.18))


def turtle_boss():
    """The boss: the turtle in a dark red shell (its template makes it big)."""
    return turtle_parts((0.45, 0.12, 0.1))


# Where the drone's shots leave (DroneScript's offsets): the guns' muzzles stand there.
DRONE_GUN_X = [1.264749, -1.235251]


def drone():
    """The drone without its rotors: a flat dark hull, a red eye forward, two arms with guns and glowing
    muzzles, and the four masts the rotors turn on."""
    hull = (0.2, 0.22, 0.26)
    parts = [at(ball(hull, 16, 6), scale=(1.8, 0.7, 1.8)), at(ball((1, 0.1, 0.05)), (0, 0, 0.85), scale=(0.45, 0.35, 0.3))]
    for x in DRONE_GUN_X:
        parts.append(at(cube(hull), (x / 2, -0.2, 0.6), scale=(abs(x), 0.12, 0.2)))
        parts.append(at(rod(hull), (x, -0.45925, 1.2), (90, 0, 0), (0.18, 0.45, 0.18)))
        parts.append(at(ball((1, 0.2, 0.15), 6, 3), (x, -0.45925, 1.6), scale=0.14))
    for x, z in [(-1, -0.9), (1, -0.9), (-0.9, 0.9), (0.9, 0.9)]:
        parts.append(at(rod(hull, 6), (x * 0.8, 0.4, z * 0.8), scale=(0.08, 0.15, 0.08)))
    return merge(*parts)


def drone_rotor():
    """One rotor's two crossed blades, white: its material gives the colour and the see-through."""
    return merge(at(cube(WHITE), scale=(1.0, 0.02, 0.12)), at(cube(WHITE), scale=(0.12, 0.02, 1.0)))


def spinner():
    """The spinner: a grey hub and the orange arm, 6 long, with four white stripes."""
    parts = [at(rod((0.35, 0.36, 0.4), 12), (0, 0.1, 0), scale=(0.8, 0.7, 0.8)),
             at(cube((1, 0.5, 0.08)), (0, 0.45, 0), scale=(6, 0.5, 0.4))]
    parts += [at(cube((0.97, 0.95, 0.9)), (x, 0.45, 0), scale=(0.3, 0.52, 0.42)) for x in [-2.4, -1.2, 1.2, 2.4]]
    return merge(*parts)


# =============================================================================================== events =====
def monster_easy():
    """Small, green and round, with a cap and eyes."""
    return merge(body(0.5, (0.4, 0.78, 0.25)), cap(0.5, 0.5), eyes(0.42, 0.1, spread=0.17, size=0.2))


def monster_normal():
    """Blue, a little bigger, two pale horns beside its cap."""
    horns = [at(cone((0.95, 0.92, 0.8)), (x, 0.5, 0.05), (0, 0, -30 if x > 0 else 30), (0.14, 0.36, 0.14))
             for x in (-0.32, 0.32)]
    return merge(body(0.55, (0.2, 0.42, 0.9)), cap(0.55, 0.5), *horns, eyes(0.47, 0.12, spread=0.2, size=0.22))


def monster_hard():
    """The brute: big and red, ten spikes round it and five above, a cap and eyes."""
    return merge(body(0.85, (0.72, 0.07, 0.08)), cap(0.82, 0.6), spikes_around(0.85, 0, 10, 0.3),
                 spikes_around(0.6, 0.5, 5, 0.22, tilt=45), eyes(0.75, 0.2, spread=0.28, size=0.28))


def monster_invincible():
    """Black iron, spiked round and crowned with six spikes; its glowing eyes are a model of their own."""
    crown = [at(cone(SPIKE), (math.sin(math.radians(a)) * 0.3, 0.72, math.cos(math.radians(a)) * 0.3),
                (math.cos(math.radians(a)) * 20, 0, -math.sin(math.radians(a)) * 20), (0.2, 0.5, 0.2))
             for a in range(0, 360, 60)]
    return merge(body(0.7, (0.1, 0.1, 0.12)), *crown, spikes_around(0.7, 0, 8, 0.26))


def monster_invincible_eyes():
    """The invincible monster's two eyes, white: the glowing material gives their colour."""
    return merge(*(at(ball(WHITE), (x, 0.15, 0.62), scale=(0.2, 0.14, 0.12)) for x in (-0.22, 0.22)))


def hunter_ball():
    """Survival's enemy ball, its foot at its origin, with eyes; its glowing band is a model of its own."""
    return merge(body(0.8, (0.38, 0.16, 0.55), y=0.8), eyes(0.72, 1.05, spread=0.24, size=0.22))


def hunter_band():
    """The hunter's band round its middle, white: the glowing material gives its colour."""
    return at(torus(WHITE), (0, 0.8, 0), (90, 0, 0), (1.12, 1.12, 0.5))


def slime_drips():
    """The slime's eight drips round its foot and its eyes (its see-through body is drawn by itself)."""
    drips = [at(ball((0.22, 0.7, 0.2)), (math.sin(math.radians(a)) * 1.05, -0.75, math.cos(math.radians(a)) * 1.05),
                scale=(0.35, 0.2, 0.35)) for a in range(0, 360, 45)]
    return merge(*drips, eyes(1.15, 0.5, spread=0.45, size=0.45))


# An enemy is drawn in full wherever it is in sight, so its budget is larger than a pickup's, but still a
# fraction of the shapes it replaces (a built-in sphere alone is 1024 triangles).
BUDGET = 1200

MODELS = {
    "chaser": chaser,
    "patrol": patrol,
    "turtle": turtle,
    "turtle-boss": turtle_boss,
    "drone": drone,
    "drone-rotor": drone_rotor,
    "spinner": spinner,
    "monster-easy": monster_easy,
    "monster-normal": monster_normal,
    "monster-hard": monster_hard,
    "monster-invincible": monster_invincible,
    "monster-invincible-eyes": monster_invincible_eyes,
    "hunter-ball": hunter_ball,
    "hunter-band": hunter_band,
    "slime-drips": slime_drips,
}
