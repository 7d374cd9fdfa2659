"""Writes the templates of the level's moving things and their materials: the enemies (chaser, patrol,
turtle, turtle boss, drone and its laser shot) and the level objects (shuttling and path platforms, spinner,
blower, lightning, gravity generator).

One look language, so that a player tells at a glance what a thing does to the ball:
  - what hurts is red or dark and spiked (the chaser's and the patrol's bodies, the turtles' shells, the shot);
  - what carries is a flat teal deck with a yellow rim (both kinds of moving platform);
  - what pushes is striped orange (the spinner's arm) or breathes white air (the blower);
  - what can be stomped wears a yellow cap on top (the chaser's head: harmless in chapter levels, the way to
    beat it in the events).
"""

from common import comp, look, model_look, pf

# ============================================================================================== helpers =====


def kinematic():
    """Moved by code only: it pushes the ball and is not pushed."""
    return comp("Rigidbody", isKinematic=True, useGravity=False)


def r3(v):
    return [round(x, 4) for x in v]


# ============================================================================================ materials =====
MATERIALS = {
    # The enemies carry their colours in their models (tools/meshes/enemies.py: what hurts is red or dark and
    # spiked, a stomp target wears a yellow cap) and are drawn in white; a rotor's see-through grey and the shot's
    # red are materials.
    "drone rotor": {"color": [0.75, 0.78, 0.82, 0.8], "floats": {"_Glossiness": 0.5}},
    "laser glow": {"color": [1, 0.2, 0.15, 1], "floats": {"_Glossiness": 1.0}},
    "enemy painted": {"color": [1, 1, 1, 1], "floats": {"_Glossiness": 0.6}},
    # The platforms' and the blower's models carry their colours too (tools/meshes/props.py): what carries is a
    # teal deck with a yellow rim.
    "object painted": {"color": [1, 1, 1, 1], "floats": {"_Glossiness": 0.3}},
    # The blower's fan blades.
    "blower housing": {"color": [0.55, 0.6, 0.66, 1], "floats": {"_Glossiness": 0.6}},
    # Changes the world.
    "generator core": {"color": [0.55, 0.25, 1, 1], "floats": {"_Glossiness": 0.9}},
    "generator ring": {"color": [0.3, 0.95, 1, 1], "floats": {"_Glossiness": 0.9}},
    "generator base": {"color": [0.25, 0.25, 0.3, 1], "floats": {"_Glossiness": 0.5}},
}

# ============================================================================================ enemies =====


def chaser():
    """A red spiked blob that rolls after the ball. Its body (the child "Body") hurts; its yellow cap is its
    head: harmless in the chapters, where an event monster is stomped. Drawn as one model (tools/meshes)."""
    children = [
        {"name": "Body", "components": [comp("SphereCollider", radius=0.55)], "scale": [1.1, 1.1, 1.1]},
        {"name": "Head", "position": [0, 0.62, 0], "components": [comp("SphereCollider", radius=0.22)]},
        model_look("Look", "chaser", "enemy painted"),
    ]
    return {"name": "chaser", "tag": "enemy",
            "components": [kinematic(), comp("SimpleAIComponent", speed=2.2, viewDistance=8)],
            "children": children}


def patrol():
    """A purple hedgehog that walks its beat and turns at each end; its spiked body hurts."""
    children = [{"name": "Body", "scale": [0.9, 0.8, 1.2], "components": [comp("SphereCollider", radius=0.5)]},
                model_look("Look", "patrol", "enemy painted")]
    return {"name": "patrol", "tag": "enemy",
            "components": [kinematic(), comp("BasicAI", moveDuration=3, waitAfterMoveDuration=1)],
            "children": children}


def turtle():
    """The spiked turtle: plods after a ball that comes near and attacks it; any touch of its shell hurts."""
    return {"name": "turtle", "tag": "turtle",
            "components": [kinematic(), comp("BoxCollider", size=[1.2, 0.6, 1.6]),
                           comp("TurtleAIScript", speed=1.2, viewDistance=4.5),
                           comp("Animator", parameters={"isAttack": False})],
            "children": [model_look("Look", "turtle", "enemy painted")]}


def turtle_boss():
    """The turtle boss: a big dark-red turtle with a health bar that the drones' laser shots wear down. The level
    names it "TurtleBoss" and gives it its reward and its life display."""
    o = turtle()
    o["name"] = "TurtleBoss"
    o["scale"] = [2.2, 2.2, 2.2]
    o["components"] = [kinematic(), comp("BoxCollider", size=[1.2, 0.6, 1.6]),
                       comp("TurtleAIScript", speed=1.6, viewDistance=9, redstar=pf("redstar")),
                       comp("Animator", parameters={"isAttack": False}),
                       comp("CircleHealthbar", maxHP=9, currentHP=9),
                       comp("AudioSource", clip="bosshit", playOnAwake=False)]
    o["children"] = [model_look("Look", "turtle-boss", "enemy painted")]
    return o


def drone():
    """A hovering gun platform: dark hull, red eye, two guns where its shots leave (DroneScript's offsets),
    spinning rotors. The hull is one model, each rotor another that turns by itself."""
    children = [model_look("Look", "drone", "enemy painted")]
    for i, (x, z) in enumerate([(-1, -0.9), (1, -0.9), (-0.9, 0.9), (0.9, 0.9)]):
        children.append({"name": f"Rotor {i}", "position": [x * 0.8, 0.56, z * 0.8],
                         "components": [comp("SimpleRotation", rotationSpeed=900, yRotation=True)],
                         "children": [model_look("Blades", "drone-rotor", "drone rotor")]})
    return {"name": "drone",
            "components": [comp("Rigidbody", mass=12, useGravity=False, drag=0, freezeRotation=True),
                           comp("SphereCollider", radius=0.9),
                           comp("DroneScript", ammo=pf("laserammo"), ammoSpeed=9, attackDistance=10, ViewDistance=16,
                                moveSpeed=5, shotinterval=1.6),
                           comp("AudioSource", clip="laser", playOnAwake=False)],
            "children": children}


def laserammo():
    """A drone's shot: a red bolt flying along its own up, a trigger with a kinematic body so that the level's
    walls, floors and bounds (static) end it."""
    return {"name": "laserammo", "tag": "laserammo", "scale": [0.16, 0.4, 0.16],
            "components": [kinematic(), comp("CapsuleCollider", isTrigger=True, radius=0.5, height=2, direction=1),
                           comp("MeshRenderer", mesh="Capsule", material="laser glow"), comp("AmmoMovement")]}


# ========================================================================================== objects =====


PLATFORM = [3, 0.4, 3]


def moving_platform():
    """A shuttling platform: teal deck, yellow rim; the level sets its far end."""
    return {"name": "movingPlatform",
            "components": [kinematic(), comp("BoxCollider", size=PLATFORM),
                           comp("SimpleObjectMovement", moveDuration=3, waitAfterMoveDuration=1, type=1)],
            "children": [model_look("Look", "platform", "object painted")]}


def path_platform():
    """A platform that follows a closed path of points (the level sets them)."""
    return {"name": "pathPlatform",
            "components": [kinematic(), comp("BoxCollider", size=PLATFORM),
                           comp("AdvancedObjectMovement", eachMoveDuration=3, eachMoveWaitDuration=1)],
            "children": [model_look("Look", "path-platform", "object painted")]}


def spinner():
    """A turning arm that sweeps the ball away: a grey hub and an orange arm striped white, 6 long, drawn as one
    model over the hub's and the arm's colliders."""
    return {"name": "spinner",
            "components": [kinematic(), comp("SimpleRotation", rotationSpeed=90, yRotation=True)],
            "children": [
                {"name": "Hub", "position": [0, 0.1, 0], "components": [comp("CapsuleCollider", radius=0.4, height=1.4)],
                 "scale": [0.8, 0.7, 0.8]},
                {"name": "Arm", "position": [0, 0.45, 0], "components": [comp("BoxCollider", size=[6, 0.5, 0.4])]},
                model_look("Look", "spinner", "enemy painted"),
            ]}


def blower():
    """A fan in a steel housing blowing along its forward (+z): on 2 s, off 2 s. Its air is a particle stream
    that pushes what it hits."""
    return {"name": "blower",
            "components": [comp("BoxCollider", size=[1.4, 1.4, 0.6]),
                           comp("AudioSource", clip="blower", loop=True, playOnAwake=True, volume=0.5)],
            "children": [
                model_look("Look", "blower", "object painted"),
                {"name": "Fan", "position": [0, 0, 0.34], "components": [comp("SimpleRotation", rotationSpeed=720, zRotation=True)],
                 "children": [model_look("Blades", "blower-fan", "blower housing")]},
                {"name": "Air", "position": [0, 0, 0.4],
                 "components": [comp("ParticleSystem", playOnAwake=False, loop=True, duration=1, startLifetime=0.9,
                                     startSpeed=11, startSize=0.25, rateOverTime=50, shape="Cone", shapeRadius=0.5,
                                     shapeAngle=6, collisionEnabled=True, colliderForce=0.35,
                                     startColor=[0.9, 0.95, 1, 0.5]),
                                comp("ParticleTimerScript", timer=2)]},
            ]}


def lightning():
    """A storm: the scene's light dims, goes dark and flashes, with thunder at each flash."""
    return {"name": "lightning", "components": [comp("LightOnOff"), comp("AudioSource", clip="thunder", playOnAwake=False)]}


def generator():
    """The gravity generator: a violet core in two cyan rings that turn; touching it turns the world's gravity."""
    return {"name": "generator", "tag": "generator",
            "components": [comp("BoxCollider", size=[1, 1, 1]), comp("GeneratorScript")],
            "children": [
                look("Base", "Cylinder", "generator base", [1.1, 0.08, 1.1], position=[0, -0.46, 0]),
                model_look("Core", "orb", "generator core", scale=[0.6, 0.6, 0.6]),
                {"name": "Ring A", "components": [comp("Lighthouse")],
                 "children": [model_look("Torus", "ring", "generator ring", scale=[0.5, 0.5, 0.5])]},
                {"name": "Ring B", "rotation": [0, 90, 0], "components": [comp("Lighthouse")],
                 "children": [model_look("Torus", "ring", "generator ring", scale=[0.42, 0.42, 0.42], rotation=[35, 0, 0])]},
            ]}


TEMPLATES = [chaser, patrol, turtle, turtle_boss, drone, laserammo, moving_platform, path_platform, spinner, blower,
             lightning, generator]
FILE_NAMES = {"turtle_boss": "turtleBoss", "moving_platform": "movingPlatform", "path_platform": "pathPlatform"}


def generate(out):
    for name, m in MATERIALS.items():
        out.json(f"content/materials/{name}.json", dict({"shader": "Standard"}, **m))
    for make in TEMPLATES:
        out.json(f"content/prefabs/{FILE_NAMES.get(make.__name__, make.__name__)}.json", make())
