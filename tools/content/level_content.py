"""The level content that every level shares: the ball templates and their materials, the pickups and
hazards, the portal, checkpoint and fall line, the in-level bar and canvas, the level controller, and the test
level "level test" (every rule of the game within reach of the ball)."""
from common import (BALLS, TOP_CENTRE, TOP_LEFT, binding, box, comp, image, image_component, look, mesh, model_look, obj,
                    pf, place, rect, ref, scene_ref, text)


def particles(name, active=True, **fields):
    base = dict(playOnAwake=False, loop=False, duration=1, startLifetime=1, rateOverTime=0, burstCount=20)
    base.update(fields)
    return obj(name, [comp("ParticleSystem", **base)], active=active)


# ============================================================================================== materials =====
def materials(out):
    # Each ball kind wears a pattern of its own (content/textures, painted by tools/textures), laid over the
    # sphere's own picture coordinates so that it turns with the ball and shows its spin.
    for _, mat, col, _, _ in BALLS:
        out.json(f"content/materials/{mat}.json",
                 {"shader": "Custom/Dissolve", "color": col, "detail": "ball-" + mat.split()[1],
                  "floats": {"_cutoff": 0, "_Glossiness": 0.5}})
    out.json("content/materials/ball dead.json", {"shader": "Custom/Dissolve", "color": [1, 0.4, 0.1, 1],
                                                  "floats": {"_cutoff": 0}})
    for name, col in [("pickup fruit", [0.9, 0.2, 0.2, 1]), ("pickup coin", [1, 0.8, 0.2, 1]),
                      ("pickup diamond", [0.5, 0.9, 1, 1]), ("hazard", [0.4, 0.4, 0.45, 1]),
                      ("ground", [0.35, 0.6, 0.3, 1]), ("checkpoint", [0, 0.32, 0.45, 1]), ("enemy", [0.5, 0.8, 0.2, 1])]:
        out.json(f"content/materials/{name}.json", {"shader": "Standard", "color": col})
    # What hurts or carries the ball glows in a colour of its own (the finer look adds the glow): no path, grass
    # or pickup is neon green, hot pink-red or electric blue.
    for name, col, glow in [("laser", [1, 0.1, 0.3, 1], [0.9, 0.05, 0.25, 1]),
                            ("acid", [0.2, 1, 0.45, 0.85], [0.08, 0.45, 0.18, 1]),
                            ("portal", [0.3, 0.5, 1, 1], [0.12, 0.3, 0.85, 1]),
                            ("portal cursed", [0.5, 0, 0.4, 1], [0.45, 0, 0.35, 1])]:
        doc = {"shader": "Standard", "color": col, "colors": {"_EmissionColor": glow}}
        if name == "acid":
            doc.update(detail="acid", floats={"_DetailScale": 0.5})
        out.json(f"content/materials/{name}.json", doc)
    # Each pickup its own colour, glossy like sweets; coins shine more than fruit.
    for name, col, gloss in [("pickup copper", [0.86, 0.5, 0.28, 1], 0.8), ("pickup silver", [0.86, 0.88, 0.94, 1], 0.85),
                             ("pickup gold", [1, 0.8, 0.2, 1], 0.85), ("fruit apple", [0.86, 0.12, 0.1, 1], 0.6),
                             ("fruit banana", [1, 0.86, 0.25, 1], 0.4), ("fruit strawberry", [0.95, 0.18, 0.3, 1], 0.6),
                             ("fruit kiwi", [0.55, 0.4, 0.2, 1], 0.2), ("fruit pear", [0.72, 0.86, 0.3, 1], 0.5),
                             ("fruit leaf", [0.25, 0.65, 0.2, 1], 0.3), ("pickup wood", [0.6, 0.4, 0.22, 1], 0.2),
                             # The models that carry their own colours (fruits, the hourglass, the doors) are drawn
                             # in white.
                             ("door painted", [1, 1, 1, 1], 0.15), ("pickup painted", [1, 1, 1, 1], 0.6)]:
        out.json(f"content/materials/{name}.json", {"shader": "Standard", "color": col, "floats": {"_Glossiness": gloss}})
    # The sliding door's steel: the model carries its shades. No metal picture: a model has no picture
    # coordinates, and one laid in world space would slide over the door as it opens.
    out.json("content/materials/door metal painted.json", {"shader": "Standard", "color": [1, 1, 1, 1],
                                                           "floats": {"_Glossiness": 0.7, "_Metallic": 0.8}})


# ================================================================================================== balls =====
def ball(name, mat):
    return obj(name, [
        comp("Rigidbody", mass=1, angularDrag=0.05),
        comp("SphereCollider", radius=0.5),
        mesh("Sphere", mat),
        comp("AudioSource", clip="jump", playOnAwake=False),   # the jump
        comp("ballMovement", rushDust=ref("Rush Dust")),
        comp("CircleHealthbar", multicolor=True),
        comp("StaminabarComponent"),
        comp("SpawnEffect", spawnEffectTime=2, spawnMaterial=mat, deadMaterial="ball dead",
             fadeIn={"keys": [[0, 1, 0, 0], [1, 0, 0, 0]]}),   # "_cutoff": 1 hidden, 0 whole,
        comp("PlayerActionScript"),
    ], [
        # The order is the contract: respawn particles, dissolve particles, then the flames.
        # The appear and dissolve flashes are sparks like a pickup's burst: small, brief and additive, flying out
        # from the ball's skin, so they never hide the ball that appears or the one that goes.
        particles("Respawn Particles", shape="Sphere", shapeRadius=0.55, startSpeed=2.2, startLifetime=0.45,
                  burstCount=16, startSize=0.14, endSize=0.4, startColor=[0.6, 0.9, 1, 1], endColor=[1, 1, 1, 0],
                  additive=True),
        particles("Dissolve Particles", shape="Sphere", shapeRadius=0.5, startSpeed=1.6, startLifetime=0.6,
                  burstCount=20, startSize=0.16, endSize=0.4, startColor=[1, 0.5, 0.1, 1], endColor=[1, 1, 1, 0],
                  additive=True),
        particles("Burning", loop=True, burstCount=0, rateOverTime=40, startLifetime=0.6, startSpeed=1.2,
                  shape="Cone", shapeRadius=0.3, startColor=[1, 0.45, 0.05, 1]),
        particles("Rush Dust", loop=True, burstCount=0, rateOverTime=30, startLifetime=0.5, startSpeed=0.5,
                  simulationSpace="World", startColor=[0.8, 0.75, 0.6, 1]),
    ], tag="Player")


# ==================================================================================== pickups and hazards =====
def trigger_sphere(name, tag, mat, radius=0.5, mesh_name="Sphere", scale=None, children=None):
    extra = {"scale": scale} if scale else {}
    return obj(name, [comp("SphereCollider", isTrigger=True, radius=radius), mesh(mesh_name, mat)], children,
               tag=tag, **extra)


def trigger_box(name, tag, mat, size=(1, 1, 1), mesh_name="Box", scale=None):
    extra = {"scale": scale} if scale else {}
    return obj(name, [comp("BoxCollider", isTrigger=True, size=list(size)), mesh(mesh_name, mat)], tag=tag, **extra)


def fruit_pickup(fruit, looks):
    return obj(fruit, [comp("SphereCollider", isTrigger=True, radius=0.5)], looks, tag=fruit, scale=[0.6, 0.6, 0.6])


def pickups_and_hazards(out):
    def prefab(name, doc):
        out.json(f"content/prefabs/{name}.json", doc)

    # Each fruit is one model of its own colours (tools/meshes/pickups.py), stalk and leaf included.
    for fruit in ["apple", "banana", "strawberry", "kiwi", "pear"]:
        prefab(fruit, fruit_pickup(fruit, [model_look(fruit.capitalize(), fruit, "pickup painted")]))
    # Coins stand on their edge, facing the ball as it comes: the model's face looks along z.
    for coin, mat in [("coppercoin", "pickup copper"), ("silvercoin", "pickup silver"), ("goldcoin", "pickup gold")]:
        prefab(coin, obj(coin, [comp("SphereCollider", isTrigger=True, radius=0.5)],
                         [model_look("Face", "coin", mat)], tag=coin, scale=[0.7, 0.7, 0.7]))
    # The hourglass: glass bulbs between wooden caps; the trigger is the whole of it.
    prefab("hourglass", obj("hourglass", [comp("BoxCollider", isTrigger=True, size=[1, 1, 1])],
                            [model_look("Glass", "hourglass", "pickup painted")], tag="hourglass", scale=[0.5, 0.8, 0.5]))
    # The diamond's trigger sits under the object that shows or hides it; taking it removes the whole.
    prefab("Diamond", {"name": "Diamond", "children": [
        obj("diamond", [comp("SphereCollider", isTrigger=True, radius=0.5),
                        comp("MeshRenderer", model="meshes/diamond.glb", material="pickup diamond")],
            tag="diamond", scale=[0.6, 0.6, 0.6])]})
    # A key's trigger is a slim box; its picture, a child, undoes the box's squeeze to stand 0.6 tall.
    for key, mat in [("silverkey", "pickup silver"), ("goldkey", "pickup gold")]:
        prefab(key, obj(key, [comp("BoxCollider", isTrigger=True, size=[1, 1, 1])],
                        [model_look("Key", "key", mat, scale=[2.3333, 1.1667, 7])], tag=key, scale=[0.3, 0.6, 0.1]))
    prefab("spike", trigger_box("spike", "enemy", "hazard", mesh_name="Cone", scale=[1, 0.6, 1]))
    prefab("laserbar", trigger_box("laserbar", "laserbar", "laser", scale=[4, 0.1, 0.1]))
    prefab("acid", trigger_box("acid", "acid", "acid", scale=[3, 0.2, 3]))
    # The portals are ring models (tools/meshes/props.py) in their glowing materials; the particles of the
    # success portal stay its first child, the one its opening shows.
    prefab("cursedportal", obj("cursedportal", [comp("SphereCollider", isTrigger=True, radius=0.8),
                                                comp("MeshRenderer", model="meshes/cursed-portal.glb", material="portal cursed")],
                               tag="cursedportal"))
    prefab("successportal", obj("successportal", [comp("SphereCollider", isTrigger=True, radius=0.8),
                                                  comp("MeshRenderer", model="meshes/portal.glb", material="portal")], [
           particles("Arrival", active=False, playOnAwake=True, shape="Sphere", startSpeed=2,
                               startColor=[0.5, 0.8, 1, 1], startSize=0.3, endSize=0.2, endColor=[1, 1, 1, 0],
                               additive=True)], tag="successportal"))
    # A checkpoint stands at the height of a resting ball's centre: a resurrection puts the ball exactly there.
    prefab("checkpoint", obj("checkpoint", [comp("BoxCollider", isTrigger=True, size=[1.5, 1, 1.5])], [
        particles("Checkpoint Sparks", shape="Cone", startSpeed=3, startColor=[0.2, 0.75, 1, 1], startSize=0.25,
                  endSize=0.3, endColor=[1, 1, 1, 0], additive=True),
        model_look("Plate", "checkpoint-plate", "checkpoint", position=[0, -0.47, 0])],
        tag="checkpoint"))
    prefab("deathline", obj("deathline", [comp("BoxCollider", isTrigger=True, size=[200, 1, 200])], tag="deathline"))
    # A pad whose first entry flattens its parent's first child (the floor plate) into a wide landing.
    prefab("respawnPad", {"name": "Respawn Pad", "children": [
        obj("Landing", [mesh("Box", "checkpoint")]),
        obj("Respawn Zone", [comp("BoxCollider", isTrigger=True, size=[1, 1, 1])], tag="Respawn")]})
    # An enemy whose body hurts on contact: the collider that counts is the child named "Body".
    prefab("slime", obj("slime", [comp("Rigidbody", isKinematic=True, useGravity=False)],
                        [obj("Body", [comp("SphereCollider", radius=0.6),
                                      comp("MeshRenderer", model="meshes/globe.glb", material="enemy")])], tag="enemy"))
    # The turtles, the drone's shot and the generator come with the other moving things (level_objects.py).
    # Flames burn yellow-orange and die out red; glows add light (additive) and shrink or fade over their life.
    prefab("Flames", obj("Flames", [comp("ParticleSystem", playOnAwake=True, loop=True, rateOverTime=30,
                                         startLifetime=1, startSpeed=3, shape="Cone", shapeAngle=10, shapeRadius=0.2,
                                         collisionEnabled=True, startColor=[1, 0.45, 0.05, 1], startSize=0.7,
                                         endSize=0.35, endColor=[1, 0.45, 0.4, 0], additive=True)]))
    # Doors stand on their hinge (the hinged one) or in the middle of their doorway (the sliding one); the
    # openers turn the first a quarter round and slide the second 2.7 units aside.
    # The leaf is the collider; the door's look is a model of planks and straps, or of a steel frame and panel
    # (tools/meshes/props.py), in the door's own frame.
    prefab("door", {"name": "door", "children": [
        obj("Leaf", [comp("BoxCollider", size=[1, 1, 1])], position=[0.75, 1.25, 0], scale=[1.5, 2.5, 0.15]),
        model_look("Look", "door", "door painted")]})
    prefab("slidedoor", {"name": "slidedoor", "children": [
        obj("Leaf", [comp("BoxCollider", size=[1, 1, 1])], position=[0, 1.5, 0], scale=[2.7, 3, 0.25]),
        model_look("Look", "slidedoor", "door metal painted")]})
    for star, col in [("whitestar", [1, 1, 1, 1]), ("yellowstar", [1, 0.9, 0.2, 1]), ("purplestar", [0.7, 0.3, 1, 1]),
                      ("redstar", [1, 0.15, 0.1, 1])]:
        # A pickup's burst: a dozen small sparks, gone in under half a second, too small and brief to hide the ball.
        prefab(star, obj(star, [comp("ParticleSystem", playOnAwake=True, loop=False, duration=0.5, startLifetime=0.4,
                                     startSpeed=2.5, burstCount=12, rateOverTime=0, shape="Sphere", shapeRadius=0.2,
                                     startColor=col, startSize=0.16, endSize=0.3, endColor=[1, 1, 1, 0],
                                     additive=True)]))
    prefab("firework", obj("firework", [comp("ParticleSystem", playOnAwake=False, loop=False, duration=1,
                                             startLifetime=1.2, startSpeed=4, burstCount=40, rateOverTime=0,
                                             shape="Sphere", startColor=[1, 0.8, 0.3, 1], startSize=0.35,
                                             endSize=0.2, endColor=[1, 0.5, 0.3, 0], additive=True)]))


# ======================================================================================== the in-level bar =====
# The bag's items: the level controller's field stem, the button's name, its picture.
ITEMS = [("smallTime", "Small Hourglass", "item-psh"), ("bigTime", "Big Hourglass", "item-pbh"),
         ("newTime", "New Hourglass", "item-pnh"), ("smallFruit", "Small Heal Fruit", "item-shf"),
         ("bigFruit", "Big Heal Fruit", "item-bhf"), ("freshFruit", "Fresh Heal Fruit", "item-fhf"),
         ("coinAttractorFruit", "Coin Attractor Fruit", "item-caf")]


def bar_button(name, sprite, pos, size, role=None, caption=None, children=()):
    """A picture button of the bar; the picture says what it does, a caption (when there is one) sits small
    under it."""
    comps = [rect(pos=pos, size=size, **TOP_LEFT), image_component(sprite=sprite), comp("Button")]
    if role:
        comps.append(binding(role))
    label = (text("Label", caption, pos=(0, -80), size=(size[0] + 20, 30), font=20) if caption
             else text("Label", "", size=size, font=30))
    return obj(name, comps, [label] + list(children))


def level_bar():
    buttons = [bar_button("Menu Button", "icon-home", [20, -20], [120, 120]),
               bar_button("Restart Button", "icon-restart", [150, -20], [120, 120]),
               bar_button("Pause Button", "icon-pause", [280, -20], [120, 120], role="back"),
               bar_button("Inventory Button", "icon-inventory", [410, -20], [120, 120])]
    items = [bar_button(label, sprite, [25 + i * 152, -14], [124, 124], caption=label, children=[
                 text("Count", "0", pos=(-2, 2), size=(60, 40), font=30, amin=(1, 0), amax=(1, 0), pivot=(1, 0),
                      align="LowerRight", color=[1, 0.85, 0.3, 1])])
             for i, (_, label, sprite) in enumerate(ITEMS)]
    panel = obj("Inventory Panel", [rect(pos=(20, -160), size=(1090, 190), **TOP_LEFT),
                                    image_component(sprite="panel")], items)
    return obj("levelBar", [rect(amin=(0, 0), amax=(1, 1), size=(0, 0))], buttons + [panel])


# ===================================================================================== the in-level canvas =====
def level_canvas():
    hud = dict(raycast=False, **TOP_CENTRE)
    return obj("levelCanvas", [comp("Canvas"), comp("AlertDailogScript", dialogContainer=pf("alertDialog"))], [
        # The pause panel lies under the bar, so the pause button above it can resume (menu_content.py).
        place("pauseMenu", set={"": {"GameLevelMenu": {"menuBtn": ref("levelBar/Menu Button"),
              "restartBtn": ref("levelBar/Restart Button"), "pauseBtn": ref("levelBar/Pause Button")}}}),
        # The pause control reads its state from the pause button's picture.
        place("levelBar", set={"Pause Button": {"Image": {"sprite": "icon-pause"}}, "Pause Button/Label": {"Text": {"text": ""}}}),
        # The bars, sticks and buttons are the ball's own widget templates (ball_widgets.py); the stamina ring
        # lies behind the health ring.
        place("staminaBar", name="Stamina Bar"),
        place("healthBar", name="Health"),
        place("timeBar", name="Time Bar"),
        place("movementJoystick", name="Movement Stick"),
        place("cameraJoystick", name="Camera Stick"),
        place("jumpButton", name="Jump Button"),
        place("rushButton", name="Rush Button"),
        # The score and coin counters on a plate, each after its picture.
        image("Counter Plate", pos=(0, -12), size=(380, 150), sprite="panel", color=[1, 1, 1, 0.92], **hud),
        image("Score Icon", pos=(-130, -24), size=(52, 52), sprite="star-lit", **hud),
        image("Coin Icon", pos=(-130, -92), size=(52, 52), sprite="coin", **hud),
        text("Score Text", "0", pos=(20, -20), size=(260, 60), **TOP_CENTRE),
        text("Coin Text", "0", pos=(20, -90), size=(260, 60), color=[1, 0.88, 0.4, 1], **TOP_CENTRE),
        text("Tower Text", "", pos=(0, -160), size=(400, 60), **TOP_CENTRE),
        image("Diamond Indicator", pos=(240, -40), size=(80, 80), sprite="diamond", active=False, **hud),
        # The keys, named once: over the first level played (menu_content.py).
        place("controlsHelp", name="Controls Help"),
        text("Notice", "", pos=(0, 200), size=(1200, 100), font=64, outline=3),   # reads on any ground
        # The result panel, inactive until the play ends; last, so only dialogs open on top of it.
        place("levelCompletedPanel", name="gameCompletePanel", active=False),
    ])


# ===================================================================================== the level controller =====
# The controller is one template placed in every level as "GameController"; its references into the level
# (the in-level canvas placed as "Canvas", the "Diamond", the "Main Camera") are set at each placement.
BAR = "Canvas/levelBar"
PANEL = BAR + "/Inventory Panel"


def level_controller_template():
    play = dict(
        gameBalls={field: pf(name) for name, _, _, _, field in BALLS},
        bagBtn=scene_ref(BAR + "/Inventory Button"), TimerObject=scene_ref("Canvas/Time Bar"), spawnLoc=[0, 0.5, 0],
        movementStick=scene_ref("Canvas/Movement Stick"), cameraStick=scene_ref("Canvas/Camera Stick"),
        jumpBtn=scene_ref("Canvas/Jump Button"), rushBtn=scene_ref("Canvas/Rush Button"),
        healthbar=scene_ref("Canvas/Health/Health"), damagebar=scene_ref("Canvas/Health/Damage"),
        blockbar=scene_ref("Canvas/Health/Block"), staminabar=scene_ref("Canvas/Stamina Bar/Stamina"),
        diamondImg=scene_ref("Canvas/Diamond Indicator"), scoreTxt=scene_ref("Canvas/Score Text"),
        coinTxt=scene_ref("Canvas/Coin Text"), towerTxt=scene_ref("Canvas/Tower Text"),
        bagContainer=scene_ref(PANEL), diamond=scene_ref("Diamond"), cam=scene_ref("Main Camera"),
        whitestar=pf("whitestar"), yellowstar=pf("yellowstar"), purplestar=pf("purplestar"), redstar=pf("redstar"))
    for field, label, _ in ITEMS:
        play[field + "Btn"] = scene_ref(PANEL + "/" + label)
        play[field + "CountText"] = scene_ref(PANEL + "/" + label + "/Count")
    return obj("levelController", [
        comp("AudioSource", playOnAwake=False),
        comp("PlayLogicScript", **play),
        comp("GameTouchController", gameCompletePanel=scene_ref("Canvas/gameCompletePanel"),
             eatFruitClip="fruit", arrowHitClip="arrow", spikeHitClip="spike", coinPickupClip="coin",
             diamondPickupClip="diamond", hourGlassClip="hourglass", levelFailedClip="faillevel",
             levelSuccessClip="successlevel", checkPointClip="checkpoint", ammoTouchClip="ammotouch"),
        comp("GameController", menuBtn=scene_ref(BAR + "/Menu Button"), restartBtn=scene_ref(BAR + "/Restart Button"),
             pauseBtn=scene_ref(BAR + "/Pause Button"), InventoryBtn=scene_ref(BAR + "/Inventory Button"),
             InventoryContainer=scene_ref(PANEL), gameTouchController=ref("")),
        comp("TimeCounterComponent", timeBar=scene_ref("Canvas/Time Bar/Time"), timeCounter=60, deathSoundObj=ref("")),
        comp("FadingTextScript", fadedText=scene_ref("Canvas/Notice")),
    ], tag="GameController")


def game_controller(time_counter=None, spawn=None, doors=None):
    """The level's controller: the template with the level's Time Attack seconds and spawn when they differ from
    its own (60, the origin); `doors` maps a key's number to the door it opens (none: no door openers)."""
    own = {}
    if time_counter is not None:
        own["TimeCounterComponent"] = {"timeCounter": time_counter}
    if spawn is not None:
        own["PlayLogicScript"] = {"spawnLoc": spawn}
    extra = {"set": {"": own}} if own else {}
    if doors:
        extra["components"] = [comp("DoorKeyScript", **{f"door{i}": ref(d) for i, d in doors.items()}),
                               comp("SlideDoorOpen", **{f"door{i}": ref(d) for i, d in doors.items()})]
    return place("levelController", name="GameController", **extra)


# ========================================================================================== the test level =====
def test_level():
    # The main lane along +z from the spawn to the portal carries the coins, a hurdle to jump and a checkpoint;
    # every other rule sits on the side lanes, within reach of the ball.
    objs = [game_controller(doors={1: "Door 1", 2: "Door 2"}), place("levelCanvas", name="Canvas"),
            obj("Main Camera", [comp("ThirdPersonOrbitCamBasic", joystick=ref("Canvas/Camera Stick"))],
                tag="MainCamera", position=[0, 2.2, -3]),
            obj("Level Music", [comp("AudioSource", clip="gamemusic", loop=True, playOnAwake=True)], tag="gamemusic"),
            obj("Click Sound", [comp("AudioSource", clip="click", playOnAwake=False)], tag="audioplayer"),
            box("Ground", [0, -0.5, 20], [40, 1, 60], "ground"),
            box("Hurdle", [0, 0.15, 10], [6, 0.3, 0.4], "hazard"),
            place("coppercoin", [0, 0.6, 4]), place("silvercoin", [0, 0.6, 6]), place("goldcoin", [0, 0.6, 8]),
            place("checkpoint", [0, 0.5, 14]),
            place("apple", [0, 0.6, 17]),
            place("successportal", [0, 1, 24]),
            # side lane, left: pickups
            place("banana", [-6, 0.6, 2]), place("strawberry", [-6, 0.6, 4]), place("kiwi", [-6, 0.6, 6]),
            place("pear", [-6, 0.6, 8]), place("hourglass", [-6, 0.6, 10]), place("Diamond", [-6, 0.8, 12]),
            place("silverkey", [-6, 0.6, 14], name="key 1"), place("goldkey", [-6, 0.6, 16], name="key 2"),
            place("respawnPad", [-6, 0.05, 18]),
            # side lane, right: hazards
            place("spike", [6, 0.3, 2]), place("laserbar", [6, 0.5, 4]), place("acid", [6, 0.1, 6]),
            place("cursedportal", [6, 1, 8]), place("laserammo", [6, 0.6, 10]), place("slime", [6, 0.6, 12]),
            place("turtle", [6, 0.3, 14]), place("generator", [6, 0.5, 16]),
            place("Flames", [6, 0.2, 18], rotation=[-90, 0, 0]),
            place("checkpoint", [6, 0.5, 20], name="checkpoint 2"),
            box("Door 1", [-10, 1, 14], [0.2, 2, 2], "hazard"), box("Door 2", [-10, 1, 16], [0.2, 2, 2], "hazard"),
            place("deathline", [0, -10, 20])]
    # A fork of three pads on the far left lane; each pad's guard waits inactive until its path is chosen.
    for i in (1, 2, 3):
        objs.append(place("slime", [-14 + (i - 2) * 3, 0.6, 12], name=f"Guard {i}", active=False))
    for i in (1, 2, 3):
        pad = box(f"Path {i}", [-14 + (i - 2) * 3, 0.05, 8], [2, 0.1, 2], "checkpoint")
        pad["components"].append(comp("ChoosePathScript", path1=ref("Path 1"), path2=ref("Path 2"), path3=ref("Path 3"),
                                      monster1=ref("Guard 1"), monster2=ref("Guard 2"), monster3=ref("Guard 3"),
                                      firework=pf("firework")))
        objs.append(pad)
    return {"objects": objs}


def generate(out):
    materials(out)
    for name, mat, _, _, _ in BALLS:
        out.json(f"content/prefabs/{name}.json", ball(name, mat))
    pickups_and_hazards(out)
    out.json("content/prefabs/levelBar.json", level_bar())
    out.json("content/prefabs/levelCanvas.json", level_canvas())
    out.json("content/prefabs/levelController.json", level_controller_template())
    out.json("content/scenes/level test.json", test_level())
