"""The Tower Climb event, scene "level 0-4": a basalt shaft over a lake of lava, built upwards a stage every 12
seconds by its controller (src/events/TowerClimbScript) out of the templates made here: the floor pieces that
sink under the ball, the checkpoint floor that closes each stage, the wall section round it, and the coins,
hourglass and diamond it places.

The controller puts the pieces on a 6 m grid (x -6, 0, 6 and z -2, 4, 10; the middle stays open), 5 m above each
other, and each piece's coin 4 m towards -z from its place: a piece is 7 m square and reaches 5.5 m that way and
1.5 m the other, so its coin lies on it, and neighbouring pieces overlap by a metre (5 m apart in height). The
gap to the next piece is then 5 m at most, a running jump for the white ball with the tower's jump. The checkpoint is wider, in the middle
(0, 0), with a success portal on it: the way out before the lava comes. The lava starts well below the base,
climbs half a metre a second at first and 0.01 m/s faster every 2 s.
"""
from common import box, canvas, comp, deco, look, mesh, model_look, obj, pf, place, ref, text
from level_content import game_controller

MATERIALS = {
    "tower floor": {"shader": "Standard", "color": [0.55, 0.5, 0.47, 1], "detail": "stone",
                    "floats": {"_DetailScale": 0.35, "_Glossiness": 0.15}},
    "tower edge": {"shader": "Standard", "color": [0.95, 0.66, 0.2, 1], "floats": {"_Glossiness": 0.4}},
    "tower wall": {"shader": "Standard", "color": [0.2, 0.17, 0.17, 1], "detail": "stone",
                   "floats": {"_DetailScale": 0.25, "_Glossiness": 0.1}},
    "tower checkpoint": {"shader": "Standard", "color": [0.2, 0.45, 0.6, 1], "detail": "metal",
                         "floats": {"_Glossiness": 0.6, "_Metallic": 0.5}},
    "tower flag": {"shader": "Standard", "color": [0.95, 0.85, 0.3, 1], "colors": {"_EmissionColor": [0.4, 0.3, 0.05, 1]}},
    "lava": {"shader": "Standard", "color": [1, 0.35, 0.05, 1], "colors": {"_EmissionColor": [0.95, 0.3, 0.02, 1]},
             "detail": "acid", "floats": {"_DetailScale": 0.2}},
    "lava deep": {"shader": "Standard", "color": [0.5, 0.08, 0.02, 1], "colors": {"_EmissionColor": [0.45, 0.06, 0.0, 1]}},
    "tower sky": {"shader": "Skybox", "color": [0.35, 0.12, 0.1, 1], "floats": {"_Exposure": 0.8}},
}

TIME = 6000              # events count their time up from this budget
FALL_SPEED = 0.4         # m/s a piece sinks under the ball
PIECE = 7                # a piece's side; pieces stand 6 m apart, 5 m above each other
INSIDE_X, INSIDE_Z = (-10, 10), (-8, 12)   # the shaft inside its walls
STAGE = 50
PORTAL_STAGES = 12       # a portal on each of the first twelve checkpoints
LAVA_START, LAVA_SPEED = -12, 0.5
SPAWN = (0, 0.5, 4)


def prefabs(out):
    # A piece is placed turned 270 degrees about x: its own z is up and its own +y points to world -z, so the
    # slab's middle 2 m along its y is 2 m towards -z from its place, and its top is at the place's height.
    slab = dict(center=[0, 2, -0.25], size=[PIECE, PIECE, 0.5])   # its own y is world -z
    out.json("content/prefabs/towerFloor.json", obj("towerFloor", [
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("BoxCollider", **slab),
        comp("FloorDescendScript", fallspeed=FALL_SPEED, freefall=False)], [
        look("Slab", "Box", "tower floor", slab["size"], position=slab["center"]),
        look("Edge", "Box", "tower edge", [PIECE + 0.1, PIECE + 0.1, 0.12], position=[0, 2, -0.44])]))
    # The checkpoint: a wide deck in the middle, its marker zone on the same object (the floor counter reads the
    # object's name), and four corner flags that the ball's entry raises.
    flags = [obj(f"Flag {i + 1}", [], [
        look("Pole", "Cylinder", "tower edge", [0.08, 0.7, 0.08], position=[0, 0.7, 0]),
        look("Banner", "Box", "tower flag", [0.5, 0.3, 0.04], position=[0.25, 1.2, 0])],
        position=[x, 0, z]) for i, (x, z) in enumerate([(-3, -3), (3, -3), (3, 3), (-3, 3)])]
    out.json("content/prefabs/towerCheckpoint.json", obj("checkpointFloor", [
        comp("BoxCollider", center=[0, -0.25, 0], size=[7, 0.5, 7]),
        comp("BoxCollider", isTrigger=True, center=[0, 0.9, 0], size=[6, 1.8, 6])],
        flags + [look("Deck", "Box", "tower checkpoint", [7, 0.5, 7], position=[0, -0.25, 0])], tag="Respawn"))
    # A wall section: the four sides of one stage, 50 m high from its foot.
    w0, w1 = INSIDE_X
    z0, z1 = INSIDE_Z
    cz, depth, width = (z0 + z1) / 2, z1 - z0, w1 - w0
    sides = [("West", [w0 - 0.5, STAGE / 2, cz], [1, STAGE, depth + 2]),
             ("East", [w1 + 0.5, STAGE / 2, cz], [1, STAGE, depth + 2]),
             ("South", [0, STAGE / 2, z0 - 0.5], [width, STAGE, 1]),
             ("North", [0, STAGE / 2, z1 + 0.5], [width, STAGE, 1])]
    out.json("content/prefabs/towerWalls.json", obj("towerWalls", [], [
        obj(name, [comp("BoxCollider"), mesh("Box", "tower wall")], position=pos, scale=size)
        for name, pos, size in sides] + [
        deco("Band", "Box", [0, STAGE - 0.3, cz], [width + 2.4, 0.6, depth + 2.4], "tower edge")]))
    # Coins and the hourglass stand where they are placed, their triggers a little taller than the ball.
    for coin, mat in [("coppercoin", "pickup copper"), ("silvercoin", "pickup silver"), ("goldcoin", "pickup gold")]:
        out.json(f"content/prefabs/tower {coin}.json", obj(coin, [
            comp("BoxCollider", isTrigger=True, size=[1.4, 1.4, 2])],
            [model_look("Face", "coin", mat, rotation=[90, 0, 0])], tag=coin, scale=[0.7, 0.7, 0.7]))


def scene():
    climb = comp("TowerClimbScript", towerFloor=pf("towerFloor"), FloorWalls=pf("towerWalls"),
                 checkpointFloor=pf("towerCheckpoint"), lava=ref("Lava"), lava1=ref("Lava Depths"),
                 bronzeCoin=pf("tower coppercoin"), silverCoin=pf("tower silvercoin"),
                 goldCoin=pf("tower goldcoin"), hourglass=pf("hourglass"), diamond=pf("Diamond"),
                 distanceTxt=ref("Tower Canvas/Lava Distance"))
    controller = game_controller(TIME, spawn=list(SPAWN))
    controller["components"] = [climb]
    cz = (INSIDE_Z[0] + INSIDE_Z[1]) / 2
    width, depth = INSIDE_X[1] - INSIDE_X[0], INSIDE_Z[1] - INSIDE_Z[0]
    # The lava's distance on a canvas of its own under the level's, at the top right under the bars.
    gauge = canvas("Tower Canvas", [], [
        text("Lava Distance", "", pos=(-40, -240), size=(360, 60), font=36, color=[1, 0.55, 0.2, 1],
             align="MiddleRight", amin=(1, 1), amax=(1, 1), pivot=(1, 1))], order=-1)
    objects = [
        controller, place("levelCanvas", name="Canvas"), gauge,
        {"name": "Main Camera", "tag": "MainCamera", "position": [SPAWN[0], 4, SPAWN[2] - 6], "components": [
            comp("ThirdPersonOrbitCamBasic", joystick=ref("Canvas/Camera Stick"), pivotOffset=[0, 1.3, 0],
                 camOffset=[0, 0.8, -5.5], angleV=-18, maxVerticalAngle=40, minVerticalAngle=-60),
            comp("Camera", fieldOfView=66, nearClipPlane=0.1, farClipPlane=400)]},
        {"name": "Sun", "position": [0, 80, 0], "rotation": [70, 30, 0],
         "components": [comp("Light", color=[1, 0.7, 0.5, 1], intensity=0.9)]},
        {"name": "Tower Sky", "components": [comp("RenderSettings", ambientIntensity=1,
                                                  ambientColor=[0.55, 0.32, 0.25, 1], skybox="tower sky")]},
        {"name": "Level Music", "tag": "gamemusic",
         "components": [comp("AudioSource", clip="towermusic", loop=True, playOnAwake=True)]},
        {"name": "Click Sound", "tag": "audioplayer", "components": [comp("AudioSource", clip="click", playOnAwake=False)]},
        box("Tower Base", [0, -0.5, cz], [width, 1, depth], "tower floor"),
        # The lava kills at its surface (the fall line's rule) and swallows the floors; the glowing depths
        # under it rise with it and are slowed with it, and go on rising after the portal.
        {"name": "Lava", "tag": "deathline", "position": [0, LAVA_START, cz], "components": [
            comp("Rigidbody", isKinematic=True, useGravity=False),
            comp("BoxCollider", isTrigger=True, size=[width + 4, 2, depth + 4]),
            comp("SimpleObjectMovement", type=2, simpleSpeed=[0, LAVA_SPEED, 0]),
            comp("lavaScript")], "children": [
            look("Surface", "Box", "lava", [width + 4, 2, depth + 4])]},
        {"name": "Lava Depths", "position": [0, LAVA_START - 21, cz], "components": [
            comp("SimpleObjectMovement", type=2, simpleSpeed=[0, LAVA_SPEED, 0])], "children": [
            look("Glow", "Box", "lava deep", [width + 4, 40, depth + 4])]},
    ]
    for stage in range(1, PORTAL_STAGES + 1):
        objects.append(place("successportal", [0, STAGE * stage + 1.2, -2.4], name=f"Portal {stage}"))
    objects.append(place("Diamond", [0, -30, cz], name="Diamond"))   # the level's own, hidden in events
    return {"objects": objects}


def proof(out):
    """Two replays by input alone and where they must end: the first stage climbed piece by piece to its
    checkpoint and the portal on it; and the ball waiting on the base until the lava comes."""
    half = PIECE / 2
    steps = "".join(f"onto floor {k} 0 -2 {half:g}\n" for k in range(1, 10))
    out.text("tests/replays/level-0-4.route",
             "# Tower Climb played to its first portal, written by tools/content/tower_climb.py: from the base the\n"
             "# ball jumps onto each of the nine pieces of the first stage in turn, wherever the stage's turn put\n"
             "# them, then onto the checkpoint, and rolls into the portal there.\n"
             "scene level 0-4\n" + steps + "onto floor 10 0 0 3.5\nvia 0 -2.4\n")
    out.text("tests/replays/level-0-4.script",
             "# Where the replay of \"level 0-4\" ends, written by tools/content/tower_climb.py: the first portal\n"
             "# was reached from the checkpoint of floor 10, the lava stopped, and the result counts the climb.\n"
             "expect-scene \"level 0-4\"\n"
             "expect-active \"Canvas/gameCompletePanel\"\n"
             "expect-setting int LevelSuccess 1\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Title\" \"Tower Climb Success\"\n"
             "expect-text \"Canvas/Tower Text\" \"10\"\n"
             "expect-absent Lava\n"
             "expect-active \"Lava Depths\"\n"
             "# The gauge keeps the ball's last height over the lava from before the lava went.\n"
             "expect-text \"Tower Canvas/Lava Distance\" \"47.25361\"\n"
             "# Two coins and the portal's thousand; the total adds the health and the seconds climbed.\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Score\" \"Score: 1200\"\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Total\" \"Total: 1670\"\n")
    out.text("tests/replays/level-0-4-saves.cmake",
             "# What the replay of \"level 0-4\" leaves in the save files, written by tools/content/tower_climb.py: its\n"
             "# two coins credited to the fresh account and its total kept in the events' record.\n"
             "dump(Painfo account)\n"
             "expect(\"${account}\" 2 totalCoinCount)\n"
             "dump(Levels map)\n"
             "expect(\"${map}\" 1670 6 levels 3 completionScore)\n")
    out.text("tests/replays/level-0-4-lava.route",
             "# Tower Climb without a climb, written by tools/content/tower_climb.py: the ball waits on the base\n"
             "# until the lava reaches it.\n"
             "scene level 0-4\nfail\ngo 0 4\nwait 40\n")
    out.text("tests/replays/level-0-4-lava.script",
             "# Where the lava replay of \"level 0-4\" ends, written by tools/content/tower_climb.py: the lava came\n"
             "# up through the base and the event failed with its tip.\n"
             "expect-scene \"level 0-4\"\n"
             "expect-active \"Canvas/gameCompletePanel\"\n"
             "expect-setting int LevelSuccess 0\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Title\" \"Tower Climb Failed\"\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Try Again\" "
             "\"Tip: if lava comes faster, go to the next portal.\\nTry Again?\"\n"
             "expect-active Lava\n")
    out.text("tests/replays/level-0-4-lava-saves.cmake",
             "# What the lava replay of \"level 0-4\" leaves in the save files, written by tools/content/tower_climb.py:\n"
             "# a failed event credits nothing and records no score.\n"
             "dump(Painfo account)\n"
             "expect(\"${account}\" 0 totalCoinCount)\n"
             "dump(Levels map)\n"
             "expect(\"${map}\" 0 6 levels 3 completionScore)\n")


def generate(out):
    for name, doc in MATERIALS.items():
        out.json(f"content/materials/{name}.json", doc)
    prefabs(out)
    out.json("content/scenes/level 0-4.json", scene())
    proof(out)
