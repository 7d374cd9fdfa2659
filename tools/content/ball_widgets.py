"""The in-level widget templates of the ball's controls and bars (content/prefabs).

Each template's root is placed into the in-level canvas (reference resolution 1920 x 1080) by level_content.py.
Object names below are the paths the scenes refer to ("healthBar/Health", "rushButton", ...).
"""
from common import STRETCH, binding, comp, image, image_component, obj, rect, text

TOP_RIGHT = (1, 1)
BOTTOM_LEFT = (0, 0)
BOTTOM_RIGHT = (1, 0)


def at(anchor, pivot, pos, size):
    return rect(amin=anchor, amax=anchor, pivot=pivot, pos=pos, size=size)


def layer(name, **look):
    """A picture filling its parent that lets fingers through."""
    return obj(name, [rect(**STRETCH), image_component(raycast=False, **look)])


def ring(color, fill, **look):
    return dict(color=color, fill=fill, sprite="bar-ring", **look)


def health_bar():
    # The health circle. Drawn in order: the damage trail under the health fill, the block bar over both,
    # filling the other way round so it covers the part of the circle a ball's health never reaches.
    return obj("healthBar", [at(TOP_RIGHT, (0.5, 0.5), (-135, -135), (170, 170))], [
        layer("Background", sprite="bar-ring-back"),
        layer("Damage", **ring([1, 0.85, 0.85, 0.9], 1)),
        layer("Health", **ring([0.15294118, 0.8666667, 0.29411766, 1], 1)),
        layer("Block", **ring([0.25, 0.25, 0.28, 1], 0, clockwise=False)),
        image("Heart", size=(64, 64), sprite="heart", raycast=False),
    ])


def stamina_bar():
    # The stamina arc around the health circle (same centre): full is a fill amount of 0.4, so the background
    # shows the same 0.4 of the circle.
    return obj("staminaBar", [at(TOP_RIGHT, (0.5, 0.5), (-135, -135), (210, 210))], [
        layer("Background", color=[1, 1, 1, 0.8], fill=0.4, origin=0, sprite="bar-ring-back"),
        layer("Stamina", **ring([0.8666667, 0.47843137, 0.15294118, 1], 0.4, origin=0)),
    ])


def time_bar():
    # The time bar: a horizontal fill under the health circle; the root is what the level hides in normal play.
    return obj("timeBar", [at(TOP_RIGHT, (1, 1), (-260, -60), (420, 36))], [
        layer("Background", color=[0.07, 0.08, 0.13, 0.7], sprite="bar-fill"),
        layer("Time", color=[0.3, 0.7, 1, 1], fill=1, method="Horizontal", origin=0, sprite="bar-fill"),
        image("Hourglass", pos=(-230, 0), size=(56, 56), sprite="hourglass", raycast=False),
    ])


def joystick(name, anchor, pivot, pos, role):
    return obj(name, [
        at(anchor, pivot, pos, (320, 320)),
        image_component(sprite="joystick-base", raycast=True),
        comp("Joystick", handleRange=1, deadZone=0, handle={"ref": "Handle"}),
        binding(role),
    ], [image("Handle", size=(130, 130), color=[1, 1, 1, 0.9], sprite="joystick-knob", raycast=False)])


def press_button(name, sprite, pos, role):
    # The picture says what the button does; the label stays for a caption and is empty.
    return obj(name, [
        at(BOTTOM_RIGHT, (0.5, 0.5), pos, (170, 170)),
        image_component(color=[1, 1, 1, 0.92], sprite=sprite, raycast=True),
        comp("Joybutton"),
        binding(role),
    ], [text("Label", "", font=40, **STRETCH)])


def generate(out):
    for doc in [health_bar(), stamina_bar(), time_bar(),
                joystick("movementJoystick", BOTTOM_LEFT, (0, 0), (80, 80), "move"),
                joystick("cameraJoystick", BOTTOM_RIGHT, (1, 0), (-80, 80), "look"),
                press_button("jumpButton", "icon-jump", (-200, 520), "jump"),
                press_button("rushButton", "icon-rush", (-420, 470), "rush")]:
        out.json(f"content/prefabs/{doc['name']}.json", doc)
