#!/usr/bin/env python3
# Writes the level content that is generated rather than hand-made: the ball templates and their materials,
# the pickups and hazards, the portal, checkpoint and fall line, the in-level bar and canvas, and the test
# level "level test". Run from anywhere: python3 tools/level_content.py
import json, os
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content')
os.makedirs(root + '/prefabs', exist_ok=True)
os.makedirs(root + '/materials', exist_ok=True)

def write(rel, doc):
    with open(os.path.join(root, rel), 'w') as f:
        json.dump(doc, f, indent=1)
        f.write('\n')

def comp(t, **fields):
    c = {"type": t}
    if fields: c["fields"] = fields
    return c

def particles(name, active=True, **fields):
    base = dict(playOnAwake=False, loop=False, duration=1, startLifetime=1, rateOverTime=0, burstCount=20)
    base.update(fields)
    o = {"name": name, "components": [comp("ParticleSystem", **base)]}
    if not active: o["active"] = False
    return o

# ----------------------------------------------------------------------------- materials
BALLS = [
    ("Simple White Ball", "ball white", [1, 1, 1, 1]),
    ("Red Metallic Ball", "ball red metallic", [0.8, 0.1, 0.1, 1]),
    ("Blue Matte Ball", "ball blue matte", [0.15, 0.3, 0.85, 1]),
    ("Golf Ball", "ball golf", [0.97, 0.97, 0.95, 1]),
    ("Shiny Ball", "ball shiny", [0.95, 0.85, 0.3, 1]),
    ("Wooden Ball", "ball wooden", [0.55, 0.35, 0.15, 1]),
    ("Brick Ball", "ball brick", [0.65, 0.25, 0.15, 1]),
]
for _, mat, col in BALLS:
    write(f"materials/{mat}.json", {"shader": "Custom/Dissolve", "color": col, "floats": {"_cutoff": 0, "_Glossiness": 0.5}})
write("materials/ball dead.json", {"shader": "Custom/Dissolve", "color": [1, 0.4, 0.1, 1], "floats": {"_cutoff": 0}})
for name, col in [("pickup fruit", [0.9, 0.2, 0.2, 1]), ("pickup coin", [1, 0.8, 0.2, 1]), ("pickup diamond", [0.5, 0.9, 1, 1]),
                  ("hazard", [0.4, 0.4, 0.45, 1]), ("laser", [1, 0, 0, 1]), ("acid", [0.78, 1, 0.1, 0.85]),
                  ("portal", [0.3, 0.5, 1, 1]), ("portal cursed", [0.5, 0, 0.4, 1]), ("ground", [0.35, 0.6, 0.3, 1]),
                  ("checkpoint", [0, 0.32, 0.45, 1]), ("enemy", [0.5, 0.8, 0.2, 1])]:
    write(f"materials/{name}.json", {"shader": "Standard", "color": col})
# Each pickup its own colour, glossy like sweets; coins shine more than fruit.
for name, col, gloss in [("pickup copper", [0.86, 0.5, 0.28, 1], 0.8), ("pickup silver", [0.86, 0.88, 0.94, 1], 0.85),
                         ("pickup gold", [1, 0.8, 0.2, 1], 0.85), ("fruit apple", [0.86, 0.12, 0.1, 1], 0.6),
                         ("fruit banana", [1, 0.86, 0.25, 1], 0.4), ("fruit strawberry", [0.95, 0.18, 0.3, 1], 0.6),
                         ("fruit kiwi", [0.55, 0.4, 0.2, 1], 0.2), ("fruit pear", [0.72, 0.86, 0.3, 1], 0.5),
                         ("fruit leaf", [0.25, 0.65, 0.2, 1], 0.3), ("pickup wood", [0.6, 0.4, 0.22, 1], 0.2)]:
    write(f"materials/{name}.json", {"shader": "Standard", "color": col, "floats": {"_Glossiness": gloss}})

# ----------------------------------------------------------------------------- balls
def ball(name, mat):
    return {
        "name": name, "tag": "Player",
        "components": [
            comp("Rigidbody", mass=1, angularDrag=0.05),
            comp("SphereCollider", radius=0.5),
            {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": mat}},
            comp("AudioSource", clip="jump", playOnAwake=False),   # the jump
            comp("ballMovement", rushDust={"ref": "Rush Dust"}),
            comp("CircleHealthbar", multicolor=True),
            comp("StaminabarComponent"),
            comp("SpawnEffect", spawnEffectTime=2, spawnMaterial=mat, deadMaterial="ball dead",
                 fadeIn={"keys": [[0, 1, 0, 0], [1, 0, 0, 0]]}),   # "_cutoff": 1 hidden, 0 whole,
            comp("PlayerActionScript"),
        ],
        "children": [
            # The order is the contract: respawn particles, dissolve particles, then the flames.
            particles("Respawn Particles", shape="Sphere", shapeRadius=0.6, startSpeed=1.5, startColor=[0.6, 0.9, 1, 1]),
            particles("Dissolve Particles", shape="Sphere", shapeRadius=0.5, startSpeed=1, startColor=[1, 0.5, 0.1, 1]),
            particles("Burning", loop=True, burstCount=0, rateOverTime=40, startLifetime=0.6, startSpeed=1.2,
                      shape="Cone", shapeRadius=0.3, startColor=[1, 0.45, 0.05, 1]),
            particles("Rush Dust", loop=True, burstCount=0, rateOverTime=30, startLifetime=0.5, startSpeed=0.5,
                      simulationSpace="World", startColor=[0.8, 0.75, 0.6, 1]),
        ],
    }
for name, mat, _ in BALLS:
    write(f"prefabs/{name}.json", ball(name, mat))

# ----------------------------------------------------------------------------- pickups and hazards
def trigger_sphere(name, tag, mat, radius=0.5, mesh="Sphere", scale=None, children=None):
    o = {"name": name, "tag": tag, "components": [comp("SphereCollider", isTrigger=True, radius=radius),
                                                   {"type": "MeshRenderer", "fields": {"mesh": mesh, "material": mat}}]}
    if scale: o["scale"] = scale
    if children: o["children"] = children
    return o

def trigger_box(name, tag, mat, size=[1, 1, 1], mesh="Box", scale=None, children=None):
    o = {"name": name, "tag": tag, "components": [comp("BoxCollider", isTrigger=True, size=size),
                                                   {"type": "MeshRenderer", "fields": {"mesh": mesh, "material": mat}}]}
    if scale: o["scale"] = scale
    if children: o["children"] = children
    return o

def look(name, mesh, mat, scale, rotation=None, position=None):
    """A pickup's picture as a child, so its shape does not change the size of the trigger that takes it."""
    o = {"name": name, "scale": scale, "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "material": mat}}]}
    if rotation: o["rotation"] = rotation
    if position: o["position"] = position
    return o

def fruit_pickup(fruit, looks):
    o = {"name": fruit, "tag": fruit, "scale": [0.6, 0.6, 0.6], "components": [comp("SphereCollider", isTrigger=True, radius=0.5)],
         "children": looks}
    return o

LEAF = look("Leaf", "Sphere", "fruit leaf", [0.35, 0.12, 0.2], rotation=[0, 0, 25], position=[0.15, 0.52, 0])
write("prefabs/apple.json", fruit_pickup("apple", [look("Apple", "Sphere", "fruit apple", [1, 0.92, 1]), LEAF]))
write("prefabs/banana.json", fruit_pickup("banana", [look("Banana", "Capsule", "fruit banana", [0.42, 0.55, 0.42], rotation=[0, 0, 65])]))
write("prefabs/strawberry.json", fruit_pickup("strawberry", [look("Strawberry", "Cone", "fruit strawberry", [0.9, 1.1, 0.9], rotation=[180, 0, 0]),
      look("Leaf", "Cylinder", "fruit leaf", [0.8, 0.04, 0.8], position=[0, 0.56, 0])]))
write("prefabs/kiwi.json", fruit_pickup("kiwi", [look("Kiwi", "Sphere", "fruit kiwi", [1, 0.8, 0.8])]))
write("prefabs/pear.json", fruit_pickup("pear", [look("Pear", "Sphere", "fruit pear", [0.9, 0.9, 0.9], position=[0, -0.12, 0]),
      look("Neck", "Sphere", "fruit pear", [0.55, 0.7, 0.55], position=[0, 0.3, 0]), LEAF]))
# Coins stand on their edge, facing the ball as it comes.
for coin, mat in [("coppercoin", "pickup copper"), ("silvercoin", "pickup silver"), ("goldcoin", "pickup gold")]:
    write(f"prefabs/{coin}.json", {"name": coin, "tag": coin, "scale": [0.7, 0.7, 0.7],
          "components": [comp("SphereCollider", isTrigger=True, radius=0.5)],
          "children": [look("Face", "Cylinder", mat, [1, 0.06, 1], rotation=[90, 0, 0])]})
# The hourglass: two glass cones point to point between wooden caps; the trigger is the whole of it.
write("prefabs/hourglass.json", {"name": "hourglass", "tag": "hourglass", "scale": [0.5, 0.8, 0.5],
      "components": [comp("BoxCollider", isTrigger=True, size=[1, 1, 1])],
      "children": [look("Upper Glass", "Cone", "pickup diamond", [0.9, 0.45, 0.9], rotation=[180, 0, 0], position=[0, 0.22, 0]),
                   look("Lower Glass", "Cone", "pickup diamond", [0.9, 0.45, 0.9], position=[0, -0.22, 0]),
                   look("Top Cap", "Cylinder", "pickup wood", [1.1, 0.04, 1.1], position=[0, 0.47, 0]),
                   look("Bottom Cap", "Cylinder", "pickup wood", [1.1, 0.04, 1.1], position=[0, -0.47, 0])]})
# The diamond's trigger sits under the object that shows or hides it; taking it removes the whole.
write("prefabs/Diamond.json", {"name": "Diamond", "children": [
    trigger_sphere("diamond", "diamond", "pickup diamond", mesh="Cone", scale=[0.6, 0.6, 0.6])]})
for key in ["silverkey", "goldkey"]:
    write(f"prefabs/{key}.json", trigger_box(key, key, "pickup coin", scale=[0.3, 0.6, 0.1]))
write("prefabs/spike.json", trigger_box("spike", "enemy", "hazard", mesh="Cone", scale=[1, 0.6, 1]))
write("prefabs/laserbar.json", trigger_box("laserbar", "laserbar", "laser", scale=[4, 0.1, 0.1]))
write("prefabs/laserammo.json", trigger_sphere("laserammo", "laserammo", "laser", scale=[0.2, 0.2, 0.2]))
write("prefabs/acid.json", trigger_box("acid", "acid", "acid", scale=[3, 0.2, 3]))
write("prefabs/cursedportal.json", trigger_sphere("cursedportal", "cursedportal", "portal cursed", mesh="Torus", radius=0.8))
write("prefabs/successportal.json", trigger_sphere("successportal", "successportal", "portal", mesh="Torus", radius=0.8,
      children=[particles("Arrival", active=False, playOnAwake=True, shape="Sphere", startSpeed=2, startColor=[0.5, 0.8, 1, 1])]))
# A checkpoint stands at the height of a resting ball's centre: a resurrection puts the ball exactly there.
write("prefabs/checkpoint.json", {"name": "checkpoint", "tag": "checkpoint",
      "components": [comp("BoxCollider", isTrigger=True, size=[1.5, 1, 1.5])],
      "children": [particles("Checkpoint Sparks", shape="Cone", startSpeed=3, startColor=[0, 0.32, 0.45, 1]),
                   {"name": "Plate", "position": [0, -0.47, 0], "scale": [1.5, 0.05, 1.5],
                    "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "material": "checkpoint"}}]}]})
write("prefabs/deathline.json", {"name": "deathline", "tag": "deathline",
      "components": [comp("BoxCollider", isTrigger=True, size=[200, 1, 200])]})
# A pad whose first entry flattens its parent's first child (the floor plate) into a wide landing.
write("prefabs/respawnPad.json", {"name": "Respawn Pad", "children": [
    {"name": "Landing", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "material": "checkpoint"}}]},
    {"name": "Respawn Zone", "tag": "Respawn", "components": [comp("BoxCollider", isTrigger=True, size=[1, 1, 1])]}]})
# An enemy whose body hurts on contact: the collider that counts is the child named "Body".
write("prefabs/slime.json", {"name": "slime", "tag": "enemy",
      "components": [comp("Rigidbody", isKinematic=True, useGravity=False)],
      "children": [{"name": "Body", "components": [comp("SphereCollider", radius=0.6),
                    {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": "enemy"}}]}]})
# The spiked turtle: a domed shell with spikes, head and feet; the box collider is what the ball bumps into.
write("materials/turtle shell.json", {"shader": "Standard", "color": [0.33, 0.42, 0.18, 1], "floats": {"_Glossiness": 0.5}})
write("materials/turtle skin.json", {"shader": "Standard", "color": [0.6, 0.75, 0.35, 1], "floats": {"_Glossiness": 0.2}})
turtle_looks = [look("Shell", "Sphere", "turtle shell", [1.2, 0.7, 1.6], position=[0, 0.05, 0]),
                look("Head", "Sphere", "turtle skin", [0.45, 0.4, 0.5], position=[0, 0.05, 0.95])]
turtle_looks += [look(f"Foot {i}", "Sphere", "turtle skin", [0.35, 0.22, 0.35], position=[x, -0.22, z])
                 for i, (x, z) in enumerate([(-0.5, 0.55), (0.5, 0.55), (-0.5, -0.55), (0.5, -0.55)])]
turtle_looks += [look(f"Spike {i}", "Cone", "hazard", [0.22, 0.3, 0.22], position=[x, 0.42 - abs(z) * 0.15, z])
                 for i, (x, z) in enumerate([(0, 0), (-0.3, 0.35), (0.3, 0.35), (-0.3, -0.35), (0.3, -0.35)])]
write("prefabs/turtle.json", {"name": "turtle", "tag": "turtle",
      "components": [comp("Rigidbody", isKinematic=True, useGravity=False), comp("BoxCollider", size=[1.2, 0.6, 1.6])],
      "children": turtle_looks})
write("prefabs/generator.json", {"name": "generator", "tag": "generator",
      "components": [comp("BoxCollider", size=[1, 1, 1]), {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "material": "hazard"}}]})
write("prefabs/Flames.json", {"name": "Flames", "components": [comp("ParticleSystem", playOnAwake=True, loop=True, rateOverTime=30,
      startLifetime=1, startSpeed=3, shape="Cone", shapeAngle=10, shapeRadius=0.2, collisionEnabled=True, startColor=[1, 0.45, 0.05, 1])]})
for star, col in [("whitestar", [1, 1, 1, 1]), ("yellowstar", [1, 0.9, 0.2, 1]), ("purplestar", [0.7, 0.3, 1, 1]), ("redstar", [1, 0.15, 0.1, 1])]:
    write(f"prefabs/{star}.json", {"name": star, "components": [comp("ParticleSystem", playOnAwake=True, loop=False, duration=0.5,
          startLifetime=0.8, startSpeed=3, burstCount=12, rateOverTime=0, shape="Sphere", shapeRadius=0.2, startColor=col)]})
write("prefabs/firework.json", {"name": "firework", "components": [comp("ParticleSystem", playOnAwake=False, loop=False, duration=1,
      startLifetime=1.2, startSpeed=4, burstCount=40, rateOverTime=0, shape="Sphere", startColor=[1, 0.8, 0.3, 1])]})
print("ok")

# ----------------------------------------------------------------------------- the in-level bar
def rect(amin, amax, pivot, pos, size):
    return comp("RectTransform", anchorMin=amin, anchorMax=amax, pivot=pivot, anchoredPosition=pos, sizeDelta=size)

def text_widget(name, text, pos, size, font=36, amin=[0.5, 0.5], amax=[0.5, 0.5], pivot=[0.5, 0.5], align="MiddleCenter", color=[1, 1, 1, 1]):
    return {"name": name, "components": [rect(amin, amax, pivot, pos, size),
            comp("Text", text=text, fontSize=font, alignment=align, color=color, raycastTarget=False)]}

def button(name, label, pos, size, amin, amax, pivot, color=[1, 1, 1, 1], children=None, sprite=None, caption=None, binding=None):
    # The picture says what the button does; a caption, when there is one, sits small under it.
    kids = [text_widget("Label", label, caption or [0, 0], [size[0] + 20, 30] if caption else size, font=20 if caption else 30)]
    if children: kids += children
    image = comp("Image", color=color, sprite=sprite) if sprite else comp("Image", color=color)
    comps = [rect(amin, amax, pivot, pos, size), image, comp("Button")]
    # Esc (and a gamepad's B or Start) presses the widget bound to "back": platform/desktop/InputBinding.h.
    if binding: comps.append(comp("InputBinding", role=binding))
    return {"name": name, "components": comps, "children": kids}

TL = dict(amin=[0, 1], amax=[0, 1], pivot=[0, 1])
bar_buttons = [
    button("Menu Button", "", [20, -20], [120, 120], **TL, sprite="icon-home"),
    button("Restart Button", "", [150, -20], [120, 120], **TL, sprite="icon-restart"),
    button("Pause Button", "", [280, -20], [120, 120], **TL, sprite="icon-pause", binding="back"),
    button("Inventory Button", "", [410, -20], [120, 120], **TL, sprite="icon-inventory"),
]
ITEMS = [("Small Hourglass", "st", "item-psh"), ("Big Hourglass", "bt", "item-pbh"), ("New Hourglass", "nt", "item-pnh"),
         ("Small Heal Fruit", "sf", "item-shf"), ("Big Heal Fruit", "bf", "item-bhf"), ("Fresh Heal Fruit", "ff", "item-fhf"),
         ("Coin Attractor Fruit", "ca", "item-caf")]
item_buttons = []
for i, (label, _, sprite) in enumerate(ITEMS):
    item_buttons.append(button(label, label, [25 + i * 152, -14], [124, 124], **TL, sprite=sprite, caption=[0, -80],
        children=[text_widget("Count", "0", [-2, 2], [60, 40], font=30, amin=[1, 0], amax=[1, 0], pivot=[1, 0], align="LowerRight",
                              color=[1, 0.85, 0.3, 1])]))
panel = {"name": "Inventory Panel", "components": [rect([0, 1], [0, 1], [0, 1], [20, -160], [1090, 190]),
         comp("Image", color=[1, 1, 1, 1], sprite="panel")], "children": item_buttons}
write("prefabs/levelBar.json", {"name": "levelBar", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])],
      "children": bar_buttons + [panel]})
def comp(t, **fields):
    c = {"type": t}
    if fields: c["fields"] = fields
    return c
def ref(p): return {"ref": p}
def pf(p): return {"prefab": p}
def rect(amin, amax, pivot, pos, size):
    return comp("RectTransform", anchorMin=amin, anchorMax=amax, pivot=pivot, anchoredPosition=pos, sizeDelta=size)
def place(prefab, name=None, pos=None, **extra):
    o = {"prefab": prefab}
    if name: o["name"] = name
    if pos is not None: o["position"] = pos
    o.update(extra)
    return o

BAR = "Canvas/levelBar"
PANEL = BAR + "/Inventory Panel"
ITEMS = {"smallTime": "Small Hourglass", "bigTime": "Big Hourglass", "newTime": "New Hourglass", "smallFruit": "Small Heal Fruit",
         "bigFruit": "Big Heal Fruit", "freshFruit": "Fresh Heal Fruit", "coinAttractorFruit": "Coin Attractor Fruit"}

def level_controller(spawn):
    f = dict(
        gameBalls={k: pf(v) for k, v in [("simpleWhiteBall", "Simple White Ball"), ("redMetallicBall", "Red Metallic Ball"),
                   ("blueMatteBall", "Blue Matte Ball"), ("golfBall", "Golf Ball"), ("shinyBall", "Shiny Ball"),
                   ("woodenBall", "Wooden Ball"), ("brickBall", "Brick Ball")]},
        bagBtn=ref(BAR + "/Inventory Button"), TimerObject=ref("Canvas/Time Bar"), spawnLoc=spawn,
        movementStick=ref("Canvas/Movement Stick"), cameraStick=ref("Canvas/Camera Stick"),
        jumpBtn=ref("Canvas/Jump Button"), rushBtn=ref("Canvas/Rush Button"),
        healthbar=ref("Canvas/Health/Health"), damagebar=ref("Canvas/Health/Damage"), blockbar=ref("Canvas/Health/Block"),
        staminabar=ref("Canvas/Stamina Bar/Stamina"), diamondImg=ref("Canvas/Diamond Indicator"),
        scoreTxt=ref("Canvas/Score Text"), coinTxt=ref("Canvas/Coin Text"), towerTxt=ref("Canvas/Tower Text"),
        bagContainer=ref(PANEL), diamond=ref("Diamond"), cam=ref("Main Camera"),
        whitestar=pf("whitestar"), yellowstar=pf("yellowstar"), purplestar=pf("purplestar"), redstar=pf("redstar"))
    for k, v in ITEMS.items():
        f[k + "Btn"] = ref(PANEL + "/" + v)
        f[k + "CountText"] = ref(PANEL + "/" + v + "/Count")
    return comp("PlayLogicScript", **f)

def game_controller(spawn, doors):
    return {"name": "GameController", "tag": "GameController", "components": [
        comp("AudioSource", playOnAwake=False),
        level_controller(spawn),
        comp("GameTouchController", gameCompletePanel=ref("Canvas/gameCompletePanel"),
             eatFruitClip="fruit", arrowHitClip="arrow", spikeHitClip="spike", coinPickupClip="coin",
             diamondPickupClip="diamond", hourGlassClip="hourglass", levelFailedClip="faillevel",
             levelSuccessClip="successlevel", checkPointClip="checkpoint", ammoTouchClip="ammotouch"),
        comp("GameController", menuBtn=ref(BAR + "/Menu Button"), restartBtn=ref(BAR + "/Restart Button"),
             pauseBtn=ref(BAR + "/Pause Button"), InventoryBtn=ref(BAR + "/Inventory Button"),
             InventoryContainer=ref(PANEL), gameTouchController=ref("GameController")),
        comp("TimeCounterComponent", timeBar=ref("Canvas/Time Bar/Time"), timeCounter=60, deathSoundObj=ref("GameController")),
        comp("FadingTextScript", fadedText=ref("Canvas/Notice")),
        comp("DoorKeyScript", **{f"door{i}": ref(d) for i, d in doors.items()}),
        comp("SlideDoorOpen", **{f"door{i}": ref(d) for i, d in doors.items()}),
    ]}

def image(name, pos, size, color, amin=[0.5, 0.5], amax=[0.5, 0.5], pivot=[0.5, 0.5], extra=None, children=None, active=True, filled=False):
    fields = dict(color=color)
    if filled: fields.update(type="Filled", fillMethod="Radial360")
    comps = [rect(amin, amax, pivot, pos, size), comp("Image", **fields)] + (extra or [])
    o = {"name": name, "components": comps}
    if children: o["children"] = children
    if not active: o["active"] = False
    return o

def text(name, s, pos, size, amin, amax, pivot, font=40, align="MiddleCenter", color=[1, 1, 1, 1]):
    return {"name": name, "components": [rect(amin, amax, pivot, pos, size), comp("Text", text=s, fontSize=font, alignment=align, color=color, raycastTarget=False)]}

def sprite_image(name, sprite, pos, size, color, amin, amax, pivot, active=True):
    o = {"name": name, "components": [rect(amin, amax, pivot, pos, size),
                                      comp("Image", sprite=sprite, color=color, raycastTarget=False)]}
    if not active: o["active"] = False
    return o

def canvas():
    TR = dict(amin=[1, 1], amax=[1, 1], pivot=[1, 1])
    BL = dict(amin=[0, 0], amax=[0, 0], pivot=[0, 0])
    BR = dict(amin=[1, 0], amax=[1, 0], pivot=[1, 0])
    TC = dict(amin=[0.5, 1], amax=[0.5, 1], pivot=[0.5, 1])
    return {"name": "Canvas", "components": [comp("Canvas"), comp("AlertDailogScript", dialogContainer=pf("alertDialog"))],
            "children": [
        # The pause panel lies under the bar, so the pause button above it can resume (tools/content/menu_content.py).
        place("pauseMenu", set={"": {"GameLevelMenu": {"menuBtn": ref("levelBar/Menu Button"),
              "restartBtn": ref("levelBar/Restart Button"), "pauseBtn": ref("levelBar/Pause Button")}}}),
        # The pause control reads its state from the pause button's picture.
        place("levelBar", set={"Pause Button": {"Image": {"sprite": "icon-pause"}}, "Pause Button/Label": {"Text": {"text": ""}}}),
        # The bars, sticks and buttons are the ball's own widget templates; the stamina ring lies behind the
        # health ring.
        place("staminaBar", name="Stamina Bar"),
        place("healthBar", name="Health"),
        place("timeBar", name="Time Bar"),
        place("movementJoystick", name="Movement Stick"),
        place("cameraJoystick", name="Camera Stick"),
        place("jumpButton", name="Jump Button"),
        place("rushButton", name="Rush Button"),
        # The score and coin counters on a plate, each after its picture.
        sprite_image("Counter Plate", "panel", [0, -12], [380, 150], [1, 1, 1, 0.92], **TC),
        sprite_image("Score Icon", "star-lit", [-130, -24], [52, 52], [1, 1, 1, 1], **TC),
        sprite_image("Coin Icon", "coin", [-130, -92], [52, 52], [1, 1, 1, 1], **TC),
        text("Score Text", "0", [20, -20], [260, 60], **TC, align="MiddleCenter"),
        text("Coin Text", "0", [20, -90], [260, 60], **TC, align="MiddleCenter", color=[1, 0.88, 0.4, 1]),
        text("Tower Text", "", [0, -160], [400, 60], **TC, align="MiddleCenter"),
        sprite_image("Diamond Indicator", "diamond", [240, -40], [80, 80], [1, 1, 1, 1], **TC, active=False),
        text("Notice", "", [0, 200], [1200, 100], [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], font=64),
        # The result panel, inactive until the play ends; last, so only dialogs open on top of it.
        place("levelCompletedPanel", name="gameCompletePanel", active=False),
    ]}

def scenery():
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2.2, -3],
         "components": [comp("ThirdPersonOrbitCamBasic", joystick=ref("Canvas/Camera Stick"))]},
        {"name": "Level Music", "tag": "gamemusic", "components": [comp("AudioSource", clip="gamemusic", loop=True, playOnAwake=True)]},
        {"name": "Click Sound", "tag": "audioplayer", "components": [comp("AudioSource", clip="click", playOnAwake=False)]},
    ]

def static_box(name, pos, size, mat="ground", rot=None):
    o = {"name": name, "position": pos, "scale": size,
         "components": [comp("BoxCollider"), {"type": "MeshRenderer", "fields": {"mesh": "Box", "material": mat}}]}
    if rot: o["rotation"] = rot
    return o

# The test level: the main lane along +z from the spawn to the portal carries the coins, a hurdle to jump
# and a checkpoint; every other rule sits on the side lanes, within reach of the ball.
c = canvas(); c["name"] = "levelCanvas"
write("prefabs/levelCanvas.json", c)
objs = [game_controller([0, 0.5, 0], {1: "Door 1", 2: "Door 2"}), place("levelCanvas", name="Canvas")] + scenery() + [
    static_box("Ground", [0, -0.5, 20], [40, 1, 60]),
    static_box("Hurdle", [0, 0.15, 10], [6, 0.3, 0.4], mat="hazard"),
    place("coppercoin", pos=[0, 0.6, 4]), place("silvercoin", pos=[0, 0.6, 6]), place("goldcoin", pos=[0, 0.6, 8]),
    place("checkpoint", pos=[0, 0.5, 14]),
    place("apple", pos=[0, 0.6, 17]),
    place("successportal", pos=[0, 1, 24]),
    # side lane, left: pickups
    place("banana", pos=[-6, 0.6, 2]), place("strawberry", pos=[-6, 0.6, 4]), place("kiwi", pos=[-6, 0.6, 6]),
    place("pear", pos=[-6, 0.6, 8]), place("hourglass", pos=[-6, 0.6, 10]), place("Diamond", pos=[-6, 0.8, 12]),
    place("silverkey", name="key 1", pos=[-6, 0.6, 14]), place("goldkey", name="key 2", pos=[-6, 0.6, 16]),
    place("respawnPad", pos=[-6, 0.05, 18]),
    # side lane, right: hazards
    place("spike", pos=[6, 0.3, 2]), place("laserbar", pos=[6, 0.5, 4]), place("acid", pos=[6, 0.1, 6]),
    place("cursedportal", pos=[6, 1, 8]), place("laserammo", pos=[6, 0.6, 10]), place("slime", pos=[6, 0.6, 12]),
    place("turtle", pos=[6, 0.3, 14]), place("generator", pos=[6, 0.5, 16]),
    place("Flames", pos=[6, 0.2, 18], rotation=[-90, 0, 0]),
    place("checkpoint", name="checkpoint 2", pos=[6, 0.5, 20]),
    static_box("Door 1", [-10, 1, 14], [0.2, 2, 2], mat="hazard"), static_box("Door 2", [-10, 1, 16], [0.2, 2, 2], mat="hazard"),
    place("deathline", pos=[0, -10, 20]),
]
write("scenes/level test.json", {"objects": objs})
print("scene ok")

# A fork of three pads on the far left lane; each pad's guard waits inactive until its path is chosen.
fork = []
for i in (1, 2, 3):
    fork.append(place("slime", name=f"Guard {i}", pos=[-14 + (i - 2) * 3, 0.6, 12], active=False))
for i in (1, 2, 3):
    pad = static_box(f"Path {i}", [-14 + (i - 2) * 3, 0.05, 8], [2, 0.1, 2], mat="checkpoint")
    pad["components"].append(comp("ChoosePathScript", path1=ref("Path 1"), path2=ref("Path 2"), path3=ref("Path 3"),
        monster1=ref("Guard 1"), monster2=ref("Guard 2"), monster3=ref("Guard 3"), firework=pf("firework")))
    fork.append(pad)
doc = {"objects": objs + fork}
write("scenes/level test.json", doc)
print("fork ok")
