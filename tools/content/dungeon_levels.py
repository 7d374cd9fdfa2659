"""The Dungeon chapter: the scenes "level 2-1" onwards, their materials, and each level's route
(tests/replays/level-2-N.route) that tools/pilot turns into the level's replay.

A level is laid out along +z from the spawn at the origin, as in the Valley, but underground: flagstone halls
walled in dark stone, torches in brackets on the walls, narrow ledges over a black pit, and a low, close haze
in place of the open sky. The one light is a dim, warm glow from above (the torches' colour); the flames
themselves glow. A new level is one more function `level_2_N(out)` here, written by its number.
"""
import sys

from common import box, comp, deco, model_deco, ref
from level_content import game_controller
from levels import Level, levels_of
from valley_levels import drone, patrol, raft, ride, turtle

# ============================================================================================ materials =====
MATERIALS = {
    "dungeon flagstone": {"shader": "Standard", "color": [0.46, 0.42, 0.38, 1], "detail": "stone",
                          "floats": {"_Glossiness": 0.1, "_DetailScale": 0.5}},
    "dungeon wall": {"shader": "Standard", "color": [0.3, 0.28, 0.27, 1], "detail": "stone",
                     "floats": {"_Glossiness": 0.05, "_DetailScale": 0.35}},
    "dungeon ledge": {"shader": "Standard", "color": [0.36, 0.34, 0.33, 1], "detail": "stone",
                      "floats": {"_Glossiness": 0.08, "_DetailScale": 0.9}},
    "dungeon runner": {"shader": "Standard", "color": [0.45, 0.12, 0.1, 1], "detail": "path",
                       "floats": {"_Glossiness": 0.02, "_DetailScale": 1.2}},
    "dungeon iron": {"shader": "Standard", "color": [0.2, 0.2, 0.22, 1], "detail": "metal",
                     "floats": {"_Glossiness": 0.5, "_DetailScale": 1.0}},
    # The kerb along every drop into the pit: pale worn stone, bright against the flags and the dark below.
    "dungeon kerb": {"shader": "Standard", "color": [0.72, 0.66, 0.56, 1], "detail": "stone",
                     "floats": {"_Glossiness": 0.15, "_DetailScale": 1.4}},
    "dungeon flame": {"shader": "Standard", "color": [1, 0.6, 0.2, 1], "floats": {"_Glossiness": 0.0},
                      "colors": {"_EmissionColor": [1, 0.55, 0.15, 1]}},
    "dungeon pit": {"shader": "Standard", "color": [0.03, 0.025, 0.03, 1], "floats": {"_Glossiness": 0.0}},
    # No sky underground: a near-black vault; the haze takes its colour, so far halls sink into the dark.
    "dungeon sky": {"shader": "Skybox", "color": [0.02, 0.015, 0.02, 1],
                    "floats": {"_Exposure": 1.0, "_Clouds": 0.0},
                    "colors": {"_HorizonColor": [0.09, 0.06, 0.05, 1], "_GroundColor": [0.02, 0.015, 0.015, 1]}},
}


# =============================================================================================== level =====
def scenery():
    # The torchlight: warm, low and from high up, so the floor reads and the walls' feet fall into shade.
    light = comp("Light", color=[1, 0.72, 0.45, 1], intensity=0.85)
    settings = dict(ambientIntensity=1, ambientColor=[0.22, 0.18, 0.17, 1], skybox="dungeon sky",
                    fogStart=10, fogEnd=55)
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3.5, -6], "components": [
            comp("ThirdPersonOrbitCamBasic", joystick=ref("Canvas/Camera Stick"), pivotOffset=[0, 1.4, 0],
                 camOffset=[0, 0.3, -7], angleV=-22, maxVerticalAngle=30, minVerticalAngle=-60),
            # The haze is whole 55 ahead, in the vault's own colour: past that nothing can be seen, so the camera
            # draws no further than 70 and the far halls, torches and coins cost nothing.
            comp("Camera", fieldOfView=60, nearClipPlane=0.2, farClipPlane=70)]},
        {"name": "Torchlight", "position": [0, 30, 0], "rotation": [68, 20, 0], "components": [light]},
        {"name": "Dungeon Vault", "components": [comp("RenderSettings", **settings)]},
        {"name": "Level Music", "tag": "gamemusic",
         "components": [comp("AudioSource", clip="dungeonmusic", loop=True, playOnAwake=True)]},
        {"name": "Click Sound", "tag": "audioplayer", "components": [comp("AudioSource", clip="click", playOnAwake=False)]},
    ]


class DungeonLevel(Level):
    """A Dungeon level: flagstone halls between stone walls, torches, narrow ledges over the pit."""

    SCENERY = ("Torch", "Sign", "Bones")   # the runner is painted on the floor: the ball rolls over it
    EDGES = {"trim": "dungeon kerb", "rail": "dungeon iron", "post": "dungeon iron"}   # stone kerbs, iron rails

    def __init__(self, out, number, time_counter, doors=0):
        super().__init__(out, 2, number, time_counter, scenery())
        self.halls = 0
        if doors:   # "key N" swings "Door N" open
            self.objects[0] = game_controller(time_counter, doors={i: f"Door {i}" for i in range(1, doors + 1)})
        # The Dungeon's own coin (keys too) and checkpoint sounds (tools/synth), rung on stone.
        self.objects[0].setdefault("set", {}).setdefault("", {})["GameTouchController"] = {
            "coinPickupClip": "dungeoncoin", "checkPointClip": "dungeoncheckpoint"}

    def door_wall(self, x0, x1, z, gap_x, number, top=0.0):
        """A stone wall across the hall at z, from x0 to x1, with a 1.5 wide doorway from gap_x closed by the
        swinging door "Door `number`" (hinged at gap_x); its key opens it."""
        for a, b in ((x0, gap_x), (gap_x + 1.5, x1)):
            if b > a:
                self.objects.append(box(f"Wall of Door {number} {len(self.objects)}", [(a + b) / 2, top + 1.2, z],
                                        [b - a, 2.4, 0.4], "dungeon wall"))
        self.add("door", [gap_x, top, z], name=f"Door {number}")
        self.torch(gap_x - 0.9, z - 0.25, top); self.torch(gap_x + 2.4, z - 0.25, top)

    def key(self, number, x, z, top=0.0):
        return self.add("silverkey" if number % 2 else "goldkey", [x, top + 0.6, z], name=f"key {number}")

    # --- ground --------------------------------------------------------------------------------------------
    def hall(self, x0, x1, z0, z1, top=0.0, walls=(True, True), runner=True, torches=8.0, railed=False):
        """A flagstone floor from x0 to x1 and z0 to z1, its top at `top`, with a stone wall (solid, 2.4 high)
        along each side asked for and torches on the walls every `torches` along z; a red runner down its
        middle. Floor and walls are named "Floor ..." and "Wall ...", so a drone's shot ends on them. `railed`
        fences its open ends off the route."""
        self.halls += 1
        n = self.halls
        cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
        self.objects.append(box(f"Floor of Hall {n}", [cx, top - 0.5, cz], [w, 1, d], "dungeon flagstone"))
        # The footing shows only from across the pit; under the floor its shadow would never be seen.
        self.objects.append(deco(f"Hall {n} Footing", "Box", [cx, top - 2.5, cz], [w * 0.9, 3, d * 0.9], "dungeon wall"))
        if runner:
            self.objects.append(box(f"Runner {n}", [cx, top + 0.005, cz], [min(1.6, w * 0.4), 0.01, d],
                                    "dungeon runner", collider=False))
        for side, x, face in ((walls[0], x0 - 0.3, x0 + 0.1), (walls[1], x1 + 0.3, x1 - 0.1)):
            if not side:
                continue
            self.objects.append(box(f"Wall of Hall {n} {len(self.objects)}", [x, top + 1.2, cz], [0.6, 2.4, d],
                                    "dungeon wall"))
            z = z0 + torches / 2
            while torches and z < z1:
                self.torch(face, z, top)
                z += torches
        self.floor(x0, x1, z0, z1, top, railed)
        self.ground(x0, x1, z0, z1)

    def ledge(self, x0, x1, z0, z1, top=0.0, railed=False):
        """A bare stone ledge over the pit: no walls, no runner."""
        self.halls += 1
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        self.objects.append(box(f"Ledge {self.halls}", [cx, top - 0.3, cz], [x1 - x0, 0.6, z1 - z0], "dungeon ledge"))
        self.floor(x0, x1, z0, z1, top, railed)
        self.ground(x0, x1, z0, z1)

    def torch(self, x, z, top=0.0):
        """A torch in an iron bracket on the wall face at x: a glowing flame over the hall."""
        n = len(self.objects)
        self.objects.append(deco(f"Torch {n} Bracket", "Cylinder", [x, top + 1.6, z], [0.12, 0.25, 0.12], "dungeon iron"))
        self.objects.append(model_deco(f"Torch {n} Flame", "orb", [x, top + 1.95, z], "dungeon flame", scale=[0.22, 0.34, 0.22]))

    def sign(self, material, x, z, top=0.0, facing=180):
        """A painted board on an iron post: what comes next."""
        n = len(self.objects)
        self.objects.append(deco(f"Sign {n}", "Box", [x, top + 1.4, z], [1.2, 1.5, 0.08], material, rot=[0, facing, 0]))
        self.objects.append(deco(f"Sign {n} Post", "Box", [x, top + 0.35, z], [0.1, 0.7, 0.1], "dungeon iron"))

    def cover(self, x, z0, z1, height=2.0, top=0.0):
        """A stone wall along z at x, named "Wall" so that a drone's shot ends on it: cover from the drones."""
        n = sum(1 for o in self.objects if o.get("name", "").startswith("Wall "))
        self.objects.append(box(f"Wall {n + 1}", [x, top + height / 2, (z0 + z1) / 2], [0.6, height, z1 - z0],
                                "dungeon wall"))

    def storm(self):
        """Lightning in the keep: the halls' light dims to black, holds dark, and flashes back."""
        self.add("lightning", [0, 10, 0], name="Storm")

    def lift(self, name, stops, leg=3, pause=2.5, top=0.0):
        """A platform going round `stops` (x, z) in turn, starting at the first; `name` is one word, for the
        route's await."""
        (x, z), rest = stops[0], stops[1:] + stops[:1]
        self.add("pathPlatform", [x, top - 0.2, z], name=name,
                 set={"": {"AdvancedObjectMovement": {"MovementPath": [[a, top - 0.2, b] for a, b in rest],
                                                      "eachMoveDuration": leg, "eachMoveWaitDuration": pause}}})
        xs, zs = [a for a, _ in stops], [b for _, b in stops]
        self.ground(min(xs) - 1.5, max(xs) + 1.5, min(zs) - 1.5, max(zs) + 1.5)

    def bones(self, x, z, top=0.0):
        self.objects.append(model_deco(f"Bones {len(self.objects)}", "pebble", [x, top + 0.1, z], "dungeon flagstone",
                                       scale=[0.5, 0.2, 0.3]))

    def below(self, cx, cz, span):
        self.objects.append(deco("Pit Floor", "Plane", [cx, -26, cz], [span * 0.4, 1, span * 0.4], "dungeon pit"))


# ============================================================================================== levels =====

def level_2_1(out):
    """Into the dark: a walled, torchlit hall with spikes in the lane, then the first ledges over the pit,
    each step narrower, to the portal hall."""
    L = DungeonLevel(out, 1, time_counter=60)
    L.hall(-4, 4, -4, 24)
    for coin in L.row("silvercoin", 0, 2, 6, step=2):
        L.via(coin)
    L.sign("sign spikes", 2.8, 8)
    L.add("spike", [-0.6, 0.3, 12]); L.add("spike", [0.6, 0.3, 12])
    left, right = L.pickup("goldcoin", -2.6, 12), L.pickup("goldcoin", 2.6, 16)
    L.via(-2.6, 10); L.via(left, dz=0.5)
    L.add("spike", [-2.2, 0.3, 16]); L.add("spike", [-1, 0.3, 16])
    L.via(1.5, 14); L.via(right, dz=0.5)
    L.via(L.hourglass(0, 19))
    L.via(L.checkpoint(0, 21))
    L.sign("sign gap", -2.8, 22)
    # The ledges: three hops over the pit, 3 wide, then 2 wide.
    L.ledge(-1.5, 1.5, 25.5, 31)
    L.jump(0, 27)
    L.via(L.pickup("goldcoin", 0, 29))
    L.ledge(-1, 1, 32.5, 38)
    L.jump(0, 34.5)
    L.via(L.pickup("banana", 0, 36.5))
    L.hall(-4, 4, 39.5, 48)
    L.jump(0, 41.5)
    L.via(L.pickup("strawberry", 2, 43))
    L.bones(-3, 30.5 + 15); L.bones(3.2, 3)
    L.finish((0, 0, 46), diamond=(-3, 0, 2))


def level_2_2(out):
    """Fire in the halls: flame vents burn across half the lane in turn; the way weaves between them, and
    a ledge at the end runs past an acid pool."""
    L = DungeonLevel(out, 2, time_counter=65)
    L.hall(-4, 4, -4, 30)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    L.sign("sign fire", 2.8, 8)
    L.add("Flames", [-2.5, 0.1, 12], rotation=[-90, 0, 0])
    L.add("Flames", [2.5, 0.1, 17], rotation=[-90, 0, 0])
    L.add("Flames", [-2.5, 0.1, 22], rotation=[-90, 0, 0])
    for x, z in [(2, 12), (-2, 17), (2, 22)]:
        L.via(L.pickup("goldcoin", x, z))
    L.via(L.hourglass(0, 25))
    L.via(L.checkpoint(0, 27))
    L.hall(-4, 4, 30, 48, walls=(True, False))
    L.sign("sign acid", -2.8, 31)
    L.add("acid", [-1.5, 0.1, 37])                  # 3 x 3, x from -3 to 0: pass it on the right
    kiwi, pear = L.pickup("kiwi", 2, 34), L.pickup("pear", 2, 38)
    L.via(kiwi); L.via(pear)
    L.via(L.pickup("banana", 0, 42))
    L.finish((0, 0, 46), diamond=(-3, 0, 3))


def level_2_3(out):
    """The guards: hedgehogs pace across one half of the hall and then the other; a bare ledge over the pit;
    a turtle wakes in the last hall, its coins on the far side from it."""
    L = DungeonLevel(out, 3, time_counter=70)
    L.hall(-5, 5, -4, 32)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    L.sign("sign enemy", -3.2, 8)
    patrol(L, (-4.5, 14), (-0.8, 14))
    L.via(3, 10)
    for coin in L.row("goldcoin", 3, 12, 16, step=2):
        L.via(coin)
    patrol(L, (4.5, 24), (0.8, 24))
    L.via(-3, 20)
    for coin in L.row("goldcoin", -3, 22, 26, step=2):
        L.via(coin)
    L.via(L.checkpoint(0, 29))
    L.via(L.hourglass(0, 30.5))
    L.ledge(-1, 1, 33.5, 44)
    L.jump(0, 35.5)
    for coin in L.row("silvercoin", 0, 37, 42, step=2.5):
        L.via(coin)
    L.hall(-5, 5, 45.5, 58)
    L.jump(0, 47.5)
    turtle(L, 3.5, 52, view=5)
    for coin in L.row("goldcoin", -3.5, 49, 53, step=2):
        L.via(coin)
    L.via(L.pickup("strawberry", -2, 55))
    L.bones(4, 46.5); L.bones(-4.2, 18)
    L.finish((0, 0, 56.5), diamond=(3.5, 0, 2))


def level_2_4(out):
    """Keys and doors: a wall across the hall, its door shut; the key lies off to the side, past spikes,
    and opens it. Beyond, coins between spike rows to the portal."""
    L = DungeonLevel(out, 4, time_counter=75, doors=1)
    L.hall(-4, 4, -4, 44)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    L.add("spike", [0, 0.3, 12]); L.add("spike", [1.2, 0.3, 12])
    L.via(-2.5, 10)
    for coin in L.row("goldcoin", -2.5, 11, 13, step=2):
        L.via(coin)
    L.go(L.key(1, -2.5, 15.5))
    L.door_wall(-4, 4, 18, -0.75, 1)
    L.via(L.hourglass(0, 16.5))
    L.wait(1.2)
    L.via(0, 18); L.via(0, 20)
    for coin in L.row("goldcoin", 0, 21, 29, step=2):
        L.via(coin)
    L.via(L.checkpoint(0, 30.5))
    L.add("spike", [-2.5, 0.3, 33]); L.add("spike", [2.5, 0.3, 33])
    for coin in L.row("goldcoin", 0, 32, 34, step=2):
        L.via(coin)
    banana, kiwi = L.pickup("banana", 2, 36), L.pickup("kiwi", -2, 37)
    L.via(banana); L.via(kiwi)
    L.via(L.pickup("strawberry", 0, 38))
    L.bones(3, 14); L.bones(-3.4, 25)
    L.finish((0, 0, 41), diamond=(3, 0, 25))


def level_2_5(out):
    """Two keys, two doors: the first past an acid pool, the second at the far end of a bare ledge over the
    pit; each door stands in the way of the next hall."""
    L = DungeonLevel(out, 5, time_counter=85, doors=2)
    L.hall(-4, 4, -4, 36)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    L.sign("sign acid", 2.8, 9)
    L.add("acid", [1.5, 0.1, 12])                  # 3 x 3, x from 0 to 3: pass it on the left
    L.via(-2, 10)
    for coin in L.row("goldcoin", -2, 11, 13, step=2):
        L.via(coin)
    L.go(L.key(1, -2.5, 16))
    L.door_wall(-4, 4, 19, -0.75, 1)
    L.via(L.hourglass(0, 17.5))
    L.wait(1.2)
    L.via(0, 19); L.via(0, 20.5)
    for coin in L.row("goldcoin", 0, 21, 27, step=2):
        L.via(coin)
    L.via(L.checkpoint(0, 30))
    L.sign("sign gap", 2.8, 33)
    L.ledge(-1, 1, 37.5, 47)
    L.jump(0, 39.5)
    for coin in L.row("silvercoin", 0, 41, 45.5, step=1.5):
        L.via(coin)
    L.hall(-4, 4, 48.5, 67)
    L.jump(0, 50.5)
    L.go(L.key(2, 2.5, 51.5))
    L.door_wall(-4, 4, 54, -0.75, 2)
    L.via(0, 52.5)
    L.wait(1.2)
    L.via(0, 54); L.via(0, 55.5)
    L.via(L.pickup("goldcoin", 0, 56.5))
    kiwi, pear = L.pickup("kiwi", -2, 58), L.pickup("pear", 2, 59)
    L.via(kiwi); L.via(pear)
    banana, strawberry = L.pickup("banana", 0, 60), L.pickup("strawberry", 0, 61.5)
    L.via(banana); L.via(strawberry)
    L.bones(3, 25); L.bones(-3.2, 62)
    L.finish((0, 0, 64.5), diamond=(-3, 0, 26))


def level_2_6(out):
    """Everything so far, faster: flame vents, a waking turtle, a long bare ledge of coins over the pit and a
    hedgehog guarding the last hall."""
    L = DungeonLevel(out, 6, time_counter=85)
    L.hall(-5, 5, -4, 34)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    L.add("Flames", [-3, 0.1, 12], rotation=[-90, 0, 0])
    L.add("Flames", [3, 0.1, 16], rotation=[-90, 0, 0])
    for x, z in [(2.5, 12), (-2.5, 16)]:
        L.via(L.pickup("goldcoin", x, z))
    turtle(L, 3.5, 24, view=5)
    L.via(-3.5, 19)
    for coin in L.row("goldcoin", -3.5, 21, 27, step=2):
        L.via(coin)
    L.via(L.checkpoint(0, 30.5))
    L.via(L.hourglass(0, 32))
    L.ledge(-1, 1, 35.5, 46)
    L.jump(0, 37.5)
    for coin in L.row("goldcoin", 0, 38.5, 44.5, step=1.5):
        L.via(coin)
    L.hall(-5, 5, 47.5, 67)
    L.jump(0, 49.5)
    patrol(L, (-4.5, 55), (-0.8, 55))
    L.via(3, 51.5)
    for coin in L.row("goldcoin", 3, 53, 57, step=2):
        L.via(coin)
    L.via(L.pickup("goldcoin", 1.5, 58.5))
    banana, strawberry = L.pickup("banana", 0, 60), L.pickup("strawberry", 0, 61.5)
    L.via(banana); L.via(strawberry)
    L.bones(-4, 40 + 10); L.bones(4.2, 5)
    L.finish((0, 0, 64.5), diamond=(-3.5, 0, 3))


def level_2_7(out):
    """A moving floor: the pit too wide to jump, and a stone slab that shuttles across it. Wait at the edge,
    roll aboard, ride over; the coins above the pit are taken on the way."""
    L = DungeonLevel(out, 7, time_counter=70)
    L.hall(-4, 4, -4, 16)
    for coin in L.row("goldcoin", 0, 3, 9, step=3):
        L.via(coin)
    L.sign("sign ride", 2.8, 12)
    raft(L, "Raft1", (0, 17.6), (0, 24.4))
    L.row("goldcoin", 0, 19.5, 23.5, step=2)
    L.go(0, 14)
    ride(L, "Raft1", (0, 17.6), (0, 28))
    L.hall(-4, 4, 26, 45)
    L.via(L.pickup("kiwi", 0, 29))
    L.via(L.checkpoint(0, 30.5))
    L.via(L.hourglass(0, 32))
    L.add("spike", [0, 0.3, 35]); L.add("spike", [1.2, 0.3, 35])
    L.via(-2.5, 33)
    for coin in L.row("goldcoin", -2.5, 34, 36, step=2):
        L.via(coin)
    banana, strawberry = L.pickup("banana", 0, 38), L.pickup("strawberry", 0, 39.5)
    L.via(banana); L.via(strawberry)
    L.bones(3, 40); L.bones(-3, 6)
    L.finish((0, 0, 42.5), diamond=(3, 0, 30))


def level_2_8(out):
    """Acid and ledges: two pools to weave round in the hall, then two bare ledges over the pit, one after the
    other, with their coins down the middle."""
    L = DungeonLevel(out, 8, time_counter=70)
    L.hall(-4, 4, -4, 20)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    L.add("acid", [-1.5, 0.1, 12])                 # x from -3 to 0: pass it on the right
    L.add("acid", [1.5, 0.1, 17])                  # x from 0 to 3: pass it on the left
    L.via(2, 10)
    for coin in L.row("goldcoin", 2, 11, 13, step=2):
        L.via(coin)
    L.via(-2, 14.5)
    for coin in L.row("goldcoin", -2, 16, 18, step=2):
        L.via(coin)
    L.via(L.checkpoint(0, 19))
    L.ledge(-1, 1, 21.5, 30)
    L.jump(0, 23.5)
    for coin in L.row("goldcoin", 0, 25, 29, step=2):
        L.via(coin)
    L.ledge(-1, 1, 31.5, 38)
    L.jump(0, 33.5)
    for coin in L.row("goldcoin", 0, 35, 37, step=2):
        L.via(coin)
    L.hall(-4, 4, 39.5, 50)
    L.jump(0, 41.5)
    L.via(L.hourglass(0, 42.5))
    banana, strawberry = L.pickup("banana", 0, 43.5), L.pickup("strawberry", 0, 45)
    L.via(banana); L.via(strawberry)
    L.bones(3, 5); L.bones(-3, 46)
    L.finish((0, 0, 48), diamond=(3, 0, 45))


def level_2_9(out):
    """The treasury: gold between a spike row and a flame vent, a key for the vault door, and a stone slab that
    carries the ball over the pit past more gold; the chapter's first rich level."""
    L = DungeonLevel(out, 9, time_counter=95, doors=1)
    L.hall(-5, 5, -4, 42)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    L.sign("sign spikes", 3.2, 9)
    for x in (-0.6, 0.6, 1.8):
        L.add("spike", [x, 0.3, 13])
    L.via(-3, 10.5)
    for coin in L.row("goldcoin", -3, 12, 16, step=2):
        L.via(coin)
    L.add("Flames", [-3.5, 0.1, 21], rotation=[-90, 0, 0])
    L.via(3, 18)
    for coin in L.row("goldcoin", 3, 19, 23, step=2):
        L.via(coin)
    L.via(L.checkpoint(0, 25.5))
    L.go(L.key(1, -3, 28.5))
    L.door_wall(-5, 5, 31, -0.75, 1)
    L.via(L.hourglass(0, 29.5))
    L.wait(1.2)
    L.via(0, 31); L.via(0, 32.5)
    for coin in L.row("goldcoin", 0, 33.5, 39.5, step=2):
        L.via(coin)
    L.sign("sign ride", 3.2, 40)
    raft(L, "Raft1", (0, 43.6), (0, 50.4))
    L.row("goldcoin", 0, 45.5, 49.5, step=2)
    L.go(0, 40.5)
    ride(L, "Raft1", (0, 43.6), (0, 54))
    L.hall(-5, 5, 52, 72)
    for i in range(4):
        L.via(L.pickup("goldcoin", -2 if i % 2 == 0 else 2, 55.5 + i * 2))
    banana, strawberry, kiwi = L.pickup("banana", 0, 63.5), L.pickup("strawberry", 0, 65), L.pickup("kiwi", 0, 66.5)
    L.via(banana); L.via(strawberry); L.via(kiwi)
    L.bones(3.8, 27); L.bones(-3.8, 60)
    L.finish((0, 0, 69.5), diamond=(4, 0, 36))


def level_2_10(out):
    """The storm in the keep: lightning dims the torchlit halls to black and flashes them back; hedgehogs pace
    the dark across one half of the lane and then the other, and a bare ledge crosses the pit."""
    L = DungeonLevel(out, 10, time_counter=80)
    L.storm()
    L.hall(-5, 5, -4, 30)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    L.sign("sign enemy", -3.2, 9)
    patrol(L, (-4.5, 14), (-0.8, 14))
    L.via(3, 10.5)
    for coin in L.row("goldcoin", 3, 12, 16, step=2):
        L.via(coin)
    patrol(L, (4.5, 22), (0.8, 22))
    L.via(-3, 18.5)
    for coin in L.row("goldcoin", -3, 20, 24, step=2):
        L.via(coin)
    L.via(L.checkpoint(0, 27))
    L.via(L.hourglass(0, 28.5))
    L.ledge(-1, 1, 31.5, 40)
    L.jump(0, 33.5)
    for coin in L.row("silvercoin", 0, 34.5, 38.5, step=2):
        L.via(coin)
    L.hall(-5, 5, 41.5, 63)
    L.jump(0, 43.5)
    patrol(L, (-4.5, 48), (-0.8, 48), leg=2); patrol(L, (4.5, 52.5), (0.8, 52.5), leg=2)
    L.via(3, 45)
    for coin in L.row("silvercoin", 3, 46, 49, step=1.5):
        L.via(coin)
    L.via(0, 50.3)
    for coin in L.row("silvercoin", -3, 51.5, 54.5, step=1.5):
        L.via(coin)
    L.via(L.pickup("banana", 0, 57))
    L.bones(4, 29); L.bones(-4, 44)
    L.finish((0, 0, 60.5), diamond=(-3.5, 0, 3))


def level_2_11(out):
    """The lift round the ledges: a gold slalom down the hall, then a stone lift that goes round from the hall
    to a ledge and on to the long vault; board it as it comes, twice. The richest level of the keep."""
    L = DungeonLevel(out, 11, time_counter=120)
    L.hall(-5, 5, -4, 28)
    for i in range(16):
        L.via(L.pickup("goldcoin", -2.2 if i % 2 == 0 else 2.2, 2 + i * 1.5))
    L.via(L.checkpoint(0, 26))
    L.sign("sign ride", -3.2, 26)
    # The lift's round: off the hall's north end, off the ledge's south edge, and between the ledge's east edge
    # and the vault, where it bridges the two while it waits.
    stops = [(0, 29.6), (0, 38.4), (5.6, 44)]
    L.lift("Lift1", stops)
    L.row("goldcoin", 0, 32, 36, step=2)
    L.go(0, 26)
    ride(L, "Lift1", stops[0], (0, 42.5), seconds=4.5)
    L.hall(-4, 4, 40, 48, walls=(True, False), torches=0)
    L.via(L.hourglass(-2, 45))
    L.via(L.pickup("banana", 1, 46))
    L.pickup("goldcoin", 5.6, 44)
    L.go(2.3, 44)
    L.route.append("await Lift1 5.6 44 0.3")
    L.via(5.6, 44); L.via(9.5, 44)
    L.hall(7.2, 38, 40, 48, walls=(False, True), railed=True)   # the long vault
    for i in range(14):
        L.via(L.pickup("goldcoin", 11 + i * 1.5, 42.4 if i % 2 == 0 else 45.6))
    kiwi, pear, strawberry = L.pickup("kiwi", 32, 44), L.pickup("pear", 33.5, 44), L.pickup("strawberry", 35, 44)
    L.via(kiwi); L.via(pear); L.via(strawberry)
    L.bones(-3.8, 12); L.bones(20, 47.3)
    L.finish((36.5, 0, 44), diamond=(-3, 0, 41))


def level_2_12(out):
    """Turtles keep the keys: each key lies past a waking turtle, one beside an acid pool; each opens the door
    to the next hall. Pass the turtles wide and quickly."""
    L = DungeonLevel(out, 12, time_counter=100, doors=2)
    L.hall(-5, 5, -4, 52)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    L.sign("sign acid", 3.2, 6.5); L.sign("sign enemy", -4.2, 5.5)
    L.add("acid", [1.5, 0.1, 10])                  # x from 0 to 3: pass it on the left
    turtle(L, 3.5, 15.5, view=3.5)
    L.via(-3, 8.5)
    for coin in L.row("goldcoin", -3, 10, 14, step=2):
        L.via(coin)
    L.go(L.key(1, -3, 17))
    L.door_wall(-5, 5, 20, -0.75, 1)
    L.via(L.hourglass(0, 18.5))
    L.wait(1.2)
    L.via(0, 20); L.via(0, 21.5)
    for coin in L.row("goldcoin", 0, 22.5, 28.5, step=2):
        L.via(coin)
    L.via(L.checkpoint(0, 30))
    turtle(L, -3.5, 35, view=3.5)
    L.via(3.5, 31)
    for coin in L.row("goldcoin", 3.5, 32, 34, step=2):
        L.via(coin)
    L.go(L.key(2, 3.5, 36.5))
    L.door_wall(-5, 5, 39.5, -0.75, 2)
    L.via(0, 38)
    L.wait(1.2)
    L.via(0, 39.5); L.via(0, 41)
    L.via(L.pickup("goldcoin", 0, 42.5))
    banana, strawberry = L.pickup("banana", -2, 44), L.pickup("strawberry", 2, 45.5)
    kiwi, pear = L.pickup("kiwi", 0, 47), L.pickup("pear", 0, 48.5)
    L.via(banana); L.via(strawberry); L.via(kiwi); L.via(pear)
    L.bones(-4, 26); L.bones(4, 46)
    L.finish((0, 0, 50.5), diamond=(4, 0, 25))


def level_2_13(out):
    """Drones in the crypt: a hovering gun fires pairs of shots at a ball in its range. A stone wall runs down
    the hall: keep it between you and the drone; a ledge over the pit, then a second drone behind a second wall."""
    L = DungeonLevel(out, 13, time_counter=100)
    L.hall(-8, 8, -4, 46)
    L.sign("sign drone", 3, 6)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    drone(L, 6, 1.8, 24, attack=12, view=0)
    L.cover(1, 12, 36)
    L.via(-3.5, 10)
    for coin in L.row("goldcoin", -3.5, 13, 33, step=4):
        L.via(coin)
    L.via(L.checkpoint(0, 32))
    L.via(L.hourglass(0, 34))
    banana, strawberry = L.pickup("banana", -5, 38), L.pickup("strawberry", 5, 41)
    L.via(banana); L.via(strawberry)
    L.via(L.pickup("goldcoin", 0, 43.5))
    L.ledge(-1, 1, 47.5, 56)
    L.jump(0, 49.5)
    for coin in L.row("goldcoin", 0, 50.5, 54.5, step=2):
        L.via(coin)
    L.hall(-8, 8, 57.5, 78)
    L.jump(0, 59.5)
    drone(L, -6, 1.8, 67, attack=12, view=0)
    L.cover(-1, 58, 76)
    L.via(3.5, 60.5)
    for coin in L.row("goldcoin", 3.5, 62, 68, step=3):
        L.via(coin)
    L.via(L.pickup("kiwi", 1.5, 71))
    L.bones(-5, 44); L.bones(6, 74)
    L.finish((1.5, 0, 74.5), diamond=(-6, 0, 40))


def level_2_14(out):
    """Floors in the storm: lightning over a gold slalom past a pacing hedgehog, then two stone slabs that
    carry the ball over the pit, the first along the hall, the second across to a side vault."""
    L = DungeonLevel(out, 14, time_counter=120)
    L.storm()
    L.hall(-5, 5, -4, 30)
    for i in range(10):
        L.via(L.pickup("goldcoin", -2.2 if i % 2 == 0 else 2.2, 2 + i * 1.5))
    patrol(L, (-4.5, 20.5), (-0.8, 20.5))
    L.via(3, 18); L.via(3, 22.5)
    L.via(L.checkpoint(0, 25))
    L.via(L.hourglass(0, 27))
    L.sign("sign ride", 3.2, 27.5)
    raft(L, "Raft1", (0, 31.6), (0, 38.4))
    L.row("goldcoin", 0, 33.5, 37.5, step=2)
    L.go(0, 28.3)
    ride(L, "Raft1", (0, 31.6), (0, 42))
    L.hall(-5, 5, 40, 62, walls=(True, False))
    for i in range(8):
        L.via(L.pickup("goldcoin", -2.2 if i % 2 == 0 else 2.2, 43 + i * 1.8))
    L.via(L.checkpoint(0, 58.5))
    L.ledge(5, 9, 57, 62)
    raft(L, "Raft2", (10.6, 59.5), (17.4, 59.5))
    L.row("goldcoin", 12.5, 59.5, 59.5); L.row("goldcoin", 15, 59.5, 59.5)
    L.go(8, 59.5)
    ride(L, "Raft2", (10.6, 59.5), (21, 59.5))
    L.hall(19, 29, 54, 66, walls=(False, True))
    banana, strawberry = L.pickup("banana", 23, 57.5), L.pickup("strawberry", 23, 61.5)
    L.via(banana); L.via(L.pickup("goldcoin", 25.5, 59.5)); L.via(strawberry)
    L.bones(-4, 38 + 10); L.bones(27, 64)
    L.finish((27, 0, 60), diamond=(3.5, 0, 56))


def level_2_15(out):
    """The turtle boss: a huge dark-red turtle wakes in the middle of a great hall, two drones hover at its
    north end. Run the hall's south rim: the drones' shots at the ball strike the boss in between, and when it
    falls, its hoard shows."""
    L = DungeonLevel(out, 15, time_counter=110)
    L.hall(-12, 12, -4, 36, torches=6)
    L.objects.append(box("Wall North", [0, 1.2, 36.3], [24.6, 2.4, 0.6], "dungeon wall"))
    L.sign("sign drone", 5, -2.5)
    L.turtle_boss(17, lambda z: L.objects.append(box("Wall 1", [0, 0.7, z], [24, 1.4, 0.6], "dungeon wall")),
                  name_y=-118, life_y=-160)   # under the score
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    # The rim, south first: there the boss stands between the drones and the ball.
    for x, z in [(-6, 2), (-10, 4), (-10, 8), (-7.5, 6.5), (-5, 5), (0, 5), (5, 5), (7.5, 6.5), (10, 8), (10, 4),
                 (6, 2), (0, 2), (-8, 3), (8, 3)]:
        L.via(L.pickup("goldcoin", x, z))
    L.via(L.checkpoint(0, 3))
    L.via(L.hourglass(-3, 3))
    for x in (-9, -4.5, 4.5, 9):
        L.via(L.pickup("silvercoin", x, 9))
    L.via(0, 10)
    L.via(-1.5, 10); L.via(1.5, 10)   # the boss's hoard, when the drones have brought it down
    L.via(L.pickup("banana", -3, 7)); L.via(L.pickup("kiwi", 0, 7)); L.via(L.pickup("strawberry", 3, 7))
    L.bones(-11, 30); L.bones(11, 20)
    L.finish((10, 0, 0.5), diamond=(-10, 0, 30))   # in the south-east corner, clear of the camera at the start


def level_2_16(out):
    """The storm keep: everything of the keep in one run under the lightning, acid, a pacing hedgehog, a key and
    its door, the lift round the ledges, and a guard in the last vault."""
    L = DungeonLevel(out, 16, time_counter=110, doors=1)
    L.storm()
    L.hall(-5, 5, -4, 28)
    for coin in L.row("silvercoin", 0, 2, 6, step=2):
        L.via(coin)
    L.add("acid", [-1.5, 0.1, 10])                 # x from -3 to 0: pass it on the right
    patrol(L, (4.5, 16.5), (0.8, 16.5))
    L.via(2.5, 8)
    for coin in L.row("goldcoin", 2.5, 9, 13, step=2):
        L.via(coin)
    L.via(-3, 15)
    L.go(L.key(1, -3, 18))
    L.door_wall(-5, 5, 21, -0.75, 1)
    L.via(L.hourglass(0, 19.5))
    L.wait(1.2)
    L.via(0, 21); L.via(0, 22.5)
    # A gate of fire: a flame vent at each wall, the lane between them.
    L.add("Flames", [-4, 0.1, 24], rotation=[-90, 0, 0]); L.add("Flames", [4, 0.1, 24], rotation=[-90, 0, 0])
    L.via(L.pickup("goldcoin", 0, 24))
    L.via(L.checkpoint(0, 26))
    stops = [(0, 29.6), (0, 38.4), (5.6, 44)]
    L.lift("Lift1", stops)
    L.row("silvercoin", 0, 32, 36, step=2)
    L.go(0, 26)
    ride(L, "Lift1", stops[0], (0, 42.5), seconds=4.5)
    L.hall(-4, 4, 40, 48, walls=(True, False), torches=0)
    L.via(L.pickup("banana", 1, 46))
    L.pickup("goldcoin", 5.6, 44)
    L.go(2.3, 44)
    L.route.append("await Lift1 5.6 44 0.3")
    L.via(5.6, 44); L.via(9.5, 44)
    # The last vault runs east; its far end drops to a bare ledge over the pit and the portal's landing.
    L.hall(7.2, 22, 40, 48, walls=(False, False))
    patrol(L, (10, 46.8), (17, 46.8), leg=3)
    for x in (11, 13, 15, 17):
        L.via(L.pickup("goldcoin", x, 42.3))
    L.via(L.pickup("strawberry", 20, 44))
    L.sign("sign gap", 21, 46.5, facing=270)
    L.ledge(23.5, 33, 43, 45)
    L.jump(25.5, 44)
    for x in (27, 29, 31):
        L.via(L.pickup("silvercoin", x, 44))
    L.hall(34.5, 41, 40, 48, walls=(False, True))
    L.jump(36.5, 44)
    L.bones(-4, 12); L.bones(21, 41)
    L.finish((38.5, 0, 44), diamond=(-3, 0, 41))


def generate(out):
    for name, doc in MATERIALS.items():
        out.json(f"content/materials/{name}.json", doc)
    for make in levels_of(sys.modules[__name__], 2):
        make(out)
