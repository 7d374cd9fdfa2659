"""Every model the game ships, by family: one module a family, each with MODELS = {name: function making its
Mesh}. A new family is a module here and one more name in FAMILIES; its models are written as
content/meshes/<name>.glb by the content build (tools/content/mesh_models.py), a name once only.

    python3 tools/meshes/catalog.py        lists the models with their vertex and triangle counts and sizes
"""
import importlib
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import glb  # noqa: E402

FAMILIES = [
    "pickups",   # the coin, the key, the diamond, the fruits, the hourglass
    "enemies",   # the chapters' enemies, the spinner, the events' monsters
    "props",     # the doors, the portals, the checkpoint's plate, the sign posts
    "scenery",   # round shapes of few facets for crowns, rocks, flowers, flames, caps and rings
]

# Triangles a model may have unless its family says otherwise (BUDGET): hundreds of pickups are in sight at once.
BUDGET = 400


def models():
    """(name, Mesh) of every model, in a fixed order; a name made by two families is refused."""
    seen = {}
    out = []
    for family in FAMILIES:
        for name, make in importlib.import_module(family).MODELS.items():
            if name in seen:
                raise ValueError(f"model {name} is made by {seen[name]} and by {family}")
            seen[name] = family
            out.append((name, make()))
    return out


def budgets():
    """{name: the most triangles that model may have}, from its family's BUDGET."""
    out = {}
    for family in FAMILIES:
        module = importlib.import_module(family)
        for name in module.MODELS:
            out[name] = getattr(module, "BUDGET", BUDGET)
    return out


def files():
    """(path inside content/, bytes) of every model file."""
    return [(f"meshes/{name}.glb", glb.encode(mesh, name)) for name, mesh in models()]


if __name__ == "__main__":
    for (name, mesh), (_, data) in zip(models(), files()):
        print(f"{name:12} {len(mesh.positions):5} vertices {len(mesh.triangles):5} triangles {len(data):6} bytes")
