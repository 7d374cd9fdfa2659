"""The Space chapter: the scenes "level 3-1" to "level 3-12", their materials, and each level's route
(tests/replays/level-3-N.route) that tools/pilot turns into the level's replay.

A level is laid out along +z from the spawn at the origin, as in the other chapters, but out among the stars:
steel decks floating over the void, their edges lit in cyan so the way reads in the dark, pylons with a
glowing cap leading on, and sliding doors in steel bulkheads that a key (a pickup named "key N") opens. The
sky is black with stars; planets hang far off, lit by the one cold white sun. `SpaceLevel` is the chapter's
ground and scenery; the second half of the chapter builds its levels on it too. A new level is one more
function `level_3_N(out)`, written by its number.
"""
import math
import sys

from common import box, comp, deco, model_deco, obj, place, ref
from levels import Level, levels_of
from valley_levels import blower, ride, spinner

# ============================================================================================ materials =====
MATERIALS = {
    "space deck": {"shader": "Standard", "color": [0.34, 0.37, 0.42, 1], "detail": "deck",
                   "floats": {"_Glossiness": 0.45, "_Metallic": 0.6, "_DetailScale": 0.25}},
    "space hull": {"shader": "Standard", "color": [0.13, 0.14, 0.17, 1], "detail": "metal",
                   "floats": {"_Glossiness": 0.3, "_Metallic": 0.7, "_DetailScale": 0.3}},
    "space bulkhead": {"shader": "Standard", "color": [0.24, 0.26, 0.31, 1], "detail": "deck",
                       "floats": {"_Glossiness": 0.35, "_Metallic": 0.7, "_DetailScale": 0.4}},
    # The lit edges: cyan along every deck's border and rail, amber on what warns (door frames, hazards' posts).
    "space edge": {"shader": "Standard", "color": [0.3, 0.95, 1, 1], "floats": {"_Glossiness": 0.2},
                   "colors": {"_EmissionColor": [0.2, 0.85, 1, 1]}},
    "space railing": {"shader": "Standard", "color": [0.5, 0.54, 0.6, 1], "detail": "metal",
                      "floats": {"_Glossiness": 0.55, "_Metallic": 0.8, "_DetailScale": 1.0},
                      "colors": {"_EmissionColor": [0.03, 0.1, 0.13, 1]}},
    "space edge warm": {"shader": "Standard", "color": [1, 0.7, 0.2, 1], "floats": {"_Glossiness": 0.2},
                        "colors": {"_EmissionColor": [1, 0.6, 0.12, 1]}},
    # The gravity chute's tube: faintly tinted glass, so the fall and its coins show through.
    "space glass": {"shader": "Standard", "color": [0.55, 0.9, 1, 0.16], "floats": {"_Glossiness": 0.9},
                    "colors": {"_EmissionColor": [0.02, 0.08, 0.1, 1]}},
    "space lane": {"shader": "Standard", "color": [0.14, 0.22, 0.3, 1], "detail": "deck",
                   "floats": {"_Glossiness": 0.4, "_DetailScale": 0.25},
                   "colors": {"_EmissionColor": [0.02, 0.07, 0.12, 1]}},
    # The planets: lit by the sun, with a little glow of their own so their night side is not a hole.
    "space planet gas": {"shader": "Standard", "color": [0.86, 0.62, 0.42, 1], "detail": "soil",
                         "floats": {"_Glossiness": 0.0, "_DetailScale": 0.02},
                         "colors": {"_EmissionColor": [0.2, 0.12, 0.08, 1]}},
    "space planet ring": {"shader": "Standard", "color": [0.85, 0.8, 0.7, 0.55], "floats": {"_Glossiness": 0.0},
                          "colors": {"_EmissionColor": [0.25, 0.22, 0.18, 1]}},
    "space planet ice": {"shader": "Standard", "color": [0.45, 0.7, 1, 1], "detail": "stone",
                         "floats": {"_Glossiness": 0.3, "_DetailScale": 0.03},
                         "colors": {"_EmissionColor": [0.05, 0.12, 0.25, 1]}},
    "space planet rust": {"shader": "Standard", "color": [0.75, 0.33, 0.22, 1], "detail": "stone",
                          "floats": {"_Glossiness": 0.0, "_DetailScale": 0.05},
                          "colors": {"_EmissionColor": [0.12, 0.04, 0.03, 1]}},
    "space moon": {"shader": "Standard", "color": [0.7, 0.7, 0.72, 1], "detail": "stone",
                   "floats": {"_Glossiness": 0.0, "_DetailScale": 0.08},
                   "colors": {"_EmissionColor": [0.06, 0.06, 0.08, 1]}},
    # Black overhead, a faint violet glow low down where the galaxy's band lies; the stars are the sky's own.
    "space starfield": {"shader": "Skybox", "color": [0.004, 0.004, 0.012, 1],
                  "floats": {"_Exposure": 1.0, "_Clouds": 0.0, "_Stars": 1.0},
                  "colors": {"_HorizonColor": [0.05, 0.035, 0.09, 1], "_GroundColor": [0.006, 0.006, 0.014, 1]}},
}
# Space's own signs, beside those of the other chapters (valley_levels.py): a door and its key, the gravity
# generator's fall ahead, and a beam to wait for.
for sign, sprite in (("sign door", "sign-door"), ("sign fall", "sign-fall"), ("sign wait", "sign-wait")):
    MATERIALS[sign] = {"shader": "Standard", "color": [1, 1, 1, 1], "texture": sprite, "floats": {"_Glossiness": 0.1}}

# The planets of the sky, by the level's number (the set repeats): centre (x, y, z), radius, material, and
# whether a ring goes round it. Far beyond the decks, so the camera's turn shows them but no deck meets them.
PLANET_SETS = [
    [((-170, 35, 330), 70, "space planet gas", True), ((130, 75, 260), 16, "space moon", False),
     ((90, -130, 170), 50, "space planet ice", False)],
    [((160, 40, 320), 55, "space planet ice", False), ((-120, 95, 240), 22, "space planet rust", False),
     ((-60, -150, 260), 80, "space planet gas", True)],
    [((-60, 110, 360), 45, "space planet rust", False), ((190, -20, 300), 75, "space planet gas", True),
     ((-160, 20, 120), 14, "space moon", False)],
]


# =============================================================================================== level =====
def planets(number):
    parts = []
    for i, (centre, radius, material, ring) in enumerate(PLANET_SETS[(number - 1) % len(PLANET_SETS)]):
        d = radius * 2
        parts.append(model_deco(f"Planet {i + 1}", "planet", list(centre), material, scale=[d, d, d]))
        if ring:
            # The torus stands in its own x-y plane: flattened along its axis it is a band, laid nearly flat.
            parts.append(model_deco(f"Planet {i + 1} Ring", "ring", list(centre), "space planet ring", rot=[72, 0, 18],
                                    scale=[d * 1.5, d * 1.5, d * 0.05]))
    return parts


def scenery(number):
    # The sun: cold, white and low over the left shoulder, so the decks' edges catch it and their sides fall
    # into deep shade; a blue ambient keeps the shade from black.
    light = comp("Light", color=[0.92, 0.95, 1, 1], intensity=1.1)
    settings = dict(ambientIntensity=1, ambientColor=[0.2, 0.23, 0.33, 1], skybox="space starfield",
                    fogStart=140, fogEnd=1000)
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3.5, -6], "components": [
            comp("ThirdPersonOrbitCamBasic", joystick=ref("Canvas/Camera Stick"), pivotOffset=[0, 1.4, 0],
                 camOffset=[0, 0.3, -7], angleV=-22, maxVerticalAngle=30, minVerticalAngle=-60),
            comp("Camera", fieldOfView=60, nearClipPlane=0.2, farClipPlane=700)]},
        {"name": "Starlight", "position": [0, 30, 0], "rotation": [42, 35, 0], "components": [light]},
        {"name": "Space Sky", "components": [comp("RenderSettings", **settings)]},
        {"name": "Level Music", "tag": "gamemusic",
         "components": [comp("AudioSource", clip="spacemusic", loop=True, playOnAwake=True)]},
        {"name": "Click Sound", "tag": "audioplayer", "components": [comp("AudioSource", clip="click", playOnAwake=False)]},
    ] + planets(number)


def controller(time_counter, doors):
    """The level controller with the sliding door opener: "key N" slides "Door N" 2.7 along +x."""
    # Space's own glassy coin, checkpoint and hit sounds (tools/synth) in place of the Valley's.
    sounds = {"coinPickupClip": "spacecoin", "checkPointClip": "spacecheckpoint", "ammoTouchClip": "spacehit"}
    extra = {"set": {"": {"TimeCounterComponent": {"timeCounter": time_counter}, "GameTouchController": sounds}}}
    if doors:
        extra["components"] = [comp("SlideDoorOpen", type=True,
                                    **{f"door{i}": ref(f"Door {i}") for i in range(1, doors + 1)})]
    return place("levelController", name="GameController", **extra)


class SpaceLevel(Level):
    """A Space level: steel decks with lit edges over the void, rails, bulkheads with sliding doors, pylons.

    Decks are named "Floor N" and rails and bulkheads "Wall N", so a drone's shot ends on them."""

    SCENERY = ("Pylon", "Sign", "Planet")   # the edges and the lane are painted on the deck: the ball rolls over them
    EDGES = {"trim": "space edge", "rail": "space railing", "post": "space hull"}   # lit edges, steel rails

    DOOR_WIDTH = 2.7   # the sliding door's leaf, and how far the key slides it

    def __init__(self, out, number, time_counter, doors=0):
        super().__init__(out, 3, number, time_counter, scenery(number))
        self.objects[0] = controller(time_counter, doors)
        self.decks = 0
        self.walls = 0

    def wall(self, pos, size, mat="space bulkhead"):
        """A solid steel block named "Wall N" (shots end on it)."""
        self.walls += 1
        self.objects.append(box(f"Wall {self.walls}", pos, size, mat))

    # --- ground --------------------------------------------------------------------------------------------
    def deck(self, x0, x1, z0, z1, top=0.0, lane=True, railed=False):
        """A steel deck from x0 to x1 and z0 to z1, its top at `top`, a dark hull under it and (along its longer
        side) a dim lane down its middle; its sides over the void are lit in cyan (`finish`), `railed`: and
        fenced off the route."""
        self.decks += 1
        n = self.decks
        cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
        self.objects.append(box(f"Floor {n}", [cx, top - 0.3, cz], [w, 0.6, d], "space deck"))
        self.objects.append(deco(f"Floor {n} Hull", "Box", [cx, top - 0.9, cz], [w * 0.8, 0.6, d * 0.8], "space hull"))
        if lane:
            size = [min(0.8, w * 0.3), 0.01, d] if d >= w else [w, 0.01, min(0.8, d * 0.3)]
            self.objects.append(box(f"Floor {n} Lane", [cx, top + 0.006, cz], size, "space lane", collider=False))
        self.floor(x0, x1, z0, z1, top, railed)
        self.ground(x0, x1, z0, z1)

    def rail(self, x, z0, z1, top=0.0):
        """A low steel rail along z at x with a lit top: it keeps a careful ball on the deck."""
        self.wall([x, top + 0.25, (z0 + z1) / 2], [0.3, 0.5, z1 - z0])
        self.objects.append(box(f"Wall {self.walls} Light", [x, top + 0.51, (z0 + z1) / 2], [0.32, 0.03, z1 - z0],
                                "space edge", collider=False))

    def rail_x(self, z, x0, x1, top=0.0):
        self.wall([(x0 + x1) / 2, top + 0.25, z], [x1 - x0, 0.5, 0.3])
        self.objects.append(box(f"Wall {self.walls} Light", [(x0 + x1) / 2, top + 0.51, z], [x1 - x0, 0.03, 0.32],
                                "space edge", collider=False))

    def door_wall(self, x0, x1, z, door_x, number, top=0.0):
        """A steel bulkhead across the deck at z, from x0 to x1, with a doorway centred on door_x that the
        sliding door "Door `number`" closes; its key slides the door 2.7 towards +x, into the bulkhead, so
        the bulkhead must run at least 2.7 past the doorway on that side."""
        half = self.DOOR_WIDTH / 2
        if x1 - (door_x + half) < self.DOOR_WIDTH:
            raise ValueError(f"{self.name}: door {number} has no room to slide open")
        for a, b in ((x0, door_x - half), (door_x + half, x1)):
            if b > a:
                self.wall([(a + b) / 2, top + 1.6, z], [b - a, 3.2, 0.5])
        # The frame: amber posts either side and a lintel, lit, so the door is seen from far off.
        for x in (door_x - half - 0.08, door_x + half + 0.08):
            self.objects.append(box(f"Door {number} Frame {len(self.objects)}", [x, top + 1.5, z - 0.27],
                                    [0.16, 3.0, 0.06], "space edge warm", collider=False))
        self.objects.append(box(f"Door {number} Lintel", [door_x, top + 3.0, z - 0.27], [self.DOOR_WIDTH + 0.32, 0.16, 0.06],
                                "space edge warm", collider=False))
        self.add("slidedoor", [door_x, top, z], name=f"Door {number}")

    def key(self, number, x, z, top=0.0):
        """The key of door `number`: the ball takes it and the door slides open."""
        return self.add("silverkey" if number % 2 else "goldkey", [x, top + 0.6, z], name=f"key {number}")

    # --- scenery -------------------------------------------------------------------------------------------
    def pylon(self, x, z, top=0.0, warm=False):
        """A slim post with a glowing cap at the deck's side: the way goes on past it."""
        n = len(self.objects)
        self.objects.append(deco(f"Pylon {n}", "Cylinder", [x, top + 0.6, z], [0.12, 0.6, 0.12], "space hull"))
        self.objects.append(model_deco(f"Pylon {n} Cap", "orb", [x, top + 1.3, z], "space edge warm" if warm else "space edge",
                                       scale=[0.26, 0.26, 0.26]))

    def sign(self, material, x, z, top=0.0, facing=180):
        """A painted board on a steel post: what comes next."""
        n = len(self.objects)
        self.objects.append(deco(f"Sign {n}", "Box", [x, top + 1.45, z], [1.2, 1.5, 0.08], material, rot=[0, facing, 0]))
        self.objects.append(deco(f"Sign {n} Post", "Box", [x, top + 0.35, z], [0.1, 0.7, 0.1], "space hull"))


# ======================================================================= the moving things, Space's way =====
def drone(L, x, y, z, attack=10, view=16, interval=1.6):
    """A drone that fires at a ball within `attack` (closing in from `view`, 0: it hovers in place), with
    Space's shot sound."""
    return L.add("drone", [x, y, z], set={"": {
        "DroneScript": {"attackDistance": attack, "ViewDistance": view, "shotinterval": interval},
        "AudioSource": {"clip": "spacelaser"}}})


def beam(L, name, x, z, length=7.0, top=0.0, start=0):
    """A lighthouse beam: a laser bar `length` long turning flat round a post at (x, z), a full turn in 9 s
    (the Lighthouse's 40 degrees a second). Its bar, named `name` (one word, for the route's await), cuts the
    ball in two: cross its circle behind it as it sweeps by. `start` is the bar's heading at the start, in
    degrees about y from +x."""
    L.objects.append(obj(f"{name} Post", [comp("Lighthouse")], position=[x, top + 0.35, z], rotation=[0, start, 0], children=[
        place("laserbar", [length / 2, 0, 0], name=name, scale=[length, 0.1, 0.1]),
        {"name": "Hub", "scale": [0.4, 0.4, 0.4], "components": [comp("MeshRenderer", mesh="Cylinder", material="space hull")]},
        {"name": "Lamp", "position": [0, 0.45, 0], "scale": [0.3, 0.3, 0.3],
         "components": [comp("MeshRenderer", model="meshes/orb.glb", material="space edge warm")]},
    ]))


def beam_heading(start, seconds):
    """Where a beam's bar points after `seconds`, in degrees (its turn is +40 a second about y)."""
    return (start + 40 * seconds) % 360


def beam_centre(x, z, length, heading):
    """Where the middle of a beam's bar (posted at (x, z)) stands when it points at `heading`."""
    a = math.radians(heading)
    return round(x + length / 2 * math.cos(a), 2), round(z - length / 2 * math.sin(a), 2)


def cross_beam(L, name, x, z, length, lane_x=0.0, heading=100):
    """The route across a beam's circle along z at lane_x: wait short of the circle, let the bar sweep past
    the lane and on over the void (it points `heading` then), and go."""
    reach = length + 2.0   # a settled ball still creeps a little
    wait_z = z - math.sqrt(max(reach * reach - (lane_x - x) ** 2, 0)) - 0.3
    L.go(lane_x, round(wait_z, 2))
    cx, cz = beam_centre(x, z, length, heading)
    L.route.append(f"await {name} {cx:g} {cz:g} 0.4")


def generator(L, x, z, top=0.0, size=1.0):
    """A gravity generator standing on the deck, `size` high and wide: touched, it turns the world's "down"
    towards +z (the first time) or back (the next). One that catches a falling ball is made big, since the
    push off the first lifts the ball a little."""
    return L.add("generator", [x, top + size / 2, z], scale=[size, size, 1])


def void_end(L, z):
    """A fall line standing across the level at z: a ball that falls along +z past every deck meets it."""
    x0, x1 = L.extent[0], L.extent[1]
    L.objects.append(place("deathline", [(x0 + x1) / 2, 0, z], name="Far Fall Line", rotation=[90, 0, 0],
                           scale=[(x1 - x0 + 80) / 200, 1, 0.6]))


# ============================================================================================== levels =====

def level_3_1(out):
    """Out among the stars: a railed steel walkway with its coins down the lit lane, one short hop between
    decks, and the first bulkhead: its key lies off to the side and slides the door open."""
    L = SpaceLevel(out, 1, time_counter=60, doors=1)
    L.deck(-4, 4, -4, 22)
    L.rail(-4.15, -4, 22); L.rail(4.15, -4, 22)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    L.pylon(-3.4, 12); L.pylon(3.4, 12)
    L.via(L.pickup("banana", -2, 13))
    L.via(L.pickup("kiwi", 2, 16))
    L.via(L.hourglass(0, 19))
    L.sign("sign gap", 2.8, 20.5)
    L.deck(-4, 4, 25, 46)
    L.rail(-4.15, 25, 46); L.rail(4.15, 25, 46)
    L.via(0, 21.3)
    L.jump(0, 27.5)
    L.via(L.checkpoint(0, 28))
    L.door_wall(-4, 4, 36, -1.2, 1)
    L.pylon(3.6, 34.8, warm=True)
    L.sign("sign door", -3, 31)
    L.via(L.pickup("goldcoin", 2.5, 30))
    L.go(L.key(1, 2.5, 33))
    L.wait(1.2)
    L.via(-1.2, 34.5); L.via(-1.2, 37.5)
    for coin in L.row("goldcoin", 0, 39, 41, step=2):
        L.via(coin)
    L.via(L.pickup("strawberry", 0, 42.5))
    L.finish((0, 0, 44.5), diamond=(-3, 0, 30))


def laser_gate(L, x, z, width=4.0, top=0.0, height=0.5):
    """A laser bar `width` wide across the deck at (x, z), between two lit posts (solid, named "Wall")."""
    L.add("laserbar", [x, top + height, z], scale=[width, 0.1, 0.1])
    for px in (x - width / 2 - 0.15, x + width / 2 + 0.15):
        L.wall([px, top + height / 2 + 0.35, z], [0.3, height + 0.7, 0.3], mat="space edge warm")


def level_3_2(out):
    """Laser gates: red bars across one half of the walkway and then the other, so the way weaves from side to
    side; a low bar over the whole width to jump, and the coins weave with the way."""
    L = SpaceLevel(out, 2, time_counter=70)
    L.deck(-4, 4, -4, 62)
    L.rail(-4.15, -4, 62); L.rail(4.15, -4, 62)
    L.sign("sign laser", 2.6, 5.5)
    for coin in L.row("goldcoin", 0, 1.5, 6, step=1.5):
        L.via(coin)
    for i, z in enumerate([10, 16, 22, 28]):
        side = -1 if i % 2 == 0 else 1
        laser_gate(L, side * 1.85, z, width=3.7)
        silver, gold = L.pickup("silvercoin", -side * 2.2, z - 1.5), L.pickup("goldcoin", -side * 2.4, z + 0.5)
        L.via(silver, dz=-0.5); L.via(gold, dz=0.5)
    L.via(L.checkpoint(0, 32))
    L.via(L.hourglass(0, 33.5))
    L.sign("sign jump", -2.6, 34)
    laser_gate(L, 0, 37, width=7.4, height=0.25)
    L.via(0, 34.8)
    L.jump(0, 40)
    for coin in L.row("goldcoin", 0, 41, 46.5, step=1.8):
        L.via(coin)
    for i, z in enumerate([49.5, 54]):
        side = 1 if i % 2 == 0 else -1
        laser_gate(L, side * 1.85, z, width=3.7)
        L.via(L.pickup("goldcoin", -side * 2.3, z), dz=0.5)
    banana, strawberry = L.pickup("banana", -2, 57), L.pickup("strawberry", 1, 58.5)
    L.via(banana); L.via(strawberry)
    L.finish((0, 0, 60), diamond=(3, 0, 42))


def level_3_3(out):
    """The drone: a gun hovering off the deck's edge fires pairs of shots at a ball in its reach. A bulkhead runs
    down the deck: keep it between you and the drone, and the shots end on the steel. The key of the last
    door lies in its shelter."""
    L = SpaceLevel(out, 3, time_counter=75, doors=1)
    L.deck(-8, 8, -4, 48)
    L.rail(-8.15, -4, 48); L.rail(8.15, -4, 48)
    L.sign("sign drone", 3, 6)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    drone(L, 6, 1.8, 24, attack=12, view=0)
    L.wall([1, 1, 24], [0.6, 2, 24])
    L.via(-3.5, 10.5)
    for coin in L.row("goldcoin", -3.5, 13, 33, step=4):
        L.via(coin)
    L.go(L.key(1, -3.5, 35))
    L.via(L.checkpoint(-3.5, 37))
    L.door_wall(-8, 8, 40, -3.5, 1)
    L.via(L.hourglass(-3.5, 38.5))
    L.via(-3.5, 41.5)
    banana, strawberry = L.pickup("banana", -1.5, 42.5), L.pickup("strawberry", 1.5, 44)
    L.via(banana); L.via(strawberry)
    L.deck(-3, 3, 49.5, 62)
    L.jump(0, 52)
    for coin in L.row("goldcoin", 0, 53, 57.5, step=1.5):
        L.via(coin)
    L.via(L.pickup("kiwi", 0, 59))
    L.pylon(-2.6, 50.5); L.pylon(2.6, 50.5)
    L.finish((0, 0, 60.5), diamond=(-6.5, 0, 46))


def level_3_4(out):
    """Spinners: steel arms sweep round their hubs and bat the ball off into the void. The rails are gone on
    the second deck: pass outside the arms' circles, where the coins lie."""
    L = SpaceLevel(out, 4, time_counter=65)
    L.deck(-6, 6, -4, 40)
    L.rail(-6.15, -4, 40); L.rail(6.15, -4, 40)
    L.sign("sign spin", 3.5, 6)
    for coin in L.row("silvercoin", 0, 2, 6, step=2):
        L.via(coin)
    for i, z in enumerate([14, 26]):
        side = -1 if i % 2 == 0 else 1
        spinner(L, side * 2.5, z, speed=90 + 30 * i)
        L.via(-side * 3.8, z - 4)
        for coin in L.row("goldcoin", -side * 3.8, z - 2, z + 2, step=2):
            L.via(coin)
    L.via(L.checkpoint(0, 33))
    L.via(L.hourglass(0, 35))
    L.sign("sign gap", 3.5, 37)
    L.deck(-6, 6, 42, 66)
    L.via(0, 39.3)
    L.jump(0, 44.5)
    spinner(L, -3.2, 52, speed=100); spinner(L, 3.2, 58, speed=120)
    for coin in L.row("goldcoin", 2.2, 47, 53, step=2):
        L.via(coin)
    L.via(0, 55)
    for coin in L.row("goldcoin", -2.2, 57, 61, step=2):
        L.via(coin)
    L.via(L.pickup("banana", 0, 62.5))
    L.pylon(-5.5, 43); L.pylon(5.5, 43)
    L.finish((0, 0, 64.5), diamond=(4, 0, 36))


def lift(L, name, stops, top=0.0, leg=3, pause=2.5):
    """A platform going round `stops` (x, z) in turn, from the first, its deck at `top`; `name` is one word,
    for the route's await."""
    L.add("pathPlatform", [stops[0][0], top - 0.2, stops[0][1]], name=name,
          set={"": {"AdvancedObjectMovement": {"MovementPath": [[x, top - 0.2, z] for x, z in stops[1:] + stops[:1]],
                                               "eachMoveDuration": leg, "eachMoveWaitDuration": pause}}})
    xs, zs = [x for x, _ in stops], [z for _, z in stops]
    L.ground(min(xs) - 1.5, max(xs) + 1.5, min(zs) - 1.5, max(zs) + 1.5)


def level_3_5(out):
    """The shuttle round the decks: three decks with the void between, and one platform that calls at each in
    turn. Board it as it comes, ride to the next deck, take the coins, board again."""
    L = SpaceLevel(out, 5, time_counter=110)
    L.deck(-4, 4, -4, 14)
    L.sign("sign ride", -2.8, 10.5)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    for x, z in [(-2, 8), (2, 9.5)]:
        L.via(L.pickup("goldcoin", x, z))
    # The round: off deck A's north edge, off deck B's south edge, and between B's east edge and deck C, where
    # it bridges the two while it waits.
    stops = [(0, 15.6), (0, 24.4), (5.6, 30)]
    lift(L, "Lift1", stops)
    L.row("goldcoin", 0, 18, 22, step=2)
    L.go(0, 12)
    ride(L, "Lift1", stops[0], (0, 28.5), seconds=4.5)
    L.deck(-4, 4, 26, 34)
    L.via(L.checkpoint(0, 29))
    L.via(L.pickup("goldcoin", -1, 30.5))
    L.via(L.hourglass(-2, 31))
    L.via(L.pickup("banana", 1, 32))
    L.via(L.pickup("kiwi", -1, 32.5))
    L.pickup("goldcoin", 5.6, 30)
    L.go(2.3, 30)
    L.route.append("await Lift1 5.6 30 0.3")
    L.via(5.6, 30); L.via(9.5, 30)
    L.deck(7.2, 20, 26, 34)
    for coin in L.row("goldcoin", 12, 27, 33, step=2):
        L.via(coin)
    for coin in reversed(L.row("goldcoin", 15.5, 27, 33, step=2)):
        L.via(coin)
    L.via(L.pickup("strawberry", 16, 30))
    L.pylon(-3.5, 13.4); L.pylon(3.5, 13.4); L.pylon(3.5, 26.6, warm=True)
    L.finish((18.5, 0, 30), diamond=(-2.5, 0, 33))


def level_3_6(out):
    """Solar wind: blowers beside a railed walkway push the ball against the rail while they blow (two seconds
    on, two off); the last pair never stops. Keep rolling and take the coins in the lee."""
    L = SpaceLevel(out, 6, time_counter=75)
    L.deck(-4, 4, -4, 60)
    L.rail(-4.15, -4, 60); L.rail(4.15, -4, 60)
    L.sign("sign wind", -2.6, 6)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    for i, z in enumerate([14, 22, 30]):
        side = -1 if i % 2 == 0 else 1
        L.deck(side * 5.1 - 0.8, side * 5.1 + 0.8, z - 0.8, z + 0.8, lane=False)   # the blower's stand
        blower(L, side * 5.1, z, facing=90 if side < 0 else 270)
        for coin in L.row("goldcoin", side * 1.5, z - 2, z + 2, step=2):
            L.via(coin)
        if i == 1:
            L.via(L.checkpoint(0, 26))
            L.via(L.hourglass(0, 27.5))
    for side, z in ((-1, 40), (1, 44)):
        L.deck(side * 5.1 - 0.8, side * 5.1 + 0.8, z - 0.8, z + 0.8, lane=False)
        blower(L, side * 5.1, z, facing=90 if side < 0 else 270, always=True)
    banana, strawberry = L.pickup("banana", 0, 40), L.pickup("strawberry", 0, 44)
    L.via(banana); L.via(strawberry)
    L.via(L.pickup("kiwi", 0, 50))
    L.via(L.pickup("goldcoin", 0, 53))
    L.finish((0, 0, 56), diamond=(2.5, 0, 52))


def level_3_7(out):
    """Lighthouse beams: a red laser turns flat round a post beside a narrow walkway, a full turn in nine
    seconds, and cuts through whatever is in its circle. Wait at the circle's rim until the bar has swept past
    and out over the void, then run the coins through."""
    L = SpaceLevel(out, 7, time_counter=90)
    L.deck(-4, 4, -4, 18)
    L.rail(-4.15, -4, 18); L.rail(4.15, -4, 18)
    L.sign("sign wait", 3.2, 16.5)
    for x, z in [(-2, 2), (-2, 4), (0, 6), (2, 8), (2, 10), (0, 12), (-2, 14), (0, 15.5)]:
        L.via(L.pickup("goldcoin", x, z))
    L.deck(-2, 2, 18, 62)
    for i, c in enumerate([27, 47]):
        beam(L, f"Beam{i + 1}", -2.8, c, length=6, start=150 * i)
        L.deck(-3.4, -2.2, c - 0.6, c + 0.6, lane=False)   # the post's own plate
        L.pylon(1.6, c - 7.2, warm=True)
        cross_beam(L, f"Beam{i + 1}", -2.8, c, 6)
        for coin in L.row("goldcoin", 0, c - 4, c + 4, step=2):
            L.via(coin)
        L.via(0, c + 6.8)
        if i == 0:
            L.via(L.checkpoint(0, 36))
            L.via(L.hourglass(0, 37.5))
    L.deck(-4, 4, 62, 76)
    for coin in L.row("goldcoin", 0, 63, 67.5, step=1.5):
        L.via(coin)
    banana, strawberry = L.pickup("banana", -2, 69.5), L.pickup("strawberry", 2, 70.5)
    L.via(banana); L.via(strawberry)
    L.via(L.pickup("kiwi", 0, 71.5))
    L.finish((0, 0, 74.5), diamond=(-3, 0, 16))


def level_3_8(out):
    """Gravity generators: touch the violet core at the deck's end and "down" turns to face ahead. The ball
    falls forward over the void through a line of coins into the next generator, which turns "down" back
    under the next deck. Twice."""
    L = SpaceLevel(out, 8, time_counter=90)
    L.deck(-4, 4, -4, 22)
    L.rail(-4.15, -4, 22); L.rail(4.15, -4, 22)
    for coin in L.row("goldcoin", 0, 2, 14, step=2):
        L.via(coin)
    L.via(L.pickup("banana", 0, 15.5))
    L.via(L.checkpoint(0, 17))
    L.pylon(-1.4, 20.5, warm=True); L.pylon(1.4, 20.5, warm=True)
    L.sign("sign fall", 2.8, 17.5)
    flights = [(20.5, 22, 32), (50.5, 52, 62)]
    for i, (gz, edge, far) in enumerate(flights):
        generator(L, 0, gz)
        L.row("goldcoin", 0, edge + 1.5, far - 1.5, step=1.75)   # taken in the fall
        generator(L, 0, far + 1.5, size=2.6)
        tube(L, 0, gz - 1.8, far + 1.7)
        L.go(0, gz - 1.5)
        L.via(0, gz - 0.3)   # gently: the harder the push, the higher the ball climbs off the generator
        L.wait(2.5)
        if i == 0:
            L.deck(-4, 4, 32, 52)
            L.rail(-4.15, 32, 52); L.rail(4.15, 32, 52)
            for coin in L.row("goldcoin", 0, 36, 44, step=2):
                L.via(coin)
            L.via(L.checkpoint(0, 46))
            L.via(L.hourglass(0, 47.5))
    L.deck(-4, 4, 62, 80)
    L.rail(-4.15, 62, 80); L.rail(4.15, 62, 80)
    for coin in L.row("goldcoin", 0, 66, 70, step=2):
        L.via(coin)
    kiwi, strawberry = L.pickup("kiwi", -2, 73), L.pickup("strawberry", 2, 75)
    L.via(kiwi); L.via(strawberry)
    void_end(L, 100)
    L.finish((0, 0, 78), diamond=(3, 0, 10))


def tube(L, x, z0, z1, top=0.0, height=2.6, width=3.0):
    """A glass tube along z at x from z0 to z1, `width` wide inside and `height` high: its walls ("Wall") and
    roof ("Roof") keep a ball falling along +z, steered or not, on its line to the generator that catches it.
    It has no floor: a fall line just under the decks' underside takes a ball steered down out of it."""
    cz, d = (z0 + z1) / 2, z1 - z0
    for side in (-1, 1):
        L.wall([x + side * (width / 2 + 0.25), top + height / 2, cz], [0.5, height, d], mat="space glass")
    roofs = sum(1 for o in L.objects if o.get("name", "").startswith("Roof "))
    L.objects.append(place("deathline", [x, top - 0.75, cz], name=f"Chute Fall Line {roofs + 1}",
                           scale=[(width + 1) / 200, 0.2, d / 200]))
    L.objects.append(box(f"Roof {roofs + 1}", [x, top + height + 0.25, cz], [width + 1, 0.5, d], "space glass"))
    for side in (-1, 1):
        L.objects.append(box(f"Roof {roofs + 1} Edge {'W' if side < 0 else 'E'}", [x + side * (width / 2 + 0.5), top + height + 0.52, cz],
                             [0.08, 0.06, d], "space edge", collider=False))


def chute(L, x, z_from, z_to, coins=0, top=0.0, catch=2.6):
    """A gravity chute along +z at x: a generator at z_from on the end of one deck sends the ball falling
    forward over the void, `coins` gold coins strung along the fall, into a big generator at z_to on the
    next deck, which turns "down" back, all in a glass tube (`catch` None: no second generator nor tube, the
    portal at z_to takes the ball). The route: up to the first gently, hands off while it falls."""
    generator(L, x, z_from, top)
    if coins:
        step = (z_to - z_from - 3) / (coins - 1) if coins > 1 else 0
        for i in range(coins):
            L.pickup("goldcoin", x, z_from + 1.5 + i * step, top)
    if catch:
        generator(L, x, z_to, top, size=catch)
        tube(L, x, z_from - 1.8, z_to + 0.2, top, height=catch)
    L.go(x, z_from - 1.5)
    L.via(x, z_from - 0.3)   # gently: the harder the push, the higher the ball climbs off the generator
    L.wait(2.5 if catch else 3.0)   # with no catch, into the portal: hands off all the way


def level_3_9(out):
    """The station: a spinner guards the first key, a bulkhead's door opens to a long hall where a drone fires
    across from the far side, and the second key waits at the end of the cover. (Its three-star score is
    beyond what any run can take: two stars is the best.)"""
    L = SpaceLevel(out, 9, time_counter=100, doors=2)
    L.deck(-6, 6, -4, 30)
    L.rail(-6.15, -4, 30); L.rail(6.15, -4, 30)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    spinner(L, -2.5, 14, speed=110)
    L.via(3.8, 10.5)
    for coin in L.row("goldcoin", 3.8, 12, 16, step=2):
        L.via(coin)
    L.go(L.key(1, 3.8, 19))
    L.door_wall(-6, 6, 24, -3, 1)
    L.via(L.hourglass(0, 21))
    L.wait(1.2)
    L.via(-3, 22.5); L.via(-3, 25.5)
    L.via(L.checkpoint(-3, 27))
    L.via(L.pickup("kiwi", 0, 28))
    L.deck(-8, 8, 31.5, 74)
    L.rail(-8.15, 31.5, 74); L.rail(8.15, 31.5, 74)
    L.via(0, 29.3)
    L.jump(0, 34)
    drone(L, 6.5, 1.8, 46, attack=12, view=0)
    L.wall([2, 1, 46], [0.6, 2, 20])
    L.via(-3.5, 36)
    for coin in L.row("goldcoin", -3.5, 38, 54, step=4):
        L.via(coin)
    L.go(L.key(2, -3.5, 57))
    L.door_wall(-8, 8, 60, -3.5, 2)
    L.wait(1.2)
    L.via(-3.5, 58.5); L.via(-3.5, 61.5)
    for coin in L.row("goldcoin", -1.5, 63, 67, step=2):
        L.via(coin)
    banana, strawberry = L.pickup("banana", 1.5, 68.5), L.pickup("strawberry", 0, 70)
    L.via(banana); L.via(strawberry)
    L.pylon(-5.5, 29); L.pylon(5.5, 29)
    L.finish((0, 0, 72), diamond=(6, 0, 66), stars=2)


def level_3_10(out):
    """Lasers under fire: two laser gates to weave, then a drone across the hall with steel cover to keep
    between, and at the end a lighthouse beam over a narrow walkway."""
    L = SpaceLevel(out, 10, time_counter=100)
    L.deck(-6, 6, -4, 56)
    L.rail(-6.15, -4, 56); L.rail(6.15, -4, 56)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    for i, z in enumerate([11, 18]):
        side = -1 if i % 2 == 0 else 1
        laser_gate(L, side * 2.8, z, width=5.6)
        silver, gold = L.pickup("silvercoin", -side * 3.2, z - 1.5), L.pickup("goldcoin", -side * 3.4, z + 0.5)
        L.via(silver, dz=-0.5); L.via(gold, dz=0.5)
    L.via(L.checkpoint(0, 23))
    L.sign("sign drone", 3, 24)
    drone(L, 7, 1.8, 38, attack=12, view=0)
    L.wall([2.5, 1, 39], [0.6, 2, 22])
    L.via(-2.5, 27)
    for coin in L.row("goldcoin", -2.5, 30, 46, step=4):
        L.via(coin)
    L.via(L.hourglass(-2.5, 50))
    L.via(0, 53)
    L.sign("sign wait", 4, 54.5)
    L.deck(-2, 2, 56, 84)
    beam(L, "Beam1", -2.8, 68, length=6, start=90)
    L.deck(-3.4, -2.2, 67.4, 68.6, lane=False)
    L.pylon(1.6, 60.8, warm=True)
    cross_beam(L, "Beam1", -2.8, 68, 6)
    for coin in L.row("goldcoin", 0, 64, 72, step=4):
        L.via(coin)
    L.via(0, 75.5)
    L.deck(-4, 4, 84, 94)
    banana, strawberry = L.pickup("banana", -1.5, 80), L.pickup("strawberry", 0, 86)
    L.via(banana); L.via(strawberry)
    L.finish((0, 0, 91), diamond=(4.5, 0, 30))


def level_3_11(out):
    """Falling forward: two gravity chutes strung with coins, a spinner on the deck between them, and a
    lighthouse beam to cross behind at the end."""
    L = SpaceLevel(out, 11, time_counter=110)
    L.deck(-4, 4, -4, 22)
    L.rail(-4.15, -4, 22); L.rail(4.15, -4, 22)
    for i in range(8):
        L.via(L.pickup("goldcoin", -1.8 if i % 2 == 0 else 1.8, 2 + i * 1.8))
    L.via(L.checkpoint(0, 17))
    L.pylon(-1.4, 20.5, warm=True); L.pylon(1.4, 20.5, warm=True)
    L.sign("sign fall", 3.2, 18.5)
    chute(L, 0, 20.5, 33.5, coins=5)
    L.deck(-5, 5, 32, 54)
    L.rail(-5.15, 32, 54); L.rail(5.15, 32, 54)
    spinner(L, -2.6, 42, speed=110)
    L.via(3.6, 37)
    for coin in L.row("goldcoin", 3.6, 39, 45, step=2):
        L.via(coin)
    L.via(L.checkpoint(0, 49))
    L.via(L.hourglass(0, 50))
    chute(L, 0, 52.5, 65.5, coins=5)
    L.deck(-2, 2, 64, 90)
    beam(L, "Beam1", -2.8, 76, length=6, start=0)
    L.deck(-3.4, -2.2, 75.4, 76.6, lane=False)
    cross_beam(L, "Beam1", -2.8, 76, 6)
    for coin in L.row("goldcoin", 0, 72, 80, step=2):
        L.via(coin)
    L.via(0, 83.5)
    kiwi, banana, strawberry = L.pickup("kiwi", 0, 85), L.pickup("banana", 0, 86.5), L.pickup("strawberry", 0, 88)
    L.via(kiwi); L.via(banana); L.via(strawberry)
    void_end(L, 110)
    L.finish((0, 0, 89.5), diamond=(3.5, 0, 30))


def level_3_12(out):
    """The first half's end: a key and its door, a ride on the shuttle over the void, a drone's hall, a
    lighthouse beam, and a last gravity chute over the void to the portal's deck."""
    L = SpaceLevel(out, 12, time_counter=140, doors=1)
    L.deck(-5, 5, -4, 22)
    L.rail(-5.15, -4, 22); L.rail(5.15, -4, 22)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    for coin in L.row("goldcoin", 3, 10, 14, step=2):
        L.via(coin)
    L.go(L.key(1, 3, 16))
    L.door_wall(-5, 5, 18, -2, 1)
    L.wait(1.2)
    L.via(-2, 16.5); L.via(-2, 19.5)
    L.via(L.checkpoint(0, 20))
    # The shuttle: from deck A's north edge to deck B's south edge and back.
    stops = [(0, 23.6), (0, 30.4)]
    lift(L, "Lift1", stops)
    L.row("goldcoin", 0, 25.5, 29.5, step=2)
    L.go(0, 20.5)
    ride(L, "Lift1", stops[0], (0, 34), seconds=4.5)
    L.deck(-7, 7, 32, 60)
    L.rail(-7.15, 32, 60); L.rail(7.15, 32, 60)
    drone(L, 6, 1.8, 46, attack=12, view=0)
    L.wall([1.5, 1, 46], [0.6, 2, 20])
    L.via(L.hourglass(-3, 35))
    for coin in L.row("goldcoin", -3, 38, 54, step=4):
        L.via(coin)
    L.via(L.checkpoint(0, 57))
    L.deck(-2, 2, 60, 84)
    beam(L, "Beam1", -2.8, 70, length=6, start=200)
    L.deck(-3.4, -2.2, 69.4, 70.6, lane=False)
    cross_beam(L, "Beam1", -2.8, 70, 6)
    for coin in L.row("goldcoin", 0, 66, 74, step=2):
        L.via(coin)
    L.via(0, 77)
    banana, strawberry = L.pickup("banana", 0, 78.5), L.pickup("strawberry", 0, 80)
    L.via(banana); L.via(strawberry)
    L.pylon(-1.4, 82.5, warm=True); L.pylon(1.4, 82.5, warm=True)
    chute(L, 0, 82.5, 95.5, coins=4)
    L.deck(-3, 3, 94, 104)
    L.via(L.pickup("kiwi", 0, 98))
    void_end(L, 120)
    L.finish((0, 0, 101), diamond=(-5.5, 0, 50))


def generate(out):
    for name, doc in MATERIALS.items():
        out.json(f"content/materials/{name}.json", doc)
    for make in levels_of(sys.modules[__name__], 3):
        make(out)
