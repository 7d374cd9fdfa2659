"""The models of content/meshes (.glb), made by tools/meshes from their descriptions: pickups and whatever
families tools/meshes/catalog.py lists."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "meshes"))

import catalog  # noqa: E402


def generate(out):
    for rel, data in catalog.files():
        out.binary(f"content/{rel}", data)
