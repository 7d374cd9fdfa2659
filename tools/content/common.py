"""What the content generators share: the writer that collects their files, and the pieces of scene JSON.

Importing this module writes nothing and reads nothing; only `tools/content/build.py` writes, through an
`Output`. A helper that a second generator needs moves here instead of being copied.

The JSON written is the loader's format (src/platform/content/ContentLibrary.h): an object is
{"name", "tag", "active", "position", "rotation", "scale", "components", "children"}, a component
{"type", "enabled", "fields"}, a placed template {"prefab", "name", ..., "set"}.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]


# ============================================================================================== the writer =====
WIDTH = 120


def to_json(value, indent=0, lead=0):
    """JSON as the content files hold it: a value on one line where it fits in WIDTH columns (with `lead`
    columns before it on its line), else one member or element a line, one space deeper."""
    line = json.dumps(value)
    if indent + lead + len(line) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return line
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        members = [f"{pad}{json.dumps(k)}: {to_json(v, indent + 1, len(json.dumps(k)) + 2)}" for k, v in value.items()]
        return "{\n" + ",\n".join(members) + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + to_json(v, indent + 1) for v in value) + "\n" + " " * indent + "]"


class Output:
    """The files the generators make, by path relative to the repository root ("content/scenes/x.json").

    Nothing touches the disk until `save`. A path written twice is refused, naming both writers: two
    generators (or one, twice) making the same file would silently keep only the last one.
    """

    def __init__(self):
        self.files = {}      # relative path -> bytes
        self.writers = {}    # relative path -> the generator that wrote it
        self.notes = []      # warnings the generators found while writing (a route through scenery, ...)
        self.generator = "?"

    def text(self, rel, s):
        self.binary(rel, s.encode("utf-8"))

    def binary(self, rel, data):
        rel = pathlib.PurePosixPath(rel).as_posix()
        if rel.startswith("/") or ".." in rel.split("/"):
            raise ValueError(f"{rel}: a generated file lies inside the repository")
        if rel in self.files:
            raise ValueError(f"{rel} is written twice: by {self.writers[rel]} and by {self.generator}")
        self.files[rel] = bytes(data)
        self.writers[rel] = self.generator

    def json(self, rel, doc):
        self.text(rel, to_json(doc) + "\n")

    def note(self, message):
        self.notes.append(message)

    def save(self, root):
        root = pathlib.Path(root)
        for rel, data in sorted(self.files.items()):
            path = root / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)


# ============================================================================================ scene JSON =====
def comp(t, enabled=True, **fields):
    """A component; `enabled=False` makes it start disabled."""
    c = {"type": t}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def ref(path):
    """A reference to an object of the same file, by its path from a top-level object."""
    return {"ref": path}


def scene_ref(path):
    """In a template: a reference to an object of the scene the template is placed in, set at each placement."""
    return {"sceneRef": path}


def pf(name):
    """A reference to a template."""
    return {"prefab": name}


def obj(name, components, children=None, active=True, tag=None, **extra):
    """An object; `extra` holds position, rotation, scale and the like."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o.update(extra)
    o["components"] = components
    if children:
        o["children"] = children
    return o


def place(prefab, pos=None, name=None, **extra):
    """A template placed in a scene, with the placement's own name, position and overrides (`set`, ...)."""
    o = {"prefab": prefab}
    if name:
        o["name"] = name
    if pos is not None:
        o["position"] = list(pos)
    o.update(extra)
    return o


def mesh(mesh_name, material, **fields):
    return comp("MeshRenderer", mesh=mesh_name, material=material, **fields)


def box(name, pos, size, mat, rot=None, collider=True):
    """A solid box (or, without its collider, a painted one) of the given size."""
    o = {"name": name, "position": pos, "scale": size,
         "components": ([comp("BoxCollider")] if collider else []) + [mesh("Box", mat)]}
    if rot:
        o["rotation"] = rot
    return o


def model_look(name, model, mat, scale=None, position=None, rotation=None):
    """A visible part drawn from a model of content/meshes (made by tools/meshes, "coin" for meshes/coin.glb)
    in one call, its parts' colours times the material's; no collider, like a look."""
    o = {"name": name, "components": [comp("MeshRenderer", model=f"meshes/{model}.glb", material=mat)]}
    for key, value in (("position", position), ("rotation", rotation), ("scale", scale)):
        if value:
            o[key] = value
    return o


def look(name, mesh_name, mat, scale, position=None, rotation=None, children=None, extra=None):
    """A visible part without a collider of its own (a pickup's picture, an enemy's eye): its shape does not
    change the size of the trigger or body it belongs to."""
    o = {"name": name, "scale": scale, "components": [mesh(mesh_name, mat)] + (extra or [])}
    if position:
        o["position"] = position
    if rotation:
        o["rotation"] = rotation
    if children:
        o["children"] = children
    return o


def deco(name, mesh_name, pos, size, mat, rot=None):
    """Scenery without a collider and without a shadow: the ball rolls through it."""
    o = {"name": name, "position": pos, "scale": size, "components": [mesh(mesh_name, mat, castShadows=False)]}
    if rot:
        o["rotation"] = rot
    return o


def model_deco(name, model, pos, mat, rot=None, scale=None):
    """Scenery drawn from a model of content/meshes, like a deco: no collider, no shadow."""
    o = {"name": name, "position": pos,
         "components": [comp("MeshRenderer", model=f"meshes/{model}.glb", material=mat, castShadows=False)]}
    if rot:
        o["rotation"] = rot
    if scale:
        o["scale"] = scale
    return o


# =============================================================================================== widgets =====
WHITE, BLACK, GOLD = [1, 1, 1, 1], [0, 0, 0, 1], [1, 0.85, 0.3, 1]
NAVY = [0.09, 0.2, 0.36, 1]   # the menus' backdrop
NAVY_INK = [0.11, 0.15, 0.27, 1]   # captions on gold
# Anchor sets, passed as keywords: rect(**STRETCH), text(..., **TOP_LEFT).
STRETCH = dict(amin=(0, 0), amax=(1, 1), size=(0, 0))
TOP_LEFT = dict(amin=(0, 1), amax=(0, 1), pivot=(0, 1))
TOP_CENTRE = dict(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1))


def rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


def image_component(color=WHITE, sprite=None, raycast=None, fill=None, method="Radial360", origin=2,
                    clockwise=True):
    """An Image; `raycast` None leaves the default (it catches fingers); `fill` makes it a filled bar."""
    fields = dict(color=list(color))
    if sprite:
        fields["sprite"] = sprite
    if raycast is not None:
        fields["raycastTarget"] = raycast
    if fill is not None:
        fields.update(type="Filled", fillMethod=method, fillOrigin=origin, fillClockwise=clockwise, fillAmount=fill)
    return comp("Image", **fields)


def image(name, pos=(0, 0), size=(100, 100), sprite=None, color=WHITE, extra=(), children=None, active=True,
          raycast=None, **r):
    return obj(name, [rect(pos=pos, size=size, **r), image_component(color, sprite, raycast)] + list(extra),
               children, active)


def picture(name, pos=(0, 0), size=(100, 100), sprite=None, color=WHITE, **kw):
    """An image that lets fingers through to what lies under it."""
    return image(name, pos, size, sprite=sprite, color=color, raycast=False, **kw)


def backdrop(color=NAVY, raycast=None):
    """A screen's background, filling its canvas."""
    return image("Background", color=color, raycast=raycast, **STRETCH)


def text(name, s, pos=(0, 0), size=(600, 80), font=40, color=WHITE, align="MiddleCenter", enabled=True, active=True,
         outline=0, **r):
    """A text that lets fingers through; `outline` rings its letters (reference units) so it reads on any ground."""
    fields = dict(text=s, fontSize=font, color=list(color), alignment=align, raycastTarget=False)
    if outline:
        fields["outline"] = outline
    return obj(name, [rect(pos=pos, size=size, **r), comp("Text", enabled=enabled, **fields)], active=active)


def button(name, label, pos, size=(420, 110), sprite="button-blue", font=44, label_color=WHITE, active=True, role=None,
           **r):
    """A button with its caption; `role` "back" lets Esc press it (the screen's way back), "confirm" Return."""
    extra = [comp("Button")] + ([binding(role)] if role else [])
    if sprite == "button-gold" and label_color == WHITE:
        label_color = NAVY_INK   # white on gold would hardly read
    # The caption keeps a margin inside the button's picture, so a long one is drawn smaller, not over the edge.
    return image(name, pos, size, sprite=sprite, extra=extra, active=active,
                 children=[text("Label", label, size=(size[0] - 36, size[1] - 12), font=font, color=label_color)], **r)


def binding(role):
    """Keys and the gamepad press this widget where a thumb would (platform/input/InputBinding.h); the
    widget bound to "back" is pressed by Esc and by a gamepad's B or Start."""
    return comp("InputBinding", role=role)


def canvas(name, components, children, order=0):
    """A screen's canvas at the reference resolution of 1920 x 1080."""
    return obj(name, [comp("Canvas", referenceResolution=[1920, 1080], matchWidthOrHeight=0.5, sortingOrder=order)]
               + components, children)


def alert():
    """The dialog service of a screen's canvas."""
    return comp("AlertDailogScript", dialogContainer=pf("alertDialog"))


# ================================================================================================= tables =====
# The balls: template, material, colour, the main menu's field for its display, the level controller's field.
BALLS = [
    ("Simple White Ball", "ball white", [0.88, 0.88, 0.87, 1], "simplewhite", "simpleWhiteBall"),
    ("Red Metallic Ball", "ball red metallic", [0.8, 0.1, 0.1, 1], "redmetallic", "redMetallicBall"),
    ("Blue Matte Ball", "ball blue matte", [0.15, 0.3, 0.85, 1], "bluematte", "blueMatteBall"),
    ("Golf Ball", "ball golf", [0.97, 0.97, 0.95, 1], "golfball", "golfBall"),
    ("Shiny Ball", "ball shiny", [0.95, 0.85, 0.3, 1], "shinyball", "shinyBall"),
    ("Wooden Ball", "ball wooden", [0.55, 0.35, 0.15, 1], "woodenball", "woodenBall"),
    ("Brick Ball", "ball brick", [0.65, 0.25, 0.15, 1], "brickball", "brickBall"),
]
