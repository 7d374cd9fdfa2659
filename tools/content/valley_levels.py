"""The Valley chapter: the scenes "level 1-1" to "level 1-24", their materials, and each level's route
(tests/replays/level-1-N.route) that tools/pilot turns into the level's replay.

A level is laid out along +z from the spawn at the origin: grass islands floating over the valley floor, the
fall line under them, a sandy path the pickups follow, and one new hazard a level, first met where it can be
seen and walked around. A new level is one more function `level_1_N(out)` here: it is written by its number.
What levels share, their route steps among it, is in levels.py.
"""
import sys

from common import box, comp, deco, model_deco, ref
from levels import Level, levels_of

# ============================================================================================ materials =====
MATERIALS = {
    "valley grass": {"shader": "Standard", "color": [0.42, 0.7, 0.3, 1], "detail": "grass",
                    "floats": {"_Glossiness": 0.05, "_DetailScale": 0.35}},
    "valley soil": {"shader": "Standard", "color": [0.47, 0.33, 0.22, 1], "detail": "soil",
                   "floats": {"_Glossiness": 0.02, "_DetailScale": 0.4}},
    "valley path": {"shader": "Standard", "color": [0.9, 0.79, 0.55, 1], "detail": "path",
                   "floats": {"_Glossiness": 0.05, "_DetailScale": 0.9}},
    "valley stone": {"shader": "Standard", "color": [0.66, 0.65, 0.62, 1], "detail": "stone",
                    "floats": {"_Glossiness": 0.15, "_DetailScale": 0.6}},
    "valley wood": {"shader": "Standard", "color": [0.6, 0.4, 0.22, 1], "detail": "wood",
                   "floats": {"_Glossiness": 0.1, "_DetailScale": 0.8}},
    "valley trunk": {"shader": "Standard", "color": [0.42, 0.28, 0.17, 1], "detail": "wood",
                    "floats": {"_Glossiness": 0.05, "_DetailScale": 1.2}},
    "valley leaves": {"shader": "Standard", "color": [0.22, 0.52, 0.25, 1], "detail": "leaves",
                     "floats": {"_Glossiness": 0.1, "_DetailScale": 0.7}},
    "valley leaves light": {"shader": "Standard", "color": [0.5, 0.74, 0.28, 1], "detail": "leaves",
                           "floats": {"_Glossiness": 0.1, "_DetailScale": 0.9}},
    # The kerb along every drop: pale dressed stone, bright against the grass and the soil under it.
    "valley kerb": {"shader": "Standard", "color": [0.86, 0.83, 0.76, 1], "detail": "stone",
                    "floats": {"_Glossiness": 0.12, "_DetailScale": 1.4}},
    "valley flower": {"shader": "Standard", "color": [1, 0.85, 0.3, 1], "floats": {"_Glossiness": 0.2}},
    "valley floor": {"shader": "Standard", "color": [0.16, 0.3, 0.24, 1], "detail": "grass",
                    "floats": {"_Glossiness": 0.0, "_DetailScale": 0.05}},
    "valley water": {"shader": "Standard", "color": [0.3, 0.6, 0.9, 0.75], "floats": {"_Glossiness": 0.8}},
    "valley sign": {"shader": "Standard", "color": [1, 1, 1, 1], "floats": {"_Glossiness": 0.1}},
    "valley sky": {"shader": "Skybox", "color": [0.32, 0.58, 0.95, 1], "floats": {"_Exposure": 1.0}},
}
# Each level's mood: the time of day (the sun's height, yaw and colour), the sky's colours and clouds, the
# ambient light and how far the haze lets one see. A level without a row has the plain Valley day.
MOODS = {
    1: dict(sun=(38, 30), sun_color=[1, 0.95, 0.84], light=1.05, ambient=[0.42, 0.46, 0.52], clouds=0.5,
            top=[0.32, 0.58, 0.95], horizon=[0.72, 0.83, 0.96]),                      # a fresh morning
    2: dict(sun=(62, 30), sun_color=[1, 0.98, 0.92], light=1.1, ambient=[0.44, 0.47, 0.5], clouds=0.2,
            top=[0.22, 0.5, 0.95], horizon=[0.66, 0.8, 0.97]),                        # clear noon
    3: dict(sun=(48, -20), sun_color=[0.95, 0.95, 0.95], light=0.9, ambient=[0.48, 0.5, 0.54], clouds=0.7,
            top=[0.42, 0.58, 0.8], horizon=[0.78, 0.82, 0.88]),                       # a breezy, cloudy day
    4: dict(sun=(30, 60), sun_color=[1, 0.88, 0.7], light=1.05, ambient=[0.44, 0.43, 0.46], clouds=0.4,
            top=[0.3, 0.52, 0.88], horizon=[0.92, 0.84, 0.72]),                       # golden afternoon
    5: dict(sun=(56, -45), sun_color=[1, 0.96, 0.86], light=1.0, ambient=[0.5, 0.5, 0.5], clouds=0.3,
            top=[0.45, 0.64, 0.9], horizon=[0.86, 0.88, 0.86], fog=(20, 140)),        # hazy summer heat
    6: dict(sun=(20, 10), sun_color=[1, 0.78, 0.56], light=1.0, ambient=[0.42, 0.38, 0.42], clouds=0.45,
            top=[0.28, 0.42, 0.78], horizon=[1.0, 0.78, 0.58]),                       # late afternoon
    7: dict(sun=(44, -60), sun_color=[0.85, 0.88, 0.95], light=0.75, ambient=[0.5, 0.53, 0.58], clouds=0.85,
            top=[0.42, 0.48, 0.58], horizon=[0.68, 0.7, 0.74], fog=(30, 160)),       # grey, before the rain
    8: dict(sun=(12, 35), sun_color=[1, 0.6, 0.36], light=1.1, ambient=[0.4, 0.33, 0.4], clouds=0.5,
            top=[0.2, 0.28, 0.62], horizon=[1.0, 0.6, 0.4], ground=[0.55, 0.38, 0.4],
            cloud_color=[1, 0.76, 0.62]),                                           # sunset
}


# Below the horizon lies the valley, seen through the haze: its green mixed into the horizon's colour, so the
# world under the islands reads as far-off land instead of a grey band (a mood may name its own).
VALLEY_FAR = [0.3, 0.5, 0.3]


def sky_material(mood):
    doc = {"shader": "Skybox", "color": mood["top"] + [1], "floats": {"_Exposure": 1.0, "_Clouds": mood["clouds"]},
           "colors": {"_HorizonColor": mood["horizon"] + [1]}}
    ground = mood.get("ground") or [round(0.4 * h + 0.6 * g, 3) for h, g in zip(mood["horizon"], VALLEY_FAR)]
    doc["colors"]["_GroundColor"] = ground + [1]
    if "cloud_color" in mood:
        doc["colors"]["_CloudColor"] = mood["cloud_color"] + [1]
    return doc


for number, mood in MOODS.items():
    MATERIALS[f"valley sky 1-{number}"] = sky_material(mood)

SIGNS = {"sign jump": "sign-jump", "sign spikes": "sign-spikes", "sign acid": "sign-acid", "sign laser": "sign-laser",
         "sign portal": "sign-portal", "sign fire": "sign-fire", "sign gap": "sign-gap", "sign enemy": "sign-enemy",
         "sign drone": "sign-drone", "sign ride": "sign-ride", "sign spin": "sign-spin", "sign wind": "sign-wind"}
for name, sprite in SIGNS.items():
    MATERIALS[name] = {"shader": "Standard", "color": [1, 1, 1, 1], "texture": sprite, "floats": {"_Glossiness": 0.1}}


# =============================================================================================== level =====
def scenery(number, sun_yaw):
    mood = MOODS.get(number)
    pitch, yaw = mood["sun"] if mood else (50, sun_yaw)
    sun = comp("Light", color=(mood["sun_color"] if mood else [1, 0.95, 0.84]) + [1], intensity=mood["light"] if mood else 1.05)
    settings = dict(ambientIntensity=1, ambientColor=(mood["ambient"] if mood else [0.42, 0.46, 0.52]) + [1],
                    skybox=f"valley sky 1-{number}" if mood else "valley sky")
    if mood and "fog" in mood:
        settings.update(fogStart=mood["fog"][0], fogEnd=mood["fog"][1])
    return [
        # The level camera looks down on the ball a little from behind; the Camera says how it is drawn.
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3.5, -6], "components": [
            comp("ThirdPersonOrbitCamBasic", joystick=ref("Canvas/Camera Stick"), pivotOffset=[0, 1.4, 0],
                 camOffset=[0, 0.3, -7], angleV=-22, maxVerticalAngle=30, minVerticalAngle=-60),
            comp("Camera", fieldOfView=60, nearClipPlane=0.2, farClipPlane=400)]},
        {"name": "Sun", "position": [0, 30, 0], "rotation": [pitch, yaw, 0], "components": [sun]},
        {"name": "Valley Sky", "components": [comp("RenderSettings", **settings)]},
        {"name": "Level Music", "tag": "gamemusic",
         "components": [comp("AudioSource", clip="gamemusic", loop=True, playOnAwake=True)]},
        {"name": "Click Sound", "tag": "audioplayer", "components": [comp("AudioSource", clip="click", playOnAwake=False)]},
    ]


class ValleyLevel(Level):
    """A Valley level: grass islands over the valley floor, rails, signs, trees and flowers."""

    SCENERY = ("Tree", "Pine", "Rock", "Flower", "Sign")
    EDGES = {"trim": "valley kerb", "rail": "valley wood", "post": "valley trunk"}   # stone kerbs, wooden fences

    def __init__(self, out, number, time_counter, sun_yaw=30):
        super().__init__(out, 1, number, time_counter, scenery(number, sun_yaw))
        self.islands = 0

    # --- ground --------------------------------------------------------------------------------------------
    def island(self, x0, x1, z0, z1, top=0.0, path=True, railed=False):
        """A grass island whose top is at `top`, from x0 to x1 and z0 to z1, with a sandy path down its middle
        (along its longer side) and a soil skirt underneath; `railed` fences its drops off the route."""
        self.islands += 1
        n = self.islands
        cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
        self.objects.append(box(f"Island {n}", [cx, top - 0.5, cz], [w, 1, d], "valley grass"))
        self.objects.append(box(f"Island {n} Soil", [cx, top - 1.6, cz], [w * 0.92, 1.2, d * 0.92], "valley soil",
                                collider=False))
        self.objects.append(deco(f"Island {n} Root", "Cone", [cx, top - 3.2, cz], [w * 0.7, 2.2, d * 0.7],
                                 "valley soil", rot=[180, 0, 0]))
        if path:
            if d >= w:
                self.objects.append(box(f"Island {n} Path", [cx, top + 0.005, cz], [min(2.2, w * 0.5), 0.01, d],
                                        "valley path", collider=False))
            else:
                self.objects.append(box(f"Island {n} Path", [cx, top + 0.005, cz], [w, 0.01, min(2.2, d * 0.5)],
                                        "valley path", collider=False))
        self.floor(x0, x1, z0, z1, top, railed)
        self.ground(x0, x1, z0, z1)

    def rail(self, x, z0, z1, top=0.0):
        """A low stone rail along z at x: it keeps a careful ball on the island."""
        self.objects.append(box(f"Rail {len(self.objects)}", [x, top + 0.3, (z0 + z1) / 2], [0.4, 0.6, z1 - z0],
                                "valley stone"))

    def rail_x(self, z, x0, x1, top=0.0):
        self.objects.append(box(f"Rail {len(self.objects)}", [(x0 + x1) / 2, top + 0.3, z], [x1 - x0, 0.6, 0.4],
                                "valley stone"))

    def block(self, name, pos, size, mat="valley stone"):
        self.objects.append(box(name, pos, size, mat))

    def sign(self, material, x, z, top=0.0, facing=180):
        """A painted board on two posts beside the path, facing the oncoming ball: what comes next, in a
        picture and a word."""
        n = len(self.objects)
        # The board is 4 wide by 5 high, as its picture is: a pictogram over the written instruction.
        self.objects.append(deco(f"Sign {n}", "Box", [x, top + 1.5, z], [1.4, 1.75, 0.08], material, rot=[0, facing, 0]))
        # Its two posts, 1 apart across the board, are one model turned with it.
        self.objects.append(model_deco(f"Sign {n} Posts", "sign-posts", [x, top, z], "valley wood", rot=[0, facing, 0]))

    def tree(self, x, z, s=1.0, top=0.0):
        n = len(self.objects)
        self.objects.append(deco(f"Tree {n} Trunk", "Cylinder", [x, top + 0.6 * s, z], [0.3 * s, 0.6 * s, 0.3 * s], "valley trunk"))
        self.objects.append(model_deco(f"Tree {n} Crown", "globe", [x, top + 1.8 * s, z], "valley leaves",
                                       scale=[1.6 * s, 1.5 * s, 1.6 * s]))
        self.objects.append(model_deco(f"Tree {n} Top", "globe", [x + 0.2 * s, top + 2.5 * s, z - 0.1 * s], "valley leaves light",
                                       scale=[1.0 * s, 0.9 * s, 1.0 * s]))

    def pine(self, x, z, s=1.0, top=0.0):
        n = len(self.objects)
        self.objects.append(deco(f"Pine {n} Trunk", "Cylinder", [x, top + 0.4 * s, z], [0.25 * s, 0.4 * s, 0.25 * s], "valley trunk"))
        self.objects.append(deco(f"Pine {n} Crown", "Cone", [x, top + 1.7 * s, z], [1.4 * s, 2.2 * s, 1.4 * s], "valley leaves"))

    def rock(self, x, z, s=1.0, top=0.0):
        self.objects.append(model_deco(f"Rock {len(self.objects)}", "pebble", [x, top + 0.15 * s, z], "valley stone",
                                       scale=[0.9 * s, 0.5 * s, 0.7 * s]))

    def flowers(self, x, z, top=0.0):
        """Three blooms beside each other, one model."""
        self.objects.append(model_deco(f"Flowers {len(self.objects)}", "flowers", [x, top + 0.08, z], "valley flower"))

    def below(self, cx, cz, span):
        self.objects.append(deco("Valley Floor", "Plane", [cx, -26, cz], [span * 0.4, 1, span * 0.4], "valley floor"))
        self.objects.append(deco("Valley River", "Plane", [cx + 9, -25.9, cz], [1.2, 1, span * 0.4], "valley water"))


# ============================================================================================== levels =====

def level_1_1(out):
    """The first steps: a railed lane, a log to jump, a turn, one short hop to the portal island. The first
    two coins lie straight ahead of the spawn, as the new player's scenario steers."""
    L = ValleyLevel(out, 1, time_counter=45)
    L.island(-4, 4, -4, 22)
    L.rail(-4.2, -4, 15.8); L.rail(4.2, -4, 18)
    L.pickup("coppercoin", 0, 4); L.pickup("silvercoin", 0, 6)
    L.via(L.pickup("goldcoin", 0, 10))
    apple, pear = L.pickup("apple", -2, 13), L.pickup("pear", 2, 13)
    L.via(apple, dz=-0.2); L.via(pear)
    L.via(L.hourglass(0, 14.6))
    L.objects.append(box("Log", [0, 0.2, 16], [7.6, 0.4, 0.5], "valley wood"))
    L.sign("sign jump", 3.4, 14.8)
    L.jump(0, 18.5)
    L.via(L.checkpoint(0, 19)); L.via(-3, 19)
    L.island(-16, -4, 16, 22)
    L.rail_x(15.8, -16, -4)
    coins = L.row("silvercoin", -7, 19, 19) + [L.pickup("silvercoin", -10, 19)]
    banana = L.pickup("banana", -13, 19)
    for coin in coins:
        L.via(coin)
    L.via(banana); L.via(-16, 20.2)
    L.island(-19, -13, 23.5, 34)
    L.jump(-16, 26)
    L.via(L.pickup("strawberry", -16, 28.5))
    for z in (-2, 5, 12):
        L.tree(-6.3, z, 1.1); L.pine(6.3, z + 3, 1.0)
    L.tree(-9, 24, 1.3); L.pine(-21, 28, 1.2); L.tree(-11, 31, 1.1)
    L.flowers(5.6, 9); L.flowers(-14.5, 17); L.rock(-18, 24.2)
    L.finish((-16, 0, 31.5), diamond=(-18, 0, 20.5))


def level_1_2(out):
    """Spikes: met in the middle of a wide lane, with coins on both sides of them."""
    L = ValleyLevel(out, 2, time_counter=50)
    L.island(-4, 4, -4, 44)
    L.rail(-4.2, -4, 44); L.rail(4.2, -4, 44)
    L.sign("sign spikes", 2.6, 9.5)
    L.via(L.row("coppercoin", 0, 3, 7)[-1])
    L.add("spike", [0, 0.3, 13]); L.add("spike", [1.2, 0.3, 13])
    silver = L.row("silvercoin", -2.5, 11, 15)
    hourglass = L.hourglass(0, 18)
    checkpoint = L.checkpoint(0, 19)
    L.via(silver[0], dz=-1); L.via(silver[-1], dz=0.5); L.via(hourglass)
    L.via(checkpoint, dz=0.5)
    L.add("spike", [-2.2, 0.3, 24]); L.add("spike", [-1, 0.3, 24]); L.add("spike", [0.2, 0.3, 24])
    gold = L.row("goldcoin", 2.5, 22, 26)
    banana = L.pickup("banana", 2.5, 28)
    L.via(gold[0], dz=-1); L.via(banana, dz=0.5)
    L.add("spike", [2.5, 0.3, 33]); L.add("spike", [1.3, 0.3, 33])
    strawberry = L.pickup("strawberry", -2.5, 33)
    apple = L.pickup("apple", 0, 38)
    L.via(-1.5, 31); L.via(strawberry, dz=0.5); L.via(apple, dz=-1)
    for z in range(-2, 44, 7):
        L.tree(-6.5, z + 1.5, 1.1); L.pine(6.6, z + 4, 1.0)
    L.rock(-5.5, 20); L.flowers(5.6, 12)
    L.finish((0, 0, 41), diamond=(3, 0, 37))


def level_1_3(out):
    """Gaps: islands strung along a line, each hop a little longer; a narrow bridge at the end."""
    L = ValleyLevel(out, 3, time_counter=55, sun_yaw=-20)
    L.island(-3, 3, -4, 10)
    L.sign("sign gap", 2.2, 8.5)
    copper = L.row("coppercoin", 0, 3, 9, step=2)
    L.island(-3, 3, 11.5, 20)
    L.via(copper[-1], dz=-0.4); L.jump(0, 13.5)
    L.row("silvercoin", 0, 14, 18, step=2)
    pear = L.pickup("pear", -2, 16)
    hourglass = L.hourglass(0, 18.6)
    L.via(pear); L.via(hourglass)
    L.island(-3, 3, 22, 30)
    L.jump(0, 24)
    gold = L.row("goldcoin", 0, 25, 29, step=2)
    L.checkpoint(0, 26.5)
    L.via(gold[-1], dz=-0.4)
    L.island(-1, 1, 32, 44, path=False)   # the bridge
    L.jump(0, 34)
    L.via(L.row("silvercoin", 0, 35, 43, step=2)[-1])
    L.island(-4, 4, 45.5, 54)
    L.jump(0, 47.5)
    banana, kiwi = L.pickup("banana", 2.5, 49), L.pickup("kiwi", -2.5, 49)
    L.via(banana); L.via(kiwi, dz=0.2)
    for z in (-2, 6, 15, 25, 48, 52):
        L.pine(-3.8 if z % 2 else 3.8, z, 0.9)
    L.tree(-4.5, 50, 1.2); L.tree(4.8, 2, 1.0); L.flowers(2, -2); L.rock(-2.4, 28.5, 0.8)
    L.finish((0, 0, 52), diamond=(2.2, 0, 17))


def level_1_4(out):
    """Acid: green pools across the path, with a dry strip round each; the path turns right half-way."""
    L = ValleyLevel(out, 4, time_counter=60, sun_yaw=60)
    L.island(-4, 4, -4, 30)
    L.rail(-4.2, -4, 30)
    L.sign("sign acid", -3.4, 5.5)
    copper = L.row("coppercoin", 0, 3, 6, step=1.5)
    L.add("acid", [0.5, 0.1, 11])                      # 3 x 3 pool, x from -1 to 2
    silver = L.row("silvercoin", -2.8, 9.5, 12.5, step=1.5)
    hourglass = L.hourglass(1, 15.4)
    L.via(copper[-1], dz=0.5); L.via(silver[0], dz=-0.5); L.via(silver[-1], dz=0.5); L.via(hourglass)
    # Two pools staggered across the lane: round the first on the right, cross between them, round the second
    # on the left.
    L.add("acid", [-1.8, 0.1, 17.5]); L.add("acid", [1.8, 0.1, 24])
    strawberry, kiwi = L.pickup("strawberry", 3, 17.5), L.pickup("kiwi", -3, 24)
    L.via(strawberry, dz=-0.5); L.via(3, 20.75); L.via(-3, 20.75); L.via(kiwi); L.via(-2, 27)
    L.via(L.checkpoint(0, 27))
    # The turn: a second island towards +x.
    L.island(4, 30, 22, 30)
    L.rail_x(30.2, -4, 30)
    gold = L.row("goldcoin", 7, 27, 27)
    L.via(3, 27); L.via(gold[0])
    L.add("acid", [12, 0.1, 25.5], scale=[3.6, 0.2, 4.2])
    L.pickup("goldcoin", 12, 29)
    L.via(10, 29); L.via(14, 29); L.via(17, 26)
    L.row("silvercoin", 18, 26, 26)
    L.via(L.pickup("banana", 21, 26))
    L.add("acid", [24.5, 0.1, 24]); L.add("acid", [24.5, 0.1, 28.5])
    L.via(24.5, 26.2)
    L.sign("sign acid", 20.5, 23.5, facing=270)
    for z in range(0, 20, 6):   # the right bank, up to where the path turns onto the second island
        L.tree(5.6, z + 1, 1.0)
    for x in range(8, 30, 6):
        L.pine(x, 20.5, 0.9)
    L.rock(-5.5, 12); L.flowers(-5.5, 4); L.flowers(28, 23)
    L.finish((28, 0, 26), diamond=(-3, 0, 2))


def level_1_5(out):
    """Lasers: red bars that cut the ball in two; each one spans half the lane, so the way slaloms."""
    L = ValleyLevel(out, 5, time_counter=60, sun_yaw=-45)
    L.island(-4, 4, -4, 50)
    L.rail(-4.2, -4, 50); L.rail(4.2, -4, 50)
    L.sign("sign laser", 2.6, 5.5)
    L.via(L.row("coppercoin", 0, 2, 6, step=2)[-1])
    for i, z in enumerate([10, 16, 22]):
        side = -1 if i % 2 == 0 else 1
        L.add("laserbar", [side * 2, 0.5, z])          # covers one half of the lane
        L.block(f"Laser Post {i}", [side * 4, 0.6, z], [0.35, 1.2, 0.35])
        silver, gold = L.pickup("silvercoin", -side * 2, z - 1.5), L.pickup("goldcoin", -side * 2.3, z + 0.5)
        L.via(silver, dz=-0.5); L.via(gold, dz=0.5)
    L.via(L.checkpoint(0, 26), dz=0.5)
    # A low laser over the whole lane: jump it.
    L.add("laserbar", [-2, 0.25, 31]); L.add("laserbar", [2, 0.25, 31])
    L.block("Laser Post L", [-4, 0.3, 31], [0.35, 0.6, 0.35]); L.block("Laser Post R", [4, 0.3, 31], [0.35, 0.6, 0.35])
    L.sign("sign jump", -2.6, 28.5)
    L.via(L.hourglass(0, 29.3)); L.jump(0, 34)
    gold = L.row("goldcoin", 0, 35, 39, step=2)
    banana, strawberry = L.pickup("banana", 2.5, 41), L.pickup("strawberry", -2.5, 41)
    L.via(gold[-1]); L.via(banana); L.via(strawberry, dz=0.3)
    L.add("spike", [0, 0.3, 44])
    L.via(-2.5, 45)
    for z in range(-2, 50, 8):
        L.pine(-6, z, 1.1); L.tree(6.3, z + 3, 1.0)
    L.flowers(5.5, 20); L.rock(-5.3, 36)
    L.finish((0, 0, 47.5), diamond=(3, 0, 35))


def level_1_6(out):
    """Portals: the wrong ones hurt while the ball sits in them; a slime guards the hill's top coins."""
    L = ValleyLevel(out, 6, time_counter=65, sun_yaw=10)
    L.island(-5, 5, -4, 20)
    L.sign("sign portal", -2.8, 6)
    L.row("coppercoin", 0, 2, 6, step=2)
    L.add("cursedportal", [-3, 1, 11]); L.add("cursedportal", [3, 1, 11])
    L.row("silvercoin", 0, 9, 13, step=2)
    L.via(L.hourglass(0, 13.5))
    L.via(L.checkpoint(0, 16))
    # Steps up a hill: each 0.4 higher than the last.
    for i in range(3):
        top = 0.4 * (i + 1)
        L.island(-4, 4, 20 + i * 4, 24 + i * 4, top=top, path=True)
    kiwi, pear = L.pickup("kiwi", 0, 22, top=0.4), L.pickup("pear", 0, 26, top=0.8)
    L.via(0, 19); L.jump(kiwi); L.jump(pear); L.jump(0, 30)
    L.island(-6, 6, 32, 42, top=1.2)
    L.add("slime", [0, 1.8, 37])
    gold = L.row("goldcoin", -3.5, 34, 40, step=2, top=1.2)
    banana = L.pickup("banana", 3.5, 37, top=1.2)
    L.jump(-1.5, 33.5); L.via(gold[0]); L.via(gold[-1], dz=0.2); L.via(0, 41); L.via(banana, dz=0.3); L.via(3.5, 41)
    L.add("cursedportal", [-4, 2.2, 45]); L.add("cursedportal", [4, 2.2, 45])
    L.island(-6, 6, 42, 50, top=1.2)
    L.via(L.pickup("strawberry", 0, 44, top=1.2))
    L.sign("sign portal", 2.5, 47.5, top=1.2)
    for z in (0, 8, 16):
        L.tree(-6.5, z, 1.2); L.pine(6.5, z + 3, 1.1)
    L.tree(-7.5, 38, 1.3, top=1.2); L.pine(7.5, 36, 1.2, top=1.2); L.flowers(4.5, 33, top=1.2)
    L.finish((0, 1.2, 48), diamond=(4, 0, 2))


def level_1_7(out):
    """Fire and the turtle: flame vents beside the path burn for a while; the spiked turtle blocks a lane."""
    L = ValleyLevel(out, 7, time_counter=65, sun_yaw=-60)
    L.island(-5, 5, -4, 28)
    L.rail(-5.2, -4, 28); L.rail(5.2, -4, 28)
    L.sign("sign fire", 2.8, 5.5)
    L.row("coppercoin", 0, 2, 6, step=2)
    L.add("Flames", [-3.5, 0.1, 10], rotation=[-90, 0, 0])
    L.add("Flames", [3.5, 0.1, 14], rotation=[-90, 0, 0])
    L.row("silvercoin", 0.3, 9, 15, step=2)
    L.via(L.hourglass(0.3, 15.5))
    # These two sleep (they never move): the lane between them is the lesson; awake turtles come later.
    asleep = {"": {"TurtleAIScript": {"viewDistance": -1}}}
    L.add("turtle", [-2, 0.3, 20], set=asleep); L.add("turtle", [2, 0.3, 20.5], set=asleep)
    first, second = L.pickup("goldcoin", 0, 18), L.pickup("goldcoin", 0, 22.5)
    L.via(first); L.via(second, dz=0.5)
    L.via(L.checkpoint(0, 25))
    L.island(-2, 2, 29.5, 36)
    L.jump(0, 31.5)
    L.via(L.row("silvercoin", 0, 32, 35, step=1.5)[-1], dz=0.4)
    L.island(-5, 5, 37.5, 52)
    L.jump(0, 39.5)
    L.add("Flames", [-3.5, 1.2, 44], rotation=[0, 90, 0])   # a jet across the left half
    L.block("Fire Vent", [-4.6, 0.6, 44], [0.6, 1.2, 0.8])
    banana, strawberry = L.pickup("banana", 3, 42), L.pickup("strawberry", 3, 46)
    kiwi = L.pickup("kiwi", -2.5, 48.5)
    L.via(banana); L.via(strawberry, dz=0.4); L.via(kiwi)
    for z in range(-2, 28, 7):
        L.pine(-7, z, 1.1); L.pine(7, z + 3, 1.2)
    L.tree(-7, 45, 1.3); L.tree(7, 40, 1.2); L.rock(-1.5, 51); L.flowers(4, 50)
    L.finish((0, 0, 50), diamond=(-3.5, 0, 2))


def level_1_8(out):
    """The valley's end: a long run through everything met so far, and the bag for the hard parts."""
    L = ValleyLevel(out, 8, time_counter=90, sun_yaw=35)
    L.island(-5, 5, -4, 26)
    L.rail(-5.2, -4, 26); L.rail(5.2, -4, 26)
    L.row("coppercoin", 0, 2, 6, step=2)
    L.via(L.pickup("apple", 0, 8), dz=0.5)
    L.add("spike", [-1, 0.3, 12]); L.add("spike", [0.2, 0.3, 12]); L.add("spike", [1.4, 0.3, 12])
    gold = L.row("goldcoin", -3.2, 11, 13, step=2)
    silver = L.pickup("silvercoin", 3.2, 12)
    hourglass = L.hourglass(3, 16)
    L.via(gold[0], dz=-0.5); L.via(gold[-1], dz=0.5); L.via(0, 15.5); L.via(silver, dz=0.2); L.via(hourglass)
    L.add("acid", [-1, 0.1, 19.5], scale=[4.2, 0.2, 3])
    banana, coin = L.pickup("banana", 3.2, 20), L.pickup("goldcoin", 3.2, 22)
    L.via(banana); L.via(coin, dz=0.5)
    L.via(L.checkpoint(0, 24))
    L.island(-2, 2, 28, 34)
    L.via(0, 25.3); L.jump(0, 30)
    L.via(L.row("silvercoin", 0, 30.5, 33, step=1.25)[-1], dz=0.2)
    L.island(-5, 5, 36, 60)
    L.jump(0, 38)
    L.rail(-5.2, 36, 60); L.rail(5.2, 36, 60)
    L.add("laserbar", [-2, 0.5, 42]); L.block("Laser Post A", [-4, 0.6, 42], [0.35, 1.2, 0.35])
    coin, strawberry = L.pickup("goldcoin", 2.4, 41), L.pickup("strawberry", 2.4, 43.5)
    L.via(coin, dz=-0.5); L.via(strawberry, dz=0.5)
    L.add("laserbar", [2, 0.5, 47]); L.block("Laser Post B", [4, 0.6, 47], [0.35, 1.2, 0.35])
    L.pickup("goldcoin", -2.4, 46)
    kiwi = L.pickup("kiwi", -2.4, 48.5)
    L.via(L.hourglass(-2.4, 45.5)); L.via(kiwi, dz=0.5)
    L.via(L.checkpoint(0, 51))
    L.add("cursedportal", [3.2, 1, 54]); L.add("Flames", [-3.8, 0.1, 55], rotation=[-90, 0, 0])
    first = L.pickup("goldcoin", 0, 53.5)
    L.pickup("banana", 0, 56.5)
    last = L.pickup("goldcoin", 0, 58.5)
    L.via(first); L.via(last, dz=0.3)
    L.island(-3, 3, 62, 70)
    L.jump(0, 64)
    coin, pear = L.pickup("goldcoin", -1.5, 65.5), L.pickup("pear", 1.5, 65.5)
    L.via(coin); L.via(pear, dz=0.2)
    for z in range(-2, 26, 7):
        L.tree(-7, z, 1.2); L.pine(7, z + 3, 1.1)
    for z in range(38, 60, 7):
        L.pine(-7, z, 1.2); L.tree(7, z + 2, 1.2)
    L.flowers(-4, 66); L.rock(2.2, 68.5)
    L.finish((0, 0, 68), diamond=(-3.5, 0, 22.5))


# ======================================================================= the moving things (levels 9-24) =====
# Placements of the enemies and level objects with the level's own settings (their templates: level_objects.py).

def chaser(L, x, z, top=0.0, view=8, speed=2.2):
    """A chaser that wakes when the ball comes within `view`."""
    return L.add("chaser", [x, top + 0.6, z], set={"": {"SimpleAIComponent": {"viewDistance": view, "speed": speed}}})


def patrol(L, a, b, top=0.0, leg=3, pause=1):
    """A hedgehog walking from `a` to `b` (x, z) and back, `leg` seconds each way."""
    return L.add("patrol", [a[0], top + 0.5, a[1]],
                 set={"": {"BasicAI": {"lastLocation": [b[0], top + 0.5, b[1]], "moveDuration": leg,
                                       "waitAfterMoveDuration": pause}}})


def turtle(L, x, z, top=0.0, view=6.5, speed=1.2):
    return L.add("turtle", [x, top + 0.3, z], set={"": {"TurtleAIScript": {"viewDistance": view, "speed": speed}}})


def raft(L, name, a, b, top=0.0, leg=3, pause=2.5):
    """A platform (its deck at `top`) shuttling from `a` to `b` (x, z); `name` is one word, for the route's await."""
    L.add("movingPlatform", [a[0], top - 0.2, a[1]], name=name,
          set={"": {"SimpleObjectMovement": {"lastLocation": [b[0], top - 0.2, b[1]], "moveDuration": leg,
                                             "waitAfterMoveDuration": pause}}})
    L.ground(min(a[0], b[0]) - 1.5, max(a[0], b[0]) + 1.5, min(a[1], b[1]) - 1.5, max(a[1], b[1]) + 1.5)


def ride(L, name, at, off, top=0.0, seconds=4.5):
    """The route onto a raft waiting at `at`: wait for it there, roll aboard, ride `seconds`, roll off to `off`."""
    L.route.append(f"await {name} {at[0]:g} {at[1]:g} 0.3")
    L.go(*at)
    L.wait(seconds)
    L.via(*off)


def level_1_9(out):
    """Chasers: a red spiked blob wakes when the ball comes near and rolls after it. It is slower than the ball:
    keep rolling and it falls behind."""
    L = ValleyLevel(out, 9, time_counter=60, sun_yaw=20)
    L.island(-5, 5, -4, 58)
    L.rail(-5.2, -4, 58); L.rail(5.2, -4, 58)
    L.sign("sign enemy", 3.4, 6.5)
    for coin in L.row("goldcoin", 0, 3, 9, step=2):
        L.via(coin)
    chaser(L, -3.6, 15, view=6)
    for coin in L.row("goldcoin", 2.8, 12, 18, step=2):
        L.via(coin)
    L.via(L.checkpoint(0, 22))
    L.via(L.hourglass(0, 24))
    chaser(L, -3.6, 31, view=6); chaser(L, 3.6, 36, view=6)
    for coin in L.row("goldcoin", 0, 28, 38, step=2):
        L.via(coin)
    banana, kiwi = L.pickup("banana", -2.5, 42), L.pickup("kiwi", 2.5, 46)
    L.via(banana); L.via(kiwi)
    L.via(L.pickup("strawberry", 0, 50))
    for z in range(-2, 58, 8):
        L.tree(-7, z, 1.1); L.pine(7, z + 4, 1.1)
    L.flowers(4, 1); L.rock(-4, 44)
    L.finish((0, 0, 55), diamond=(-3.5, 0, 47))


def level_1_10(out):
    """Patrols: purple hedgehogs walk their beat across half of the lane and back; the other half is free."""
    L = ValleyLevel(out, 10, time_counter=60, sun_yaw=-30)
    L.island(-5, 5, -4, 60)
    L.rail(-5.2, -4, 60); L.rail(5.2, -4, 60)
    L.sign("sign enemy", -3.4, 6)
    for coin in L.row("coppercoin", 0, 2, 6, step=2):
        L.via(coin)
    patrol(L, (-4.2, 14), (-0.3, 14))
    for coin in L.row("goldcoin", 3, 10, 16, step=2):
        L.via(coin)
    patrol(L, (4.2, 24), (0.3, 24))
    L.via(0, 19)
    for coin in L.row("goldcoin", -3, 21, 27, step=2):
        L.via(coin)
    L.via(L.checkpoint(0, 30))
    L.via(L.hourglass(0, 31.5))
    patrol(L, (-4.2, 37), (-0.3, 37), leg=2); patrol(L, (4.2, 41), (0.3, 41), leg=2)
    L.via(3, 34)
    for coin in L.row("goldcoin", 3, 35, 38, step=1.5):
        L.via(coin)
    L.via(0, 39.3)
    for coin in L.row("goldcoin", -3, 40, 43, step=1.5):
        L.via(coin)
    banana, pear = L.pickup("banana", 0, 47), L.pickup("pear", 0, 50)
    L.via(banana); L.via(pear)
    chaser(L, -4, 55, view=4)
    L.via(L.pickup("strawberry", 2.5, 53))
    for z in range(-2, 60, 8):
        L.pine(-7, z, 1.2); L.tree(7, z + 3, 1.0)
    L.flowers(-4, 2); L.rock(4, 30)
    L.finish((2, 0, 57), diamond=(-3.5, 0, 31))


def level_1_11(out):
    """Awake turtles: they plod after a ball that comes near and stand to attack it. Pass wide and keep moving;
    the coins lie on the far side of each."""
    L = ValleyLevel(out, 11, time_counter=70, sun_yaw=45)
    L.island(-6, 6, -4, 66)
    L.rail(-6.2, -4, 66); L.rail(6.2, -4, 66)
    for coin in L.row("coppercoin", 0, 2, 6, step=2):
        L.via(coin)
    for i, z in enumerate([14, 26, 38, 50]):
        side = -1 if i % 2 == 0 else 1
        turtle(L, side * 3.5, z)
        coins = L.row("goldcoin", -side * 3.5, z - 3, z + 3, step=2)
        L.via(-side * 3.5, z - 5)
        for coin in coins:
            L.via(coin)
        if i == 1:
            L.via(L.checkpoint(0, 32))
            L.via(L.hourglass(0, 33.5))
    banana, strawberry = L.pickup("banana", 0, 56), L.pickup("strawberry", 0, 59)
    L.via(banana); L.via(strawberry)
    for z in range(-2, 66, 8):
        L.tree(-8, z, 1.2); L.tree(8, z + 4, 1.1)
    L.flowers(-4, 3); L.rock(5.2, 31)
    L.finish((0, 0, 63), diamond=(3.5, 0, 2))


def level_1_12(out):
    """Riding: a gap too wide to jump and a platform that crosses it. Wait at the edge for it, roll aboard and
    ride; the coins over the gap are taken on the way."""
    L = ValleyLevel(out, 12, time_counter=75, sun_yaw=-15)
    L.island(-4, 4, -4, 16)
    L.sign("sign ride", 2.8, 12)
    for coin in L.row("goldcoin", 0, 3, 9, step=3):
        L.via(coin)
    raft(L, "Raft1", (0, 17.6), (0, 24.4))
    L.row("goldcoin", 0, 19.5, 23.5, step=2)
    L.go(0, 14)
    ride(L, "Raft1", (0, 17.6), (0, 28))
    L.island(-4, 4, 26, 40, railed=True)   # a safe stretch between the rides
    L.via(L.checkpoint(0, 30))
    L.via(L.pickup("banana", -2, 33))
    L.via(L.hourglass(0, 35))
    # A second platform, across: the gap turns right.
    L.island(4, 10, 34, 40, path=False)
    raft(L, "Raft2", (11.6, 37), (18.4, 37), pause=2.5)
    L.row("silvercoin", 14, 37, 37)
    L.go(8.5, 37)
    ride(L, "Raft2", (11.6, 37), (22, 37))
    L.island(20, 28, 32, 42)
    L.via(L.pickup("strawberry", 24, 35)); L.via(L.pickup("kiwi", 24, 39))
    for z in (0, 8):
        L.tree(-6, z, 1.1); L.pine(6, z + 3, 1.0)
    L.pine(-6, 30, 1.1); L.tree(-6, 38, 1.2); L.tree(26, 44, 1.1); L.flowers(22, 41)
    L.finish((27, 0, 37), diamond=(2.5, 0, 38))


def spinner(L, x, z, top=0.0, speed=90):
    return L.add("spinner", [x, top, z], set={"": {"SimpleRotation": {"rotationSpeed": speed}}})


def blower(L, x, z, facing, top=0.0, timer=2, always=False):
    """A blower at (x, z) blowing towards `facing` (degrees about y: 0 blows along +z, 90 along +x)."""
    return L.add("blower", [x, top + 0.7, z], rotation=[0, facing, 0],
                 set={"Air": {"ParticleTimerScript": {"timer": timer, "fullBlower": always}}})


def drone(L, x, y, z, attack=10, view=16, interval=1.6):
    return L.add("drone", [x, y, z], set={"": {"DroneScript": {"attackDistance": attack, "ViewDistance": view,
                                                             "shotinterval": interval}}})


def cover(L, x, z0, z1, height=2.0, top=0.0):
    """A stone wall along z at x: named "Wall", so a drone's shot ends on it. Cover from the drones."""
    n = sum(1 for o in L.objects if o.get("name", "").startswith("Wall "))
    L.objects.append(box(f"Wall {n + 1}", [x, top + height / 2, (z0 + z1) / 2], [0.6, height, z1 - z0], "valley stone"))


def level_1_13(out):
    """The long crossing: a coin slalom, two gaps ridden on platforms, coins all the way. The chapter's richest
    level: every coin counts for the third star."""
    L = ValleyLevel(out, 13, time_counter=150, sun_yaw=10)
    L.island(-5, 5, -4, 30)
    L.rail(-5.2, -4, 30); L.rail(5.2, -4, 30)
    for i in range(18):
        L.via(L.pickup("goldcoin", -2.2 if i % 2 == 0 else 2.2, 2 + i * 1.5))
    L.via(L.checkpoint(0, 29))
    L.via(L.hourglass(0, 27.5))
    raft(L, "Raft1", (0, 31.6), (0, 38.4))
    L.row("goldcoin", 0, 33.5, 37.5, step=2)
    L.go(0, 28.3)
    ride(L, "Raft1", (0, 31.6), (0, 42))
    L.island(-5, 5, 40, 62, railed=True)
    L.rail(-5.2, 40, 62)
    for i in range(10):
        L.via(L.pickup("goldcoin", -2.2 if i % 2 == 0 else 2.2, 43 + i * 1.8))
    L.via(L.checkpoint(0, 60))
    L.island(5, 9, 57, 62, path=False)
    raft(L, "Raft2", (10.6, 59.5), (17.4, 59.5))
    L.row("goldcoin", 12.5, 59.5, 59.5); L.row("goldcoin", 15, 59.5, 59.5)
    L.go(8, 59.5)
    ride(L, "Raft2", (10.6, 59.5), (21, 59.5))
    L.island(19, 29, 54, 66)
    banana, strawberry = L.pickup("banana", 23, 57), L.pickup("strawberry", 23, 62)
    L.via(banana); L.via(L.pickup("goldcoin", 25.5, 59.5)); L.via(strawberry)
    for z in range(-2, 30, 7):
        L.tree(-7, z, 1.1); L.pine(7, z + 3, 1.1)
    L.pine(-7, 48, 1.2); L.tree(-7, 56, 1.2); L.tree(27, 68, 1.1)
    L.finish((27, 0, 60), diamond=(3.5, 0, 55))


def level_1_14(out):
    """Spinners: orange arms sweep round their hubs and bat the ball away. Their circles are painted by where the
    arm goes; pass outside them."""
    L = ValleyLevel(out, 14, time_counter=60, sun_yaw=-40)
    L.island(-6, 6, -4, 56)
    L.rail(-6.2, -4, 56); L.rail(6.2, -4, 56)
    L.sign("sign spin", 3.5, 6)
    for coin in L.row("silvercoin", 0, 2, 6, step=2):
        L.via(coin)
    for i, z in enumerate([14, 25, 36]):
        side = -1 if i % 2 == 0 else 1
        spinner(L, side * 2.5, z, speed=90 + 30 * i)
        L.via(-side * 3.8, z - 4)
        for coin in L.row("goldcoin", -side * 3.8, z - 2, z + 2, step=2):
            L.via(coin)
        if i == 1:
            L.via(L.checkpoint(-3.8, 30))
            L.via(L.hourglass(-3.8, 31.5))
    banana, kiwi = L.pickup("banana", 0, 45), L.pickup("kiwi", 0, 48)
    L.via(banana); L.via(kiwi)
    for z in range(-2, 56, 8):
        L.pine(-8, z, 1.2); L.pine(8, z + 4, 1.2)
    L.flowers(-4, 2)
    L.finish((0, 0, 52), diamond=(-4, 0, 44))


def level_1_15(out):
    """Wind: blowers along a railed lane push the ball against the rail while they blow (two seconds on, two
    off); the last pair blows all the time. Roll on through it."""
    L = ValleyLevel(out, 15, time_counter=70, sun_yaw=25)
    L.island(-4, 4, -4, 60)
    L.rail(-4.2, -4, 60); L.rail(4.2, -4, 60)
    L.sign("sign wind", -2.6, 6)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    for i, z in enumerate([14, 22, 30]):
        side = -1 if i % 2 == 0 else 1
        L.block(f"Blower Stand {i}", [side * 5.1, 0.3, z], [1.4, 0.6, 1.4])
        blower(L, side * 5.1, z, facing=90 if side < 0 else 270, top=0.6)
        for coin in L.row("goldcoin", side * 1.5, z - 2, z + 2, step=2):
            L.via(coin)
        if i == 1:
            L.via(L.checkpoint(0, 26))
            L.via(L.hourglass(0, 27.5))
    L.block("Blower Stand 3", [-5.1, 0.3, 40], [1.4, 0.6, 1.4]); L.block("Blower Stand 4", [5.1, 0.3, 44], [1.4, 0.6, 1.4])
    blower(L, -5.1, 40, facing=90, top=0.6, always=True); blower(L, 5.1, 44, facing=270, top=0.6, always=True)
    banana, strawberry = L.pickup("banana", 0, 40), L.pickup("strawberry", 0, 44)
    L.via(banana); L.via(strawberry)
    L.via(L.pickup("kiwi", 0, 50))
    for z in range(-2, 60, 8):
        L.tree(-6.5, z, 1.1); L.tree(6.5, z + 4, 1.1)
    L.finish((0, 0, 56), diamond=(2.5, 0, 52))


def level_1_16(out):
    """The drone: a hovering gun that fires pairs of laser shots at a ball within its range. A stone wall runs
    along the lane: keep it between you and the drone, and its shots end on the stone."""
    L = ValleyLevel(out, 16, time_counter=70, sun_yaw=-5)
    L.island(-8, 8, -4, 52)
    L.rail(-8.2, -4, 52); L.rail(8.2, -4, 52)
    L.sign("sign drone", 3, 6)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    drone(L, 6, 1.8, 24, attack=12, view=0)
    cover(L, 1, 12, 36)
    L.via(-3.5, 10)
    for coin in L.row("goldcoin", -3.5, 13, 33, step=4):
        L.via(coin)
    L.via(L.checkpoint(0, 32))
    L.via(L.hourglass(0, 34))
    banana, strawberry = L.pickup("banana", -5, 38), L.pickup("strawberry", 5, 42)
    L.via(banana); L.via(strawberry)
    L.via(L.pickup("goldcoin", 0, 45))
    for z in range(-2, 52, 8):
        L.pine(-10, z, 1.2); L.tree(10, z + 4, 1.2)
    L.finish((0, 0, 49), diamond=(-6, 0, 45))


def level_1_17(out):
    """The storm: lightning dims the valley to dark and flashes; chasers wait in the gloom beside the lane."""
    L = ValleyLevel(out, 17, time_counter=70, sun_yaw=60)
    L.add("lightning", [0, 10, 0], name="Storm")
    L.island(-5, 5, -4, 56)
    L.rail(-5.2, -4, 56); L.rail(5.2, -4, 56)
    L.sign("sign enemy", 3.4, 6)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    chaser(L, -3.6, 16, view=5); chaser(L, 3.6, 22, view=5)
    for x, z in [(2.5, 13), (2.5, 16), (-2.5, 21), (-2.5, 24)]:
        L.via(L.pickup("goldcoin", x, z))
    L.via(L.checkpoint(0, 29))
    L.via(L.hourglass(0, 30.5))
    chaser(L, -3.6, 38, view=5)
    for coin in L.row("silvercoin", 2.5, 34, 42, step=2):
        L.via(coin)
    banana, kiwi = L.pickup("banana", 0, 46), L.pickup("kiwi", -2.5, 49)
    L.via(banana); L.via(kiwi)
    for z in range(-2, 56, 8):
        L.pine(-7, z, 1.3); L.pine(7, z + 4, 1.3)
    L.finish((0, 0, 53), diamond=(3.5, 0, 49))


def level_1_18(out):
    """Drones and a raft: a drone guards the first field; beyond its reach a platform carries the ball on."""
    L = ValleyLevel(out, 18, time_counter=90, sun_yaw=0)
    L.island(-8, 8, -4, 34)
    L.rail(-8.2, -4, 34); L.rail(8.2, -4, 34)
    L.sign("sign drone", -3, 6)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    drone(L, 6.5, 1.8, 20, attack=12, view=0)
    cover(L, 2, 10, 30)
    L.via(-3.5, 9)
    for coin in L.row("goldcoin", -3.5, 11, 26, step=3):
        L.via(coin)
    L.via(L.checkpoint(0, 31))
    L.via(L.hourglass(0, 32.5))
    L.island(-3, 3, 34, 52, railed=True)   # a causeway, walked down its middle
    for coin in L.row("goldcoin", 0, 36, 48, step=2):
        L.via(coin)
    raft(L, "Raft1", (0, 53.6), (0, 60.4))
    L.row("goldcoin", 0, 55.5, 59.5, step=2)
    L.go(0, 50.5)
    ride(L, "Raft1", (0, 53.6), (0, 64))
    L.island(-5, 5, 62, 72)
    banana, strawberry = L.pickup("banana", -2.5, 65), L.pickup("strawberry", 2.5, 67)
    L.via(banana); L.via(strawberry)
    for z in range(-2, 34, 8):
        L.tree(-10, z, 1.2); L.pine(10, z + 4, 1.2)
    L.tree(-7, 68, 1.2); L.pine(7, 66, 1.1)
    L.finish((0, 0, 70), diamond=(-6, 0, 29))


def level_1_19(out):
    """Spinners and chasers: the arms sweep the lane's edges while chasers come from behind; keep to the middle
    and keep going."""
    L = ValleyLevel(out, 19, time_counter=80, sun_yaw=-50)
    L.island(-7, 7, -4, 64)
    L.rail(-7.2, -4, 64); L.rail(7.2, -4, 64)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    for i, z in enumerate([16, 30, 44]):
        spinner(L, -4.5, z, speed=100 + 20 * i); spinner(L, 4.5, z + 6, speed=110 + 20 * i)
        chaser(L, 5.5 if i % 2 == 0 else -5.5, z - 4, view=5)
        for coin in L.row("goldcoin", 0, z - 3, z + 9, step=3):
            L.via(coin)
        if i == 0:
            L.via(L.checkpoint(0, 27.5))
            L.via(L.hourglass(0, 28.5))
    banana, strawberry = L.pickup("banana", 0, 56), L.pickup("strawberry", 0, 59)
    L.via(banana); L.via(strawberry)
    for z in range(-2, 64, 8):
        L.tree(-9, z, 1.2); L.tree(9, z + 4, 1.2)
    L.finish((0, 0, 61), diamond=(-5, 0, 4))


def level_1_20(out):
    """Turtles in the wind: blowers push the ball across a wide field where turtles wake; the coins lie
    upwind of each blower."""
    L = ValleyLevel(out, 20, time_counter=80, sun_yaw=35)
    L.island(-7, 7, -4, 62)
    L.rail(-7.2, -4, 62); L.rail(7.2, -4, 62)
    L.sign("sign wind", 3.5, 6)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    for i, z in enumerate([16, 30, 44]):
        side = -1 if i % 2 == 0 else 1
        L.block(f"Blower Stand {i}", [side * 6.1, 0.3, z], [1.4, 0.6, 1.4])
        blower(L, side * 6.1, z, facing=90 if side < 0 else 270, top=0.6)
        turtle(L, side * 4.5, z + 6, view=5)
        for coin in L.row("goldcoin", -side * 2, z - 3, z + 6, step=3):
            L.via(coin)
        if i == 0:
            L.via(L.checkpoint(0, 25))
            L.via(L.hourglass(0, 26.5))
    banana, kiwi = L.pickup("banana", 0, 54), L.pickup("kiwi", 0, 57)
    L.via(banana); L.via(kiwi)
    for z in range(-2, 62, 8):
        L.pine(-9, z, 1.2); L.pine(9, z + 4, 1.2)
    L.finish((0, 0, 59), diamond=(5, 0, 3))


def level_1_21(out):
    """The gravity generator: a chase, a patrol, a ride, and at the end a violet generator. Touch it and the
    valley's "down" turns to face the portal: the ball falls the last stretch into it."""
    L = ValleyLevel(out, 21, time_counter=100, sun_yaw=15)
    L.island(-6, 6, -4, 36)
    L.rail(-6.2, -4, 36); L.rail(6.2, -4, 36)
    for coin in L.row("goldcoin", 0, 2, 10, step=2):
        L.via(coin)
    chaser(L, -4.5, 16, view=5)
    patrol(L, (4.8, 22), (0.5, 22))
    for x, z in [(3, 12), (3, 15), (-3, 19), (-3, 22), (-3, 25), (2, 29)]:
        L.via(L.pickup("goldcoin", x, z))
    L.via(L.checkpoint(0, 32))
    L.via(L.hourglass(0, 33.5))
    raft(L, "Raft1", (0, 37.6), (0, 44.4))
    L.row("goldcoin", 0, 39.5, 43.5, step=2)
    L.go(0, 34.5)
    ride(L, "Raft1", (0, 37.6), (0, 48))
    L.island(-5, 5, 46, 66)
    for coin in L.row("goldcoin", -2.5, 49, 57, step=2):
        L.via(coin)
    banana, strawberry = L.pickup("banana", 2.5, 57), L.pickup("strawberry", 2.5, 60)
    L.via(banana); L.via(strawberry)
    L.via(0, 60.5)
    L.add("generator", [0, 0.5, 62.5])
    L.via(0, 62.5)
    L.wait(2)   # the ball falls along the new "down" into the portal
    for z in range(-2, 36, 8):
        L.tree(-8, z, 1.2); L.pine(8, z + 4, 1.2)
    L.finish((0, 0, 66.5), diamond=(-3.5, 0, 58))


def level_1_22(out):
    """The turtle boss: a huge dark-red turtle sleeps in the arena's middle, two drones hover at its north end.
    Run the arena's rim: the drones' shots at the ball strike the boss in between, and when it falls, its
    hoard shows."""
    L = ValleyLevel(out, 22, time_counter=100, sun_yaw=-25)
    L.island(-12, 12, -4, 36)
    L.rail(-12.2, -4, 36); L.rail(12.2, -4, 36); L.rail_x(36.2, -12, 12)
    L.sign("sign drone", 5, -2.5)
    def wall(z):
        cover(L, 0, z - 0.3, z + 0.3, height=1.4)
        L.objects[-1]["scale"] = [24, 1.4, 0.6]
        L.objects[-1]["position"] = [0, 0.7, z]
    L.turtle_boss(17, wall, name_y=-40, life_y=-80)
    for coin in L.row("goldcoin", 0, 2, 6, step=2):
        L.via(coin)
    # The rim, south first: there the boss stands between the drones and the ball.
    for x, z in [(-6, 2), (-10, 4), (-10, 8), (-5, 5), (5, 5), (10, 8), (10, 4), (6, 2), (0, 2), (-8, 3), (8, 3)]:
        L.via(L.pickup("goldcoin", x, z))
    L.via(L.checkpoint(0, 3))
    L.via(L.hourglass(-3, 3))
    for x in (-9, -4.5, 4.5, 9):
        L.via(L.pickup("silvercoin", x, 9))
    L.via(0, 10)
    L.via(-1.5, 10); L.via(1.5, 10)   # the boss's hoard, when the drones have brought it down
    L.via(L.pickup("banana", -3, 7)); L.via(L.pickup("strawberry", 3, 7))
    for x in (-14, 14):
        for z in range(0, 36, 8):
            L.pine(x, z, 1.3)
    L.finish((0, 0, -2), diamond=(-10, 0, 30))


def level_1_23(out):
    """The lift in the storm: lightning over three islands joined by a platform that goes round them in turn.
    Board it as it comes, ride to the next island, take the coins, board again."""
    L = ValleyLevel(out, 23, time_counter=110, sun_yaw=50)
    L.add("lightning", [0, 10, 0], name="Storm")
    L.island(-4, 4, -4, 14)
    L.sign("sign ride", -2.8, 10)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    # The lift's round: off island A's north edge, off island B's south edge, and between B's east edge and
    # island C, where it bridges the two while it waits.
    stops = [(0, 15.6), (0, 24.4), (5.6, 30)]
    L.add("pathPlatform", [stops[0][0], -0.2, stops[0][1]], name="Lift1",
          set={"": {"AdvancedObjectMovement": {"MovementPath": [[x, -0.2, z] for x, z in stops[1:] + stops[:1]],
                                               "eachMoveDuration": 3, "eachMoveWaitDuration": 2.5}}})
    L.ground(-2, 8, 14, 32)
    L.row("goldcoin", 0, 18, 22, step=2)
    L.go(0, 12)
    ride(L, "Lift1", stops[0], (0, 28.5), seconds=4.5)
    L.island(-4, 4, 26, 34, railed=True)
    L.via(L.checkpoint(0, 29))
    L.via(L.hourglass(-2, 31))
    L.via(L.pickup("banana", 1, 32))
    L.pickup("goldcoin", 5.6, 30)
    L.go(2.3, 30)
    L.route.append("await Lift1 5.6 30 0.3")
    L.via(5.6, 30); L.via(9.5, 30)
    L.island(7.2, 20, 26, 34)
    for coin in L.row("goldcoin", 12, 27, 33, step=2):
        L.via(coin)
    L.via(L.pickup("strawberry", 14.5, 30))
    for z in (0, 8):
        L.pine(-6, z, 1.3); L.pine(6, z + 3, 1.3)
    L.tree(-6, 30, 1.2); L.tree(15, 36, 1.2)
    L.finish((18.5, 0, 30), diamond=(-2.5, 0, 33))


def level_1_24(out):
    """The Valley's end: everything the chapter taught on one long run, chasers, turtles, a patrol, a spinner, a
    drone, a ride, and the storm over it all."""
    L = ValleyLevel(out, 24, time_counter=130, sun_yaw=-35)
    L.add("lightning", [0, 10, 0], name="Storm")
    L.island(-6, 6, -4, 40)
    L.rail(-6.2, -4, 40); L.rail(6.2, -4, 40)
    for coin in L.row("goldcoin", 0, 2, 8, step=2):
        L.via(coin)
    chaser(L, -4.5, 15, view=5); turtle(L, 4.5, 19, view=5)
    for x, z in [(0, 12), (1, 15), (-1, 19), (0, 22)]:
        L.via(L.pickup("goldcoin", x, z))
    patrol(L, (-5, 27), (-0.5, 27))
    spinner(L, 3.2, 33, speed=120)
    L.via(3, 24)
    for coin in L.row("goldcoin", 3, 25, 28, step=1.5):
        L.via(coin)
    L.via(-1.5, 31)
    for coin in L.row("goldcoin", -3, 32, 36, step=2):
        L.via(coin)
    L.via(L.checkpoint(0, 38.5))
    L.via(L.hourglass(0, 39.5))
    L.island(-3, 3, 40, 50, railed=True)   # a causeway, walked down its middle
    for coin in L.row("goldcoin", 0, 42, 48, step=2):
        L.via(coin)
    raft(L, "Raft1", (0, 51.6), (0, 58.4))
    L.row("goldcoin", 0, 53.5, 57.5, step=2)
    L.go(0, 48.6)
    ride(L, "Raft1", (0, 51.6), (0, 62))
    L.island(-8, 8, 60, 84)
    L.rail(-8.2, 60, 84); L.rail(8.2, 60, 84)
    drone(L, 6.5, 1.8, 74, attack=12, view=0)
    cover(L, 2.5, 62, 82)
    for coin in L.row("goldcoin", -3.5, 64, 73, step=3):
        L.via(coin)
    banana, strawberry = L.pickup("banana", -4, 76), L.pickup("strawberry", -1, 79)
    L.via(banana); L.via(strawberry)
    for z in range(-2, 40, 8):
        L.pine(-8, z, 1.3); L.tree(8, z + 4, 1.2)
    L.tree(-10, 70, 1.3); L.pine(10, 76, 1.3)
    L.finish((-4, 0, 81), diamond=(5, 0, 62))


def generate(out):
    for name, doc in MATERIALS.items():
        out.json(f"content/materials/{name}.json", doc)
    for make in levels_of(sys.modules[__name__], 1):
        make(out)
