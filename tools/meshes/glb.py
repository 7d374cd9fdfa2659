"""Writes a Mesh (shapes.py) as a binary glTF 2.0 file: one node, one mesh, one triangle primitive with
POSITION, NORMAL, COLOR_0 (bytes, normalized) and 16-bit indices (32-bit past 65535 vertices).

The game's frame (x right, y up, z forward) becomes glTF's (right-handed, the model facing +z) by mirroring x,
which also turns each triangle's winding round; the game's reader mirrors back. Numbers are rounded to 1/100000
before packing and equal vertices are shared, so the same description always gives the same bytes, on any
machine, and the file stays small.
"""
import json
import struct

DIGITS = 5


def _q(v):
    r = round(v, DIGITS)
    return 0.0 if r == 0 else r   # no "-0.0": the same bytes for the same shape


def _colour_byte(c):
    return max(0, min(255, int(round(c * 255))))


def encode(mesh, name="model"):
    # Shared vertices, in order of first use.
    index_of = {}
    vertices = []
    triangles = []
    for tri in mesh.triangles:
        ids = []
        for k in tri:
            p, n, c = mesh.positions[k], mesh.normals[k], mesh.colours[k]
            key = ((_q(-p[0]), _q(p[1]), _q(p[2])), (_q(-n[0]), _q(n[1]), _q(n[2])),
                   tuple(_colour_byte(x) for x in c))
            if key not in index_of:
                index_of[key] = len(vertices)
                vertices.append(key)
            ids.append(index_of[key])
        a, b, c = ids
        if a != b and b != c and a != c:
            triangles.append((a, c, b))   # mirrored: the winding turns round
    if not triangles:
        raise ValueError(f"{name}: a model with no triangles")

    count = len(vertices)
    pos = b"".join(struct.pack("<3f", *v[0]) for v in vertices)
    nor = b"".join(struct.pack("<3f", *v[1]) for v in vertices)
    col = b"".join(bytes(v[2]) for v in vertices)
    wide = count > 65535
    flat = [i for t in triangles for i in t]
    idx = struct.pack(f"<{len(flat)}{'I' if wide else 'H'}", *flat)

    views, chunk = [], bytearray()
    for data in (pos, nor, col, idx):
        while len(chunk) % 4:
            chunk.append(0)
        views.append({"buffer": 0, "byteOffset": len(chunk), "byteLength": len(data)})
        chunk += data
    while len(chunk) % 4:
        chunk.append(0)
    lo = [min(v[0][k] for v in vertices) for k in range(3)]
    hi = [max(v[0][k] for v in vertices) for k in range(3)]
    doc = {
        "asset": {"version": "2.0", "generator": "Tollivex World tools/meshes"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0, "name": name}],
        "meshes": [{"name": name, "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2},
                                                  "indices": 3, "mode": 4}]}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3", "min": lo, "max": hi},
            {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5121, "normalized": True, "count": count, "type": "VEC4"},
            {"bufferView": 3, "componentType": 5125 if wide else 5123, "count": len(flat), "type": "SCALAR"},
        ],
        "bufferViews": views,
        "buffers": [{"byteLength": len(chunk)}],
    }
    text = json.dumps(doc, separators=(",", ":"), sort_keys=True).encode("utf-8")
    while len(text) % 4:
        text += b" "
    total = 12 + 8 + len(text) + 8 + len(chunk)
    return (b"glTF" + struct.pack("<II", 2, total) + struct.pack("<II", len(text), 0x4E4F534A) + text +
            struct.pack("<II", len(chunk), 0x004E4942) + bytes(chunk))


def decode(data):
    """The JSON and binary chunk of a .glb (for tests and checks): (document, bytes)."""
    magic, version, total = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF" or version != 2 or total != len(data):
        raise ValueError("not a glTF 2.0 binary")
    jlen, jtype = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20:20 + jlen])
    blen, btype = struct.unpack_from("<II", data, 20 + jlen)
    if jtype != 0x4E4F534A or btype != 0x004E4942:
        raise ValueError("unexpected chunk types")
    return doc, data[28 + jlen:28 + jlen + blen]
