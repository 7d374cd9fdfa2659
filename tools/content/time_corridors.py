"""The Don't Let the Time End event, scene "level 0-5": sandstone corridors of an old clockwork vault, closed by
brass doors that the keys swing open one by one, and the pickups its controller places (templates of their own).

Where things go is the controller's (src/events/RunOutTimeScript): keys and hourglasses at eight fixed places,
coins in eight boxes along the corridors, the diamond at (2, 1, 0). The corridors are laid round them: a start
hall, corridor A east to a crossing spine that runs north and south, an alcove east of the crossing, and an arm
that runs east from the spine's south end. Each door stands between the place of the key that opens it and the
next key's place, so every key taken opens the way to the next one.

Keys, hourglasses and coins may be placed up to 2 m up; their triggers reach down to the floor, so the ball
takes them rolling by (a jump is never needed in the corridors).
"""
from common import box, comp, deco, mesh, model_look, obj, pf, place, ref
from level_content import game_controller

MATERIALS = {
    "time floor": {"shader": "Standard", "color": [0.78, 0.66, 0.48, 1], "detail": "stone",
                   "floats": {"_DetailScale": 0.5, "_Glossiness": 0.1}},
    "time wall": {"shader": "Standard", "color": [0.26, 0.34, 0.42, 1], "detail": "stone",
                  "floats": {"_DetailScale": 0.4, "_Glossiness": 0.15}},
    "time trim": {"shader": "Standard", "color": [0.85, 0.62, 0.25, 1], "floats": {"_Glossiness": 0.7, "_Metallic": 0.6}},
    "time door": {"shader": "Standard", "color": [0.8, 0.56, 0.22, 1], "detail": "metal",
                  "floats": {"_Glossiness": 0.75, "_Metallic": 0.8}},
    "time dial": {"shader": "Standard", "color": [0.95, 0.92, 0.8, 1], "colors": {"_EmissionColor": [0.5, 0.45, 0.3, 1]}},
    "time key glow": {"shader": "Standard", "color": [1, 0.85, 0.3, 0.6], "colors": {"_EmissionColor": [0.9, 0.7, 0.2, 1]}},
    "time sky": {"shader": "Skybox", "color": [0.86, 0.55, 0.32, 1], "floats": {"_Exposure": 0.9}},
}

TIME = 60          # seconds on the time bar; hourglasses put back 25 s at first, less later
WALL_HEIGHT = 3
SPAWN = (-4, 0.5, -1)
PORTAL = (-8, 1, 3.5)

# Floors (x0, x1, z0, z1), each a walkable room or corridor.
HALL = (-10, 4, -10, 6)
CORRIDOR_A = (4, 33, -4, 3)
SPINE = (33, 39, -27, 99)
ALCOVE = (39, 46, -4, 3)
ARM = (39, 118, -27, -22)
FLOORS = {"Hall": HALL, "Corridor A": CORRIDOR_A, "Spine": SPINE, "Alcove": ALCOVE, "Arm": ARM}

# Walls: (x0, z0, x1, z1) lines, a metre thick, along the floors' edges where no other floor joins.
WALLS = [
    (-10, -10, -10, 6), (-10, -10, 4, -10), (-10, 6, 4, 6), (4, -10, 4, -4), (4, 3, 4, 6),   # the hall
    (4, 3, 33, 3), (4, -4, 33, -4),                                                        # corridor A
    (33, -27, 33, -4), (33, 3, 33, 99), (39, -22, 39, -4), (39, 3, 39, 99), (33, 99, 39, 99),   # the spine
    (39, 3, 46, 3), (39, -4, 46, -4), (46, -4, 46, 3),                                     # the alcove
    (39, -22, 118, -22), (33, -27, 118, -27), (118, -27, 118, -22),                         # the arm
]

# The doors in the order the keys open them: (name, hinge x, z, leaf direction). A door turns a quarter round
# about its hinge, which stands against a wall that runs on both sides of it, so the open leaf lies along the
# wall whichever way it turns.
DOORS = [
    ("Door 1", 38.8, -12, "west"),    # the spine south of the crossing: the way to key 2 in the arm
    ("Door 2", 33.2, 26, "east"),     # the spine north: key 3
    ("Door 3", 62.5, -22.2, "south"),  # the arm past its first stretch: key 4
    ("Door 4", 33.2, 50, "east"),     # further north: key 5
    ("Door 5", 82.5, -22.2, "south"),  # the arm's far end: key 6
    ("Door 6", 33.2, 79.5, "east"),   # the spine's north end and its last hourglass place
]


def wall(i, x0, z0, x1, z1):
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx, sz = abs(x1 - x0) + 1, abs(z1 - z0) + 1
    return [box(f"Wall {i}", [cx, WALL_HEIGHT / 2, cz], [sx, WALL_HEIGHT, sz], "time wall"),
            deco(f"Wall Trim {i}", "Box", [cx, WALL_HEIGHT + 0.05, cz], [sx + 0.1, 0.1, sz + 0.1], "time trim")]


def door(name, x, z, facing):
    """A brass door on its hinge: the leaf spans the corridor (six metres of spine, five of arm)."""
    width = 5.6 if facing in ("east", "west") else 4.6
    dx, dz = {"east": (1, 0), "west": (-1, 0), "south": (0, -1)}[facing]
    centre = [dx * width / 2, WALL_HEIGHT / 2, dz * width / 2]
    size = [width, WALL_HEIGHT, 0.3] if dz == 0 else [0.3, WALL_HEIGHT, width]
    dial = [dx * width / 2, WALL_HEIGHT / 2 + 0.3, dz * width / 2]
    return {"name": name, "position": [x, 0, z], "components": [], "children": [
        obj("Leaf", [comp("BoxCollider", size=[1, 1, 1]), mesh("Box", "time door")], position=centre, scale=size),
        deco("Dial", "Cylinder", dial, [1.2, 0.35, 1.2] if dz == 0 else [0.35, 1.2, 1.2], "time dial",
             rot=[90, 0, 0] if dz == 0 else [0, 0, 90])]}


def prefabs(out):
    # The coins are placed lying flat (turned 90 degrees about x); the face then stands on its edge.
    for coin, mat in [("coppercoin", "pickup copper"), ("silvercoin", "pickup silver"), ("goldcoin", "pickup gold")]:
        out.json(f"content/prefabs/corridor {coin}.json", obj(coin, [
            comp("BoxCollider", isTrigger=True, size=[1.4, 1.4, 7])],
            [model_look("Face", "coin", mat, rotation=[90, 0, 0])], tag=coin, scale=[0.7, 0.7, 0.7]))
    out.json("content/prefabs/corridor hourglass.json", obj("hourglass", [
        comp("BoxCollider", isTrigger=True, size=[1.2, 4, 1.2])],
        [model_look("Glass", "hourglass", "pickup painted", scale=[0.5, 0.8, 0.5])], tag="hourglass"))
    for key, mat in [("goldkey", "pickup gold"), ("silverkey", "pickup silver")]:
        out.json(f"content/prefabs/corridor {key}.json", obj(key, [
            comp("BoxCollider", isTrigger=True, size=[1.6, 5, 1.6])], [
            model_look("Key", "key", mat, scale=[1.4, 1.4, 1.4], position=[0, 0.1, 0]),
            deco("Glow", "Cylinder", [0, -1, 0], [0.5, 1, 0.5], "time key glow")], tag=key))


def scene():
    timer = comp("RunOutTimeScript", keys=[pf("corridor goldkey"), pf("corridor silverkey")],
                 doors=[ref(name) for name, *_ in DOORS], bronzeCoin=pf("corridor coppercoin"),
                 silverCoin=pf("corridor silvercoin"), goldCoin=pf("corridor goldcoin"),
                 hourGlass=pf("corridor hourglass"), diamond=pf("Diamond"))
    controller = game_controller(TIME, spawn=list(SPAWN))
    controller["components"] = [timer]
    objects = [
        controller, place("levelCanvas", name="Canvas"),
        {"name": "Main Camera", "tag": "MainCamera", "position": [SPAWN[0], 4, SPAWN[2] - 6], "components": [
            comp("ThirdPersonOrbitCamBasic", joystick=ref("Canvas/Camera Stick"), pivotOffset=[0, 1.3, 0],
                 camOffset=[0, 0.5, -5], angleV=-24, maxVerticalAngle=35, minVerticalAngle=-60),
            comp("Camera", fieldOfView=64, nearClipPlane=0.1, farClipPlane=300)]},
        {"name": "Sun", "position": [40, 40, 30], "rotation": [52, 200, 0],
         "components": [comp("Light", color=[1, 0.82, 0.6, 1], intensity=1.05)]},
        {"name": "Vault Sky", "components": [comp("RenderSettings", ambientIntensity=1,
                                                  ambientColor=[0.55, 0.45, 0.38, 1], skybox="time sky")]},
        {"name": "Level Music", "tag": "gamemusic",
         "components": [comp("AudioSource", clip="timemusic", loop=True, playOnAwake=True)]},
        {"name": "Click Sound", "tag": "audioplayer", "components": [comp("AudioSource", clip="click", playOnAwake=False)]},
    ]
    for name, (x0, x1, z0, z1) in FLOORS.items():
        objects.append(box(name, [(x0 + x1) / 2, -0.5, (z0 + z1) / 2], [x1 - x0, 1, z1 - z0], "time floor"))
    for i, line in enumerate(WALLS, 1):
        objects += wall(i, *line)
    for name, x, z, facing in DOORS:
        objects.append(door(name, x, z, facing))
    # A great clock face over the hall, the vault's emblem.
    objects.append(deco("Hall Clock", "Cylinder", [-3, 6.5, 6.6], [6, 0.2, 6], "time dial", rot=[90, 0, 0]))
    objects.append(deco("Hall Clock Hand", "Box", [-3, 7.3, 6.4], [0.25, 1.8, 0.1], "time trim"))
    objects.append(place("successportal", list(PORTAL)))
    objects.append(place("Diamond", [-8, 0.8, -8], name="Diamond"))   # the level's own, hidden in events
    objects.append(place("deathline", [50, -10, 35], scale=[1.2, 1, 1.2]))
    return {"objects": objects}


def proof(out):
    """Two replays by input alone and where they must end: one that takes an hourglass and the first key, swings
    the first door open and reaches the portal; one that idles in the hall's corner until the time runs out."""
    out.text("tests/replays/level-0-5.route",
             "# Don't Let the Time End played to its portal, written by tools/content/time_corridors.py: the ball\n"
             "# rolls down corridor A to the alcove past the crossing and waits there for the first hourglass (15 s,\n"
             "# in the alcove or at the start) and the first key (30 s), takes the key, looks through the first door\n"
             "# as it swings open, and rolls back past the start's hourglass place to the portal beside the start.\n"
             "scene level 0-5\n"
             "via 4 -0.5\nvia 20 -0.5\nvia 36 -0.5\ngo 42.6 0\nawait corridor goldkey(Clone) 43 0 1\nwait 1\n"
             "via 36 -0.5\ngo 36 -7\nwait 1.5\nvia 36 -0.5\nvia 20 -0.5\nvia 4 -0.5\nvia -1 0\ngo -8 3.5\n")
    common = ("expect-scene \"level 0-5\"\n"
              "expect-active \"Canvas/gameCompletePanel\"\n")
    out.text("tests/replays/level-0-5.script",
             "# Where the replay of \"level 0-5\" ends, written by tools/content/time_corridors.py: the portal was\n"
             "# reached with the first key taken and the first door swung open.\n" + common +
             "expect-setting int LevelSuccess 1\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Title\" \"Protect Time Success\"\n"
             "expect-field GameController RunOutTimeScript keyCount 1\n"
             "expect-field GameController RunOutTimeScript doorCount 1\n"
             "expect-absent \"corridor goldkey(Clone)\"\n"
             "# 51 s played on a 60 s bar: the hourglasses taken put time back.\n"
             "expect-setting int LevelTime 58\n"
             "expect-setting int LevelCoin 21\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Score\" \"Score: 2100\"\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Total\" \"Total: 2100\"\n")
    out.text("tests/replays/level-0-5-saves.cmake",
             "# What the replay of \"level 0-5\" leaves in the save files, written by tools/content/time_corridors.py:\n"
             "# its 21 coins credited to the fresh account and its score kept in the events' record.\n"
             "dump(Painfo account)\n"
             "expect(\"${account}\" 21 totalCoinCount)\n"
             "dump(Levels map)\n"
             "expect(\"${map}\" 2100 6 levels 4 completionScore)\n")
    out.text("tests/replays/level-0-5-timeout.route",
             "# Don't Let the Time End left alone, written by tools/content/time_corridors.py: the ball rolls into\n"
             "# the hall's corner and waits there, away from every hourglass, until the time bar runs out.\n"
             f"scene level 0-5\nfail\ngo -8 -8\nwait {TIME + 2}\n")
    out.text("tests/replays/level-0-5-timeout.script",
             "# Where the time-out replay of \"level 0-5\" ends, written by tools/content/time_corridors.py: the\n"
             "# time ran out, the event failed with its tip, and no door was opened.\n" + common +
             "expect-setting int LevelSuccess 0\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Title\" \"Protect Time Failed\"\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Try Again\" "
             "\"Tip: Always check your timebar and be close to the hourglasses.\\nTry Again?\"\n"
             "expect-field GameController RunOutTimeScript doorCount 0\n")


def generate(out):
    for name, doc in MATERIALS.items():
        out.json(f"content/materials/{name}.json", doc)
    prefabs(out)
    out.json("content/scenes/level 0-5.json", scene())
    proof(out)
