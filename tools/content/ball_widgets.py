#!/usr/bin/env python3
"""Writes the in-level widget templates of the ball's controls and bars into content/prefabs.

Run from the repository root: python3 tools/content/ball_widgets.py
Each template's root is placed into the in-level canvas (reference resolution 1920 x 1080) by the level scenes.
Object names below are the paths the scenes refer to ("healthBar/Health", "rushButton", ...).
"""
import json
import pathlib

PREFABS = pathlib.Path(__file__).resolve().parents[2] / "content" / "prefabs"


def rect(anchor, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor, "pivot": pivot,
                                                "anchoredPosition": pos, "sizeDelta": size}}


def fill_rect():
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}


def image(color, fill=None, method="Radial360", clockwise=True, origin=2, catches=False, sprite=None):
    fields = {"color": color, "raycastTarget": catches}
    if sprite:
        fields["sprite"] = sprite
    if fill is not None:
        fields.update({"type": "Filled", "fillMethod": method, "fillOrigin": origin, "fillClockwise": clockwise,
                       "fillAmount": fill})
    return {"type": "Image", "fields": fields}


def label(text, size):
    return {"name": "Label", "components": [fill_rect(), {"type": "Text", "fields": {
        "text": text, "fontSize": size, "alignment": "MiddleCenter", "color": [1, 1, 1, 1], "raycastTarget": False}}]}


def layer(name, img):
    return {"name": name, "components": [fill_rect(), img]}


def icon(name, sprite, size, pos=(0, 0), color=(1, 1, 1, 1)):
    """A picture in the middle of its parent that lets fingers through."""
    return {"name": name, "components": [rect([0.5, 0.5], [0.5, 0.5], list(pos), list(size)),
                                         image(list(color), sprite=sprite)]}


def binding(role):
    """Keys and the gamepad press this widget where a thumb would (Controls)."""
    return {"type": "InputBinding", "fields": {"role": role}}


TOP_RIGHT = [1, 1]
BOTTOM_LEFT = [0, 0]
BOTTOM_RIGHT = [1, 0]

TEMPLATES = {
    # The health circle. Drawn in order: the damage trail under the health fill, the block bar over both,
    # filling the other way round so it covers the part of the circle a ball's health never reaches.
    "healthBar": {"name": "healthBar", "components": [rect(TOP_RIGHT, [0.5, 0.5], [-135, -135], [170, 170])], "children": [
        layer("Background", image([1, 1, 1, 1], sprite="bar-ring-back")),
        layer("Damage", image([1, 0.85, 0.85, 0.9], fill=1, sprite="bar-ring")),
        layer("Health", image([0.15294118, 0.8666667, 0.29411766, 1], fill=1, sprite="bar-ring")),
        layer("Block", image([0.25, 0.25, 0.28, 1], fill=0, clockwise=False, sprite="bar-ring")),
        icon("Heart", "heart", [64, 64]),
    ]},
    # The stamina arc around the health circle (same centre): full is a fill amount of 0.4, so the background shows the same 0.4 of the circle.
    "staminaBar": {"name": "staminaBar", "components": [rect(TOP_RIGHT, [0.5, 0.5], [-135, -135], [210, 210])],
                   "children": [
        layer("Background", image([1, 1, 1, 0.8], fill=0.4, origin=0, sprite="bar-ring-back")),
        layer("Stamina", image([0.8666667, 0.47843137, 0.15294118, 1], fill=0.4, origin=0, sprite="bar-ring")),
    ]},
    # The time bar: a horizontal fill under the health circle; the root is what the level hides in normal play.
    "timeBar": {"name": "timeBar", "components": [rect(TOP_RIGHT, [1, 1], [-260, -60], [420, 36])], "children": [
        layer("Background", image([0.07, 0.08, 0.13, 0.7], sprite="bar-fill")),
        layer("Time", image([0.3, 0.7, 1, 1], fill=1, method="Horizontal", origin=0, sprite="bar-fill")),
        icon("Hourglass", "hourglass", [56, 56], pos=(-230, 0)),
    ]},
}


def joystick(name, anchor, pivot, pos, role):
    return {"name": name, "components": [
        rect(anchor, pivot, pos, [320, 320]),
        image([1, 1, 1, 1], catches=True, sprite="joystick-base"),
        {"type": "Joystick", "fields": {"handleRange": 1, "deadZone": 0, "handle": {"ref": "Handle"}}},
        binding(role),
    ], "children": [
        {"name": "Handle", "components": [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [130, 130]),
                                          image([1, 1, 1, 0.9], sprite="joystick-knob")]},
    ]}


def press_button(name, sprite, pos, role):
    # The picture says what the button does; the label stays for a caption and is empty.
    return {"name": name, "components": [
        rect(BOTTOM_RIGHT, [0.5, 0.5], pos, [170, 170]),
        image([1, 1, 1, 0.92], catches=True, sprite=sprite),
        {"type": "Joybutton"},
        binding(role),
    ], "children": [label("", 40)]}


TEMPLATES["movementJoystick"] = joystick("movementJoystick", BOTTOM_LEFT, [0, 0], [80, 80], "move")
TEMPLATES["cameraJoystick"] = joystick("cameraJoystick", BOTTOM_RIGHT, [1, 0], [-80, 80], "look")
TEMPLATES["jumpButton"] = press_button("jumpButton", "icon-jump", [-200, 520], "jump")
TEMPLATES["rushButton"] = press_button("rushButton", "icon-rush", [-420, 470], "rush")


def main():
    for name, doc in TEMPLATES.items():
        (PREFABS / f"{name}.json").write_text(json.dumps(doc, indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
