"""The daily bonus level, scene "level 0-x": a wide meadow at dusk under a coin shower, with the falling
coins and hourglasses it drops (templates of their own: the chapter pickups stand where they are placed).

The shower falls on x from -66 to 65 and z from -19 to 118 from a height of 14 (src/events/BonusLevelScript);
the meadow is a little larger, with a low wall round it, so nothing that lands rolls off. The ball starts
near its south edge with the portal in the middle, to end the play early; the time bar ends it otherwise.
"""
from common import box, comp, deco, model_look, obj, place, pf, ref
from level_content import game_controller

MATERIALS = {
    "bonus meadow": {"shader": "Standard", "color": [0.55, 0.5, 0.78, 1], "floats": {"_Glossiness": 0.05}},
    "bonus wall": {"shader": "Standard", "color": [0.95, 0.78, 0.35, 1], "floats": {"_Glossiness": 0.3}},
    "bonus stripe": {"shader": "Standard", "color": [0.98, 0.9, 0.6, 1], "floats": {"_Glossiness": 0.1}},
    "bonus sky": {"shader": "Skybox", "color": [0.55, 0.35, 0.62, 1], "floats": {"_Exposure": 1.0}},
}

FIELD_X, FIELD_Z = (-66, 65), (-19, 118)   # where the shower falls
MARGIN = 4                                 # meadow beyond the drop square
TIME = 60                                  # seconds on the time bar; hourglasses add 15


def falling(name, tag, trigger, looks, scale, foot):
    """A pickup that falls and lands: a body that keeps its turn, with the pickup's trigger and a small solid
    foot at `foot` (its own axes), which is under it as it is dropped. Once landed it drops its body and foot and
    lies there as a plain trigger (the shower drops thousands in a long play)."""
    return obj(name, [trigger, comp("Rigidbody", mass=0.2, drag=0.4, freezeRotation=True), comp("SettleOnLanding")],
               looks + [obj("Foot", [comp("SphereCollider", radius=0.12, center=foot)])],
               tag=tag, scale=scale)


def prefabs(out):
    for coin, mat in [("coppercoin", "pickup copper"), ("silvercoin", "pickup silver"), ("goldcoin", "pickup gold")]:
        # Dropped turned 90 degrees about x: the flat face then stands on its edge, as the chapters' coins do,
        # and its own z points down.
        out.json(f"content/prefabs/falling {coin}.json",
                 falling(coin, coin, comp("SphereCollider", isTrigger=True, radius=0.5),
                         [model_look("Face", "coin", mat, rotation=[90, 0, 0])], [0.7, 0.7, 0.7], [0, 0, 0.3]))
    out.json("content/prefabs/falling hourglass.json",
             falling("hourglass", "hourglass", comp("BoxCollider", isTrigger=True, size=[1, 1, 1]),
                     [model_look("Glass", "hourglass", "pickup painted")], [0.5, 0.8, 0.5], [0, -0.3, 0]))


def scene():
    x0, x1 = FIELD_X[0] - MARGIN, FIELD_X[1] + MARGIN
    z0, z1 = FIELD_Z[0] - MARGIN, FIELD_Z[1] + MARGIN
    cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
    shower = comp("BonusLevelScript", bronzeCoin=pf("falling coppercoin"), silverCoin=pf("falling silvercoin"),
                  goldCoin=pf("falling goldcoin"), hourGlass=pf("falling hourglass"))
    controller = game_controller(TIME, spawn=[0, 0.5, -14])
    controller["components"] = [shower]
    objects = [
        controller, place("levelCanvas", name="Canvas"),
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 4, -20], "components": [
            comp("ThirdPersonOrbitCamBasic", joystick=ref("Canvas/Camera Stick"), pivotOffset=[0, 1.4, 0],
                 camOffset=[0, 0.6, -9], angleV=-26, maxVerticalAngle=35, minVerticalAngle=-60),
            comp("Camera", fieldOfView=62, nearClipPlane=0.2, farClipPlane=500)]},
        {"name": "Sun", "position": [0, 40, 0], "rotation": [28, 220, 0],
         "components": [comp("Light", color=[1, 0.78, 0.62, 1], intensity=0.95)]},
        {"name": "Bonus Sky", "components": [comp("RenderSettings", ambientIntensity=1,
                                                  ambientColor=[0.5, 0.42, 0.56, 1], skybox="bonus sky")]},
        {"name": "Level Music", "tag": "gamemusic",
         "components": [comp("AudioSource", clip="bonusmusic", loop=True, playOnAwake=True)]},
        {"name": "Click Sound", "tag": "audioplayer", "components": [comp("AudioSource", clip="click", playOnAwake=False)]},
        box("Meadow", [cx, -0.5, cz], [w, 1, d], "bonus meadow"),
        box("Wall North", [cx, 0.5, z1 + 0.5], [w + 2, 1, 1], "bonus wall"),
        box("Wall South", [cx, 0.5, z0 - 0.5], [w + 2, 1, 1], "bonus wall"),
        box("Wall West", [x0 - 0.5, 0.5, cz], [1, 1, d], "bonus wall"),
        box("Wall East", [x1 + 0.5, 0.5, cz], [1, 1, d], "bonus wall"),
    ]
    # Painted stripes across the meadow, every 20 m: they show how far the ball has come.
    for z in range(-10, 120, 20):
        objects.append(deco(f"Stripe {z}", "Box", [cx, 0.006, z], [w, 0.01, 0.6], "bonus stripe"))
    objects.append(place("successportal", [0, 1, 50]))
    objects.append(place("Diamond", [0, 0.8, 20], name="Diamond"))
    objects.append(place("deathline", [cx, -10, cz], scale=[(w + 80) / 200, 1, (d + 80) / 200]))
    return {"objects": objects}


def proof(out):
    """The replay that plays the level to its end by input alone, and where it must end. Without a pickup
    taken the time bar runs out: the bonus fails, shows its tip and credits nothing."""
    out.text("tests/replays/level-0-x.txt",
             "# The daily bonus level played by input alone, written by tools/content/bonus_level.py: the ball rolls\n"
             "# out across the meadow under the shower and waits there until the time bar runs out.\n"
             f"seed 3\ntoday 2026-12-31\nscene level 0-x\nwait 1\nhold 3 move 0 1\nhold 2 move 1 0.2\n"
             f"wait {TIME + 2}\n")
    out.text("tests/replays/level-0-x.script",
             "# Where the replay of \"level 0-x\" ends, written by tools/content/bonus_level.py: the time ran out, the\n"
             "# bonus failed, its panel shows the tip and only the main-menu button, and nothing was credited.\n"
             "expect-scene \"level 0-x\"\n"
             "expect-setting int LevelSuccess 0\n"
             "expect-active \"Canvas/gameCompletePanel\"\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Title\" \"Bonus Failed.. \"\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Try Again\" \"Maybe Tomorrow..\"\n"
             "expect-absent \"Canvas/gameCompletePanel/Window/Coin\"\n"
             "expect-absent \"Canvas/gameCompletePanel/Window/Next Level Button\"\n"
             "expect-absent \"Canvas/gameCompletePanel/Window/Play Again Button\"\n"
             "expect-active \"Canvas/gameCompletePanel/Window/Main Menu Button\"\n")


def completed(out):
    """The replay that plays the bonus to its portal, and what it must leave: "Bonus Completed" with the diamond
    on the way, the coins and the diamond credited to the account."""
    out.text("tests/replays/level-0-x-completed.route",
             "# The daily bonus level played to its portal, written by tools/content/bonus_level.py: the ball waits\n"
             "# under the first of the shower, rolls north through the level's diamond and on into the portal in\n"
             "# the middle of the meadow.\n"
             "scene level 0-x\nwait 8\nvia 0 20\nvia 0 50\n")
    out.text("tests/replays/level-0-x-completed.script",
             "# Where the replay to the portal of \"level 0-x\" ends, written by tools/content/bonus_level.py: the bonus\n"
             "# is completed with its diamond, its panel shows the results and only the way back to the menu.\n"
             "expect-scene \"level 0-x\"\n"
             "expect-setting int LevelSuccess 1\n"
             "expect-setting int LevelDiamond 1\n"
             "expect-active \"Canvas/gameCompletePanel\"\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Title\" \"Bonus Completed\"\n"
             "expect-active \"Canvas/gameCompletePanel/Window/Main Menu Button\"\n"
             "expect-absent \"Canvas/gameCompletePanel/Window/Next Level Button\"\n"
             "expect-absent \"Canvas/gameCompletePanel/Window/Play Again Button\"\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Score\" \"Score: 1000\"\n"
             "expect-text \"Canvas/gameCompletePanel/Window/Total\" \"Total: 1590\"\n")
    out.text("tests/replays/level-0-x-completed-saves.cmake",
             "# What the replay to the portal of \"level 0-x\" leaves in the save files, written by\n"
             "# tools/content/bonus_level.py: the diamond taken on the way added to the fresh account's five; no coin\n"
             "# was caught.\n"
             "dump(Painfo account)\n"
             "expect(\"${account}\" 6 totalDiamondCount)\n"
             "expect(\"${account}\" 0 totalCoinCount)\n")


def generate(out):
    for name, doc in MATERIALS.items():
        out.json(f"content/materials/{name}.json", doc)
    prefabs(out)
    out.json("content/scenes/level 0-x.json", scene())
    proof(out)
    completed(out)
