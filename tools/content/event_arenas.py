"""The arenas of three events: "level 0-1" (Run and Collect), "level 0-2" (Survival) and "level 0-3" (Monster
Hunt), their monsters, the coins they rain, and the replays that play each one to its success and to its end
(tests/replays/level-0-N.txt and level-0-N-fail.txt, with the scripts that check where they end).

Every arena is one open square floor: the event controllers place coins, hourglasses and monsters at random
whole-number places of a square (src/events/*Script.cpp: x and z from -59 to 58, from -60 to 59 in Survival,
hourglasses from -45 to 44), so that square is kept bare. Its walls stand just outside it, and the props
(trees, pillars, braziers, rocks) stand outside the walls on a wider rim the ball cannot reach; inside there is
only paint on the floor, which has no collider. So nothing is ever placed inside a wall or over the edge
(tests/content/EventArenasTest.cpp probes every place of every square).

The time bar of an event runs 6000 s: the result screen counts an event's time as 6000 less the time left, so
the time played is what counts, and an event ends at the portal or when the health runs out.

Monsters tell their kind at a glance, in the look language of level_objects.py (what hurts is dark or red and
spiked; what can be stomped wears a yellow cap): a small green blob (easy), a blue horned one (normal), a big
red spiked brute (hard), and a black iron one crowned with spikes and no cap (invincible: never stomp it).
"""
import math
import textwrap

from common import box, comp, deco, look, model_deco, model_look, obj, pf, place, ref, text
from level_objects import kinematic, r3

EVENT_TIME = 6000   # seconds on an event's time bar
WALL_HEIGHT = 2.5

# ============================================================================================ materials =====
MATERIALS = {
    # Run and Collect: a sunny orchard meadow fenced in wood.
    "orchard grass": {"color": [0.38, 0.62, 0.26, 1], "detail": "grass", "floats": {"_Glossiness": 0.05, "_DetailScale": 0.4}},
    "orchard path": {"color": [0.93, 0.82, 0.55, 1], "detail": "path", "floats": {"_Glossiness": 0.05, "_DetailScale": 0.6}},
    "orchard fence": {"color": [0.78, 0.56, 0.32, 1], "detail": "wood", "floats": {"_Glossiness": 0.15, "_DetailScale": 0.8}},
    "orchard rim": {"color": [0.36, 0.6, 0.26, 1], "detail": "grass", "floats": {"_Glossiness": 0.05, "_DetailScale": 0.3}},
    "orchard trunk": {"color": [0.45, 0.3, 0.18, 1], "detail": "wood", "floats": {"_Glossiness": 0.1}},
    "orchard leaves": {"color": [0.3, 0.62, 0.24, 1], "detail": "leaves", "floats": {"_Glossiness": 0.1}},
    "orchard fruit": {"color": [0.92, 0.2, 0.14, 1], "floats": {"_Glossiness": 0.6}},
    "slime body": {"color": [0.35, 0.9, 0.3, 0.9], "floats": {"_Glossiness": 0.9},
                   "colors": {"_EmissionColor": [0.05, 0.2, 0.04, 1]}},
    # Survival: a moonlit stone courtyard with braziers.
    "courtyard flagstone": {"color": [0.5, 0.54, 0.62, 1], "detail": "stone", "floats": {"_Glossiness": 0.15, "_DetailScale": 0.45}},
    "courtyard ring": {"color": [0.72, 0.66, 0.5, 1], "detail": "stone", "floats": {"_Glossiness": 0.2, "_DetailScale": 0.9}},
    "courtyard wall": {"color": [0.34, 0.36, 0.44, 1], "detail": "stone", "floats": {"_Glossiness": 0.05, "_DetailScale": 0.35}},
    "courtyard iron": {"color": [0.22, 0.22, 0.26, 1], "detail": "metal", "floats": {"_Glossiness": 0.6, "_Metallic": 0.7}},
    "courtyard fire": {"color": [1, 0.55, 0.2, 1], "floats": {"_Glossiness": 0}, "colors": {"_EmissionColor": [1, 0.5, 0.12, 1]}},
    # The hunter ball's model carries its violet, the material its shine. Models have no picture coordinates, and
    # a metal picture laid in world space would swim over a ball that moves: none.
    "hunter painted": {"color": [1, 1, 1, 1], "floats": {"_Glossiness": 0.75, "_Metallic": 0.6}},
    "hunter glow": {"color": [1, 0.3, 0.9, 1], "floats": {"_Glossiness": 0.9}, "colors": {"_EmissionColor": [0.8, 0.1, 0.7, 1]}},
    # Monster Hunt: an autumn clearing at sunset, ringed by rocks.
    "hunt soil": {"color": [0.62, 0.42, 0.26, 1], "detail": "soil", "floats": {"_Glossiness": 0.05, "_DetailScale": 0.4}},
    "hunt moss": {"color": [0.42, 0.48, 0.2, 1], "detail": "grass", "floats": {"_Glossiness": 0.05, "_DetailScale": 0.5}},
    "hunt rock": {"color": [0.52, 0.44, 0.38, 1], "detail": "stone", "floats": {"_Glossiness": 0.1, "_DetailScale": 0.4}},
    "hunt trunk": {"color": [0.32, 0.22, 0.15, 1], "detail": "wood", "floats": {"_Glossiness": 0.1}},
    "hunt leaves": {"color": [0.92, 0.45, 0.12, 1], "detail": "leaves", "floats": {"_Glossiness": 0.1}},
    "hunt leaves red": {"color": [0.75, 0.18, 0.1, 1], "detail": "leaves", "floats": {"_Glossiness": 0.1}},
    # The monsters carry their colours in their models (easy green, normal blue, hard red); the invincible
    # one's iron and glow, and the slime's body, are materials.
    "monster invincible painted": {"color": [1, 1, 1, 1], "floats": {"_Glossiness": 0.85, "_Metallic": 0.9}},
    "monster glow": {"color": [0.7, 0.2, 1, 1], "floats": {"_Glossiness": 0.9}, "colors": {"_EmissionColor": [0.6, 0.1, 0.9, 1]}},
}

SKIES = {
    # A clear, bright noon over the orchard.
    "event sky 0-1": {"color": [0.25, 0.55, 0.97, 1], "floats": {"_Exposure": 1.05, "_Clouds": 0.3},
                      "colors": {"_HorizonColor": [0.7, 0.86, 1, 1]}},
    # Night: a deep blue vault, a pale horizon under the moon.
    "event sky 0-2": {"color": [0.03, 0.05, 0.14, 1], "floats": {"_Exposure": 1.0, "_Clouds": 0.15},
                      "colors": {"_HorizonColor": [0.16, 0.2, 0.34, 1], "_GroundColor": [0.03, 0.03, 0.06, 1],
                                 "_CloudColor": [0.3, 0.34, 0.45, 1]}},
    # Sunset: orange at the horizon, violet above.
    "event sky 0-3": {"color": [0.32, 0.22, 0.5, 1], "floats": {"_Exposure": 1.0, "_Clouds": 0.5},
                      "colors": {"_HorizonColor": [1, 0.55, 0.28, 1], "_GroundColor": [0.4, 0.25, 0.22, 1],
                                 "_CloudColor": [1, 0.62, 0.45, 1]}},
}


# ========================================================================================= pickups =====
def event_coin(kind, mat):
    """A coin as the events rain it: the controllers turn every coin 90 degrees about x as they place it, so
    its face lies level here and stands on its edge once placed, as the chapters' coins stand."""
    return obj(kind, [comp("SphereCollider", isTrigger=True, radius=0.5)],
               [model_look("Face", "coin", mat, rotation=[90, 0, 0])], tag=kind, scale=[0.7, 0.7, 0.7])


# ======================================================================================== monsters =====
def head(y, size):
    """The stomp target under the yellow cap of the monster's model. Any collider of a monster but its "Body" is
    its head."""
    return {"name": "Head", "position": [0, y, 0], "components": [comp("SphereCollider", radius=size * 0.45)]}


def body(radius, y=0.0):
    return {"name": "Body", "position": [0, y, 0], "scale": [radius * 2] * 3, "components": [comp("SphereCollider", radius=0.5)]}


def chaser_mover(speed, rate):
    """Chases the ball from the moment it is placed (the controller gives the target) and speeds up by
    `rate` every five seconds, as event monsters do."""
    return comp("SimpleAIComponent", speed=speed, speedRate=rate, isEvent=True)


# Each monster is drawn as one model of its parts' colours (tools/meshes/enemies.py) over its colliders; only a
# glowing or see-through part keeps a material of its own.
def monster_easy():
    """Small, green and round: the first sixteen monsters are all of this kind."""
    return {"name": "monster easy", "tag": "enemy", "components": [kinematic(), chaser_mover(2.0, 0.08)],
            "children": [body(0.5), head(0.5, 0.5), model_look("Look", "monster-easy", "enemy painted")]}


def monster_normal():
    """Blue, a little bigger, with two pale horns beside its cap."""
    return {"name": "monster normal", "tag": "enemy", "components": [kinematic(), chaser_mover(2.5, 0.1)],
            "children": [body(0.55), head(0.55, 0.5), model_look("Look", "monster-normal", "enemy painted")]}


def monster_hard():
    """The brute: big, red and spiked all round; it hurts most, and pays most when stomped."""
    return {"name": "monster hard", "tag": "enemy", "components": [kinematic(), chaser_mover(3.0, 0.12)],
            "children": [body(0.85), head(0.82, 0.6), model_look("Look", "monster-hard", "enemy painted")]}


def monster_invincible():
    """Black iron with glowing violet eyes, crowned with spikes and no cap: it cannot be stomped. It drops in
    from high above, so it has weight; its chase moves it across the floor."""
    crown = {"name": "Crown", "position": [0, 0.7, 0], "components": [comp("SphereCollider", radius=0.25)]}
    return {"name": "monster invincible", "tag": "enemy",
            "components": [comp("Rigidbody", mass=8, freezeRotation=True, drag=0.2), chaser_mover(1.6, 0.06)],
            "children": [body(0.7), crown, model_look("Look", "monster-invincible", "monster invincible painted"),
                         model_look("Eyes", "monster-invincible-eyes", "monster glow")]}


def hunter_ball():
    """Survival's enemy ball: violet metal with a glowing band, bigger than the player's, its foot at its
    origin (it is placed at a height of 0.05, just over the courtyard floor). Its size is what lets it reach
    the ball: a chaser stops short by its distance less the height between the two origins, and a smaller
    ball would stop before it touched."""
    return {"name": "hunter ball", "tag": "enemy", "components": [kinematic(), chaser_mover(3.0, 0.05)],
            "children": [body(0.8, y=0.8), model_look("Look", "hunter-ball", "hunter painted"),
                         model_look("Band", "hunter-band", "hunter glow")]}


def slime():
    """Run and Collect's slime: a big, glossy green blob with drips and eyes, tagged "eventboss". It hurts
    by staying in touch: the event rules count every step of contact. Its body is see-through, so it is drawn
    by itself; the drips and eyes are one model."""
    return {"name": "Slime", "tag": "eventboss", "position": [30, 1.3, 30],
            "components": [kinematic(), comp("SimpleAIComponent", speed=1.6, speedRate=0.1, isEvent=True)],
            "children": [{"name": "Body", "scale": [2.8, 2.4, 2.8],
                          "components": [comp("SphereCollider", radius=0.5),
                                         comp("MeshRenderer", model="meshes/globe.glb", material="slime body")]},
                         model_look("Drips", "slime-drips", "enemy painted")]}


MONSTERS = {"monster easy": monster_easy, "monster normal": monster_normal, "monster hard": monster_hard,
            "monster invincible": monster_invincible, "hunter ball": hunter_ball}


# ========================================================================================== arenas =====
class Arena:
    """One event's scene: the square floor its controller fills, the walls round it, the rim of props outside,
    and the scene's standard objects (controller, canvas, camera, light, sky, music, portal, diamond)."""

    def __init__(self, number, half, floor, wall, rim, spawn, portal):
        self.number = number
        self.half = half          # the floor is 2 x half wide, centred on the origin; the walls stand on its edge
        self.objects = []
        self.paints = 0
        self.spawn, self.portal = spawn, portal
        h, r = half, half + 14
        self.objects.append(box("Arena Floor", [0, -0.5, 0], [2 * h, 1, 2 * h], floor))
        # The rim beyond the walls carries the props; the fall line lies under everything.
        for name, pos, size in (("Rim North", [0, -0.55, (h + r) / 2], [2 * r, 1, r - h]),
                                ("Rim South", [0, -0.55, -(h + r) / 2], [2 * r, 1, r - h]),
                                ("Rim East", [(h + r) / 2, -0.55, 0], [r - h, 1, 2 * h]),
                                ("Rim West", [-(h + r) / 2, -0.55, 0], [r - h, 1, 2 * h])):
            self.objects.append(box(name, pos, size, rim))
        t = 0.6
        for name, pos, size in (("Wall North", [0, WALL_HEIGHT / 2, h + t / 2], [2 * h + 2 * t, WALL_HEIGHT, t]),
                                ("Wall South", [0, WALL_HEIGHT / 2, -h - t / 2], [2 * h + 2 * t, WALL_HEIGHT, t]),
                                ("Wall East", [h + t / 2, WALL_HEIGHT / 2, 0], [t, WALL_HEIGHT, 2 * h]),
                                ("Wall West", [-h - t / 2, WALL_HEIGHT / 2, 0], [t, WALL_HEIGHT, 2 * h])):
            self.objects.append(box(name, pos, size, wall))
        self.rim_outer = r

    def paint(self, name, mesh_name, pos, size, mat, rot=None):
        """Floor paint: flat, colliderless, a hair over the floor."""
        self.paints += 1   # each coat a little over the one before, so none flickers through another
        self.objects.append(deco(name, mesh_name, [pos[0], 0.004 + self.paints * 0.002, pos[1]],
                                 [size[0], 0.01, size[1]], mat, rot))

    def ring(self, name, centre, radius, width, mat, inner):
        """A painted ring: a disc of `mat` with a disc of the floor's `inner` paint over its middle."""
        self.paint(f"{name} Outer", "Sphere", centre, (2 * radius, 2 * radius), mat)
        self.paint(f"{name} Inner", "Sphere", centre, (2 * (radius - width), 2 * (radius - width)), inner)

    def around(self, count, make, offset=0.0):
        """`make(x, z, i)` at `count` places evenly round the rim, halfway between the walls and its edge."""
        d = (self.half + self.rim_outer) / 2
        for i in range(count):
            a = 2 * math.pi * (i + offset) / count
            # On the square rim: the point of the circle pushed out to the square of side 2d.
            s = d / max(abs(math.cos(a)), abs(math.sin(a)))
            make(round(math.cos(a) * s, 2), round(math.sin(a) * s, 2), i)

    def scene_objects(self, controller, sky, sun, light, ambient, fog=None, music="eventmusic", hud=()):
        settings = dict(ambientIntensity=1, ambientColor=ambient + [1], skybox=sky)
        if fog:
            settings.update(fogStart=fog[0], fogEnd=fog[1])
        sx, sy, sz = self.spawn
        return [
            controller,
            place("levelCanvas", name="Canvas"),
            # The event's own counter, at the bottom between the sticks; under the level canvas, so the welcome
            # dialog and the result panel cover it.
            obj("Event Canvas", [comp("Canvas", referenceResolution=[1920, 1080], matchWidthOrHeight=0.5,
                                      sortingOrder=-1)], list(hud)),
            {"name": "Main Camera", "tag": "MainCamera", "position": [sx, sy + 3.5, sz - 6], "components": [
                comp("ThirdPersonOrbitCamBasic", joystick=ref("Canvas/Camera Stick"), pivotOffset=[0, 1.4, 0],
                     camOffset=[0, 0.6, -8], angleV=-24, maxVerticalAngle=35, minVerticalAngle=-60),
                comp("Camera", fieldOfView=62, nearClipPlane=0.2, farClipPlane=400)]},
            {"name": "Sun", "position": [0, 40, 0], "rotation": [sun[0], sun[1], 0],
             "components": [comp("Light", color=light[0] + [1], intensity=light[1])]},
            {"name": "Event Sky", "components": [comp("RenderSettings", **settings)]},
            {"name": "Level Music", "tag": "gamemusic",
             "components": [comp("AudioSource", clip=music, loop=True, playOnAwake=True)]},
            {"name": "Click Sound", "tag": "audioplayer", "components": [comp("AudioSource", clip="click", playOnAwake=False)]},
        ] + self.objects + [
            place("successportal", list(self.portal)),
            # The event's diamond: the level controller hides it at the start, the diamond chance shows it.
            place("Diamond", [self.portal[0], 0.8, self.portal[2] - 6], name="Diamond"),
            place("deathline", [0, -10, 0], scale=[(2 * self.rim_outer + 80) / 200, 1, (2 * self.rim_outer + 80) / 200]),
        ]


def controller_placement(arena, event_controller, play=None):
    """The level controller with the event's 6000 s time bar, its spawn, and the event's controller."""
    own = {"TimeCounterComponent": {"timeCounter": EVENT_TIME}, "PlayLogicScript": dict(spawnLoc=list(arena.spawn), **(play or {}))}
    return place("levelController", name="GameController", set={"": own}, components=[event_controller])


def hud_counter(label, name, initial):
    """A caption over a number on a dark plate, at the bottom centre of the screen."""
    plate = dict(amin=(0.5, 0), amax=(0.5, 0), pivot=(0.5, 0))
    return obj(f"{name} Plate", [comp("RectTransform", anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0],
                                      anchoredPosition=[0, 24], sizeDelta=[340, 120]),
                                 comp("Image", color=[0.05, 0.06, 0.1, 0.6], raycastTarget=False)], [
        text("Caption", label, pos=(0, 82), size=(340, 36), font=26, color=[1, 0.88, 0.5, 1], **plate),
        text(name, initial, pos=(0, 10), size=(340, 70), font=52, **plate)])


COINS = dict(bronzeCoin=pf("event coppercoin"), silverCoin=pf("event silvercoin"), goldCoin=pf("event goldcoin"))


def run_and_collect():
    """An orchard meadow at noon inside a wooden fence, fruit trees all round; the slime waits in a corner of
    the meadow and the portal stands at the far end of a sandy path from the start."""
    a = Arena(1, 63, "orchard grass", "orchard fence", "orchard rim", spawn=[0, 0.5, -40], portal=[0, 1, 48])
    a.paint("Path", "Box", (0, 4), (3.2, 88), "orchard path")
    for r in (44, 28, 12):
        a.ring(f"Ring {r}", (0, 4), r, 1.6, "orchard path", "orchard grass")

    def fruit_tree(x, z, i):
        s = 1.4 + 0.3 * (i % 3)
        a.objects.append(deco(f"Tree {i} Trunk", "Cylinder", [x, 0.9 * s, z], [0.35 * s, 0.9 * s, 0.35 * s], "orchard trunk"))
        a.objects.append(model_deco(f"Tree {i} Crown", "globe", [x, 2.4 * s, z], "orchard leaves", scale=[2.2 * s, 1.9 * s, 2.2 * s]))
        for j, (dx, dz) in enumerate([(0.6, 0.5), (-0.5, 0.6), (0.1, -0.7)]):
            a.objects.append(model_deco(f"Tree {i} Apple {j}", "orb", [x + dx * s, 2.1 * s, z + dz * s], "orchard fruit",
                                        scale=[0.22, 0.22, 0.22]))
    a.around(28, fruit_tree)
    hunt = comp("RunAndCollectScript", **COINS, apple=pf("apple"), pear=pf("pear"), enemyObject=ref("Slime"),
                diamond=ref("Diamond"), hourglassObject=pf("hourglass"), spawnRate=1.6,
                distanceTxt=ref("Event Canvas/Distance Plate/Distance"))
    controller = controller_placement(a, hunt, play={"AIMainObject": ref("Slime")})
    objects = a.scene_objects(controller, "event sky 0-1", sun=(58, 35), light=([1, 0.96, 0.86], 1.0),
                              ambient=[0.4, 0.44, 0.5], hud=[hud_counter("Slime", "Distance", "0.00")])
    objects.append(slime())
    return {"objects": objects}


def survival():
    """A moonlit flagstone courtyard: a ring of braziers on the walls' far side lights it warm against the
    blue night; the ball starts in the middle and the portal waits near the north wall."""
    a = Arena(2, 64, "courtyard flagstone", "courtyard wall", "courtyard wall", spawn=[0, 0.5, 0], portal=[0, 1, 50])
    for r in (56, 40, 24, 10):
        a.ring(f"Ring {r}", (0, 0), r, 1.2, "courtyard ring", "courtyard flagstone")
    for i in range(8):
        a.paint(f"Spoke {i}", "Box", (0, 0), (0.5, 110), "courtyard ring", rot=[0, 22.5 * i, 0])

    def brazier(x, z, i):
        a.objects.append(deco(f"Brazier {i} Pillar", "Cylinder", [x, 1.6, z], [1.1, 1.6, 1.1], "courtyard wall"))
        a.objects.append(deco(f"Brazier {i} Bowl", "Cylinder", [x, 3.3, z], [1.6, 0.2, 1.6], "courtyard iron"))
        a.objects.append(model_deco(f"Brazier {i} Fire", "orb", [x, 3.7, z], "courtyard fire", scale=[1.0, 0.9, 1.0]))
    a.around(16, brazier, offset=0.5)
    spawner = comp("SurvivalGameScript", enemyObject=pf("hunter ball"), diamond=ref("Diamond"),
                   hourglassObject=pf("hourglass"), enemtCountTxt=ref("Event Canvas/Enemies Plate/Enemies"))
    controller = controller_placement(a, spawner)
    objects = a.scene_objects(controller, "event sky 0-2", sun=(42, 150), light=([0.62, 0.7, 1.0], 0.75),
                              ambient=[0.3, 0.32, 0.44], fog=(40, 170), hud=[hud_counter("Enemies", "Enemies", "1")])
    return {"objects": objects}


def monster_hunt():
    """An autumn clearing at sunset: reddish earth with patches of moss, walled by rough rock, orange and red
    trees beyond; the ball starts at the south end, the portal is at the north."""
    a = Arena(3, 63, "hunt soil", "hunt rock", "hunt moss", spawn=[0, 0.5, -44], portal=[0, 1, 50])
    for i, (x, z, s) in enumerate([(-30, -20, 16), (25, 10, 20), (-12, 34, 14), (34, -38, 12), (-40, 30, 10),
                                   (5, -15, 9), (42, 42, 12)]):
        a.paint(f"Moss {i}", "Sphere", (x, z), (s, s * 0.8), "hunt moss", rot=[0, 17 * i, 0])

    def autumn_tree(x, z, i):
        s = 1.5 + 0.25 * (i % 4)
        leaves = "hunt leaves" if i % 2 else "hunt leaves red"
        a.objects.append(deco(f"Tree {i} Trunk", "Cylinder", [x, 1.0 * s, z], [0.35 * s, 1.0 * s, 0.35 * s], "hunt trunk"))
        a.objects.append(deco(f"Tree {i} Crown", "Cone", [x, 3.0 * s, z], [2.0 * s, 2.8 * s, 2.0 * s], leaves))
        a.objects.append(model_deco(f"Rock {i}", "pebble", [x + 2.2, 0.3, z - 1.5], "hunt rock", scale=[1.6, 0.9, 1.2]))
    a.around(24, autumn_tree)
    hunt = comp("MonsterHuntScript", **COINS, easyEnemy=pf("monster easy"), normalEnemy=pf("monster normal"),
                hardEnemy=pf("monster hard"), invincibleEnemy=pf("monster invincible"), diamond=ref("Diamond"),
                hourglassObject=pf("hourglass"), enemySpawnRate=5, coinSpawnRate=1.5)
    controller = controller_placement(a, hunt)
    objects = a.scene_objects(controller, "event sky 0-3", sun=(14, 200), light=([1, 0.66, 0.42], 1.05),
                              ambient=[0.46, 0.36, 0.4], fog=(50, 190))
    return {"objects": objects}


SCENES = {1: run_and_collect, 2: survival, 3: monster_hunt}

# ========================================================================================== proof =====
# Each event is played by input alone twice: to its success through the portal, and to its end when the ball
# gives out. The welcome dialog is closed by a tap on its Ok button (x 960, y 735 of 1920 x 1080: the dialog's
# bottom edge at 840 less the buttons' row, 50 up and 110 high), as a player would.
# The sticks steer relative to the camera, which starts behind the ball looking north (+z).
OK_BUTTON = "tap 960 735"
TITLES = {1: ("Run and Collect Event Success", "Run and Collect Event Failed",
              "Tip: When you can't hold on anymore, just go to the portal.\\nTry Again?"),
          2: ("Survival Game Success", "Survival Game Failed",
              "Tip: When they become too much, just go to the portal.\\nTry Again?"),
          3: ("Monster Hunt Success", "Monster Hunt Failed",
              "Tip: Make sure you just hit them on their head.\\nTry Again?")}


class Replay:
    """One play: its name (level-0-N or level-0-N-fail), what it does in words, its inputs, and what it
    must end on: the panel's lines and what the saves keep."""

    def __init__(self, number, failed, story, inputs, panel, saves, also=()):
        self.number, self.failed, self.story = number, failed, story
        self.inputs, self.panel, self.saves = inputs, panel, saves
        self.also = list(also)   # script lines checking the event's own counter where the play ended
        self.name = f"level-0-{number}" + ("-fail" if failed else "")


FIRST_RUN_COINS, FIRST_RUN_DIAMONDS = 0, 5

REPLAYS = [
    Replay(1, False, "the ball zigzags north across the meadow, taking an apple on the way, keeps ahead of the "
           "slime and rolls into the portal",
           ["hold 6 move 1 1", "hold 6 move -1 1", "hold 6 move -1 1", "hold 6 move 1 1", "hold 12 move 0 1", "wait 6"],
           panel=dict(score=1100, coin=0, total=1550), saves=dict(coins=0, unlocked=False),
           also=['expect-text "Event Canvas/Distance Plate/Distance" "24.05"   # the slime, 24 m behind']),
    Replay(1, True, "the ball waits at the start until the slime comes and smothers it",
           ["wait 90"], panel={}, saves={}),
    Replay(2, False, "the ball keeps moving, east, north, back west, then north again to the portal, while the "
           "enemy balls gather behind it",
           ["hold 4 move 1 0", "hold 8 move 0 1", "hold 4 move -1 0", "hold 8 move 0 1", "wait 6"],
           panel=dict(score=1226, coin=19, total=1606), saves=dict(coins=19, unlocked=False),
           also=['expect-field GameController SurvivalGameScript enemyCount 5   # four enemy balls spawned',
                 'expect-text "Event Canvas/Enemies Plate/Enemies" "5"']),
    Replay(2, True, "the ball stays in the middle of the courtyard until the enemy balls wear it down",
           ["wait 120"], panel={}, saves={}),
    Replay(3, False, "the ball rolls north-west to meet the first monster, jumps as it comes and lands on its cap "
           "(300 points and 4 coins), then runs north-north-east past the later monsters into the portal",
           ["hold 1.5 move -0.8 0.6", "hold 0.1 move -0.8 0.6 keys jump", "hold 0.8 move -0.8 0.6", "wait 1",
            "hold 19 move 0.16 0.99", "wait 6"],
           panel=dict(score=1300, coin=4, total=1710), saves=dict(coins=4, unlocked=False)),
    Replay(3, True, "the ball waits at the south end until the monsters have hit it often enough",
           ["wait 120"], panel={}, saves={}),
]


def proof(out, r):
    scene = f"level 0-{r.number}"
    about = textwrap.wrap(f"\"{scene}\" played by input alone, written by tools/content/event_arenas.py: {r.story}.",
                          110, initial_indent="# ", subsequent_indent="# ", break_on_hyphens=False)
    out.text(f"tests/replays/{r.name}.txt", "\n".join(about) + "\n"
             f"seed 3\ntoday 2026-12-31\nscene {scene}\nwait 0.5\n{OK_BUTTON}\nwait 0.5\n" + "\n".join(r.inputs) + "\n")
    success, failed, tip = TITLES[r.number]
    panel = "Canvas/gameCompletePanel/Window"
    lines = [f"# Where the replay {r.name} of \"{scene}\" ends, written by tools/content/event_arenas.py.",
             f"expect-scene \"{scene}\"", f"expect-setting int LevelSuccess {0 if r.failed else 1}",
             f"expect-active \"{panel}\""]
    if r.failed:
        lines += [f"expect-text \"{panel}/Title\" \"{failed}\"", f"expect-text \"{panel}/Try Again\" \"{tip}\"",
                  f"expect-absent \"{panel}/Score\"", f"expect-absent \"{panel}/Next Level Button\""]
    else:
        p = r.panel
        lines += [f"expect-text \"{panel}/Title\" \"{success}\"",
                  f"expect-text \"{panel}/Score\" \"Score: {p['score']}\"",
                  f"expect-text \"{panel}/Coin\" \"Coin: {p['coin']}\"",
                  f"expect-text \"{panel}/Total\" \"Total: {p['total']}\"",
                  f"expect-absent \"{panel}/Next Level Button\""]
    lines += r.also
    out.text(f"tests/replays/{r.name}.script", "\n".join(lines) + "\n")
    # The saves: a success records the event's high score and credits its coins; a failure keeps nothing.
    record = f"6 levels {r.number - 1}"
    coins = FIRST_RUN_COINS + (0 if r.failed else r.saves["coins"])
    unlock = "OFF" if r.failed or not r.saves["unlocked"] else "ON"
    out.text(f"tests/replays/{r.name}-saves.cmake",
             f"# What the replay {r.name} leaves in the save files (written by tools/content/event_arenas.py).\n"
             "dump(Levels levels)\n"
             f"expect(\"${{levels}}\" {0 if r.failed else r.panel['total']} {record} completionScore)\n"
             f"expect(\"${{levels}}\" {unlock} 6 levels {r.number} isUnlocked)   # the next event\n"
             "dump(Painfo account)\n"
             f"expect(\"${{account}}\" {coins} totalCoinCount)\n"
             f"expect(\"${{account}}\" {FIRST_RUN_DIAMONDS} totalDiamondCount)\n")


def generate(out):
    for name, doc in MATERIALS.items():
        out.json(f"content/materials/{name}.json", dict({"shader": "Standard"}, **doc))
    for name, doc in SKIES.items():
        out.json(f"content/materials/{name}.json", dict({"shader": "Skybox"}, **doc))
    for kind, mat in [("coppercoin", "pickup copper"), ("silvercoin", "pickup silver"), ("goldcoin", "pickup gold")]:
        out.json(f"content/prefabs/event {kind}.json", event_coin(kind, mat))
    for name, make in MONSTERS.items():
        out.json(f"content/prefabs/{name}.json", make())
    for number, make in SCENES.items():
        out.json(f"content/scenes/level 0-{number}.json", make())
    for r in REPLAYS:
        proof(out, r)
