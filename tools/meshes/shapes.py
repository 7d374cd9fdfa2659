"""Low-poly meshes from short descriptions: boxes, cylinders, spheres, lathes (a profile turned round the y
axis) and extrusions (an outline pulled along z), each of one colour, then moved, turned, scaled and merged
into one mesh of several coloured parts.

Coordinates are the game's: y up, z forward (the way a model faces), x to the right; a face is wound
counter-clockwise seen from outside. glb.py turns them into glTF's own frame on writing.

A Mesh holds its vertices as (position, normal, colour) and its triangles as index triples. Colours are
(r, g, b) or (r, g, b, a) in 0..1; the game's material multiplies them.
"""
import math


def _rgba(colour):
    c = tuple(float(v) for v in colour)
    return c + (1.0,) * (4 - len(c))


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _unit(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / n, v[1] / n, v[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


class Mesh:
    def __init__(self):
        self.positions = []
        self.normals = []
        self.colours = []
        self.triangles = []

    def vertex(self, p, n, colour):
        self.positions.append(tuple(float(v) for v in p))
        self.normals.append(_unit(n))
        self.colours.append(_rgba(colour))
        return len(self.positions) - 1

    def face(self, points, colour, normal=None):
        """A flat convex polygon, its points counter-clockwise seen from outside; fanned from the first."""
        if normal is None:
            normal = _cross(_sub(points[1], points[0]), _sub(points[2], points[0]))
            if len(points) > 3:   # the largest fan triangle's normal: robust to a tiny first edge
                best = 0.0
                for k in range(1, len(points) - 1):
                    c = _cross(_sub(points[k], points[0]), _sub(points[k + 1], points[0]))
                    m = c[0] * c[0] + c[1] * c[1] + c[2] * c[2]
                    if m > best:
                        best, normal = m, c
        first = [self.vertex(p, normal, colour) for p in points]
        for k in range(1, len(first) - 1):
            self.triangles.append((first[0], first[k], first[k + 1]))
        return self

    def transformed(self, move=(0, 0, 0), turn=(0, 0, 0), scale=(1, 1, 1)):
        """A copy scaled, then turned by `turn` (Euler degrees as the game's transforms have them: about z, then
        x, then y), then moved."""
        rx, ry, rz = (math.radians(a) for a in turn)
        cx, sx, cy, sy, cz, sz = math.cos(rx), math.sin(rx), math.cos(ry), math.sin(ry), math.cos(rz), math.sin(rz)

        def rotate(v):
            x, y, z = v
            x, y = x * cz - y * sz, x * sz + y * cz        # about z
            y, z = y * cx - z * sx, y * sx + z * cx        # about x
            x, z = x * cy + z * sy, -x * sy + z * cy       # about y
            return (x, y, z)

        out = Mesh()
        flip = scale[0] * scale[1] * scale[2] < 0
        for p, n, c in zip(self.positions, self.normals, self.colours):
            q = rotate((p[0] * scale[0], p[1] * scale[1], p[2] * scale[2]))
            m = rotate((n[0] / scale[0], n[1] / scale[1], n[2] / scale[2]))
            out.vertex((q[0] + move[0], q[1] + move[1], q[2] + move[2]), m, c)
        out.triangles = [(a, c, b) if flip else (a, b, c) for a, b, c in self.triangles]
        return out

    def recoloured(self, colour):
        out = merge(self)
        out.colours = [_rgba(colour)] * len(out.colours)
        return out


def merge(*meshes):
    out = Mesh()
    for m in meshes:
        base = len(out.positions)
        out.positions += m.positions
        out.normals += m.normals
        out.colours += m.colours
        out.triangles += [(a + base, b + base, c + base) for a, b, c in m.triangles]
    return out


def box(size, colour):
    """A box of `size` (x, y, z) centred on the origin, flat faces."""
    x, y, z = (s / 2 for s in size)
    m = Mesh()
    corners = lambda sx, sy, sz: (sx * x, sy * y, sz * z)   # noqa: E731
    for axis in range(3):
        for sign in (1, -1):
            # Two axes across the face, so that u x v points out along +/- axis.
            u = [0, 0, 0]
            v = [0, 0, 0]
            u[(axis + 1) % 3] = 1
            v[(axis + 2) % 3] = 1
            if sign < 0:
                u, v = v, u
            pts = []
            for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                s = [0, 0, 0]
                s[axis] = sign
                s = [s[k] + a * u[k] + b * v[k] for k in range(3)]
                pts.append(corners(*s))
            m.face(pts, colour)
    return m


def lathe(profile, colour, segments=12, smooth=True):
    """The profile [(radius, y), ...] from bottom to top turned round the y axis. A radius of 0 closes the
    end. `smooth` shades round the turn (and along the profile); else every band is flat."""
    m = Mesh()
    ring = [(math.cos(2 * math.pi * s / segments), math.sin(2 * math.pi * s / segments)) for s in range(segments + 1)]
    # Each profile edge's outward normal in the (radius, y) plane.
    edges = []
    for (r0, y0), (r1, y1) in zip(profile, profile[1:]):
        dr, dy = r1 - r0, y1 - y0
        length = math.hypot(dr, dy) or 1.0
        edges.append((dy / length, -dr / length))
    for k, ((r0, y0), (r1, y1)) in enumerate(zip(profile, profile[1:])):
        if smooth:
            def normal_at(i):
                near = [edges[j] for j in (i - 1, i) if 0 <= j < len(edges)]
                return (sum(n[0] for n in near), sum(n[1] for n in near))
            n0, n1 = normal_at(k), normal_at(k + 1)
        else:
            n0 = n1 = edges[k]
        if r0 < 1e-9 and r1 < 1e-9:
            continue
        for s in range(segments):
            (c0, s0), (c1, s1) = ring[s], ring[s + 1]
            # Going round from +x towards +z, seen from outside, counter-clockwise needs the lower edge first.
            a = (r0 * c0, y0, r0 * s0)
            b = (r0 * c1, y0, r0 * s1)
            c = (r1 * c1, y1, r1 * s1)
            d = (r1 * c0, y1, r1 * s0)
            if smooth:
                na = (n0[0] * c0, n0[1], n0[0] * s0)
                nb = (n0[0] * c1, n0[1], n0[0] * s1)
                nc = (n1[0] * c1, n1[1], n1[0] * s1)
                nd = (n1[0] * c0, n1[1], n1[0] * s0)
            else:
                mid = (math.cos(2 * math.pi * (s + 0.5) / segments), math.sin(2 * math.pi * (s + 0.5) / segments))
                na = nb = nc = nd = (n0[0] * mid[0], n0[1], n0[0] * mid[1])
            quad = [(a, na), (d, nd), (c, nc), (b, nb)]
            if r0 < 1e-9:
                quad = [(a, na), (d, nd), (c, nc)]
            elif r1 < 1e-9:
                quad = [(a, na), (d, nd), (b, nb)]
            ids = [m.vertex(p, n, colour) for p, n in quad]
            for j in range(1, len(ids) - 1):
                m.triangles.append((ids[0], ids[j], ids[j + 1]))
    return m


def cylinder(radius, height, colour, segments=12, smooth=True):
    """Round the y axis, `height` tall, centred; closed by flat caps."""
    h = height / 2
    return merge(lathe([(radius, -h), (radius, h)], colour, segments, smooth),
                 disc(radius, h, colour, segments, up=True), disc(radius, -h, colour, segments, up=False))


def disc(radius, y, colour, segments=12, up=True):
    """A flat round cap at height y facing up or down."""
    pts = [(radius * math.cos(2 * math.pi * s / segments), y, radius * math.sin(2 * math.pi * s / segments))
           for s in range(segments)]
    if up:
        pts.reverse()
    return Mesh().face(pts, colour, (0, 1 if up else -1, 0))


def sphere(radius, colour, segments=12, rings=6):
    """A round ball of `radius`, shaded smooth."""
    profile = [(radius * math.sin(math.pi * k / rings), -radius * math.cos(math.pi * k / rings)) for k in range(rings + 1)]
    m = lathe(profile, colour, segments, smooth=True)
    # A sphere's normals point from its centre, whatever the profile's facets say.
    m.normals = [_unit(p) for p in m.positions]
    return m


def extrude(outline, depth, colour, bevel_colour=None):
    """The outline [(x, y), ...] (counter-clockwise, star-shaped round its centroid) pulled `depth` along z,
    centred; flat front (-z), back (+z) and sides. The sides may have a colour of their own."""
    d = depth / 2
    cx = sum(p[0] for p in outline) / len(outline)
    cy = sum(p[1] for p in outline) / len(outline)
    m = Mesh()
    side = bevel_colour or colour
    n = len(outline)
    for k in range(n):
        (x0, y0), (x1, y1) = outline[k], outline[(k + 1) % n]
        # Front faces -z: seen from there the outline runs clockwise, so each fan triangle is reversed.
        m.face([(cx, cy, -d), (x1, y1, -d), (x0, y0, -d)], colour, (0, 0, -1))
        m.face([(cx, cy, d), (x0, y0, d), (x1, y1, d)], colour, (0, 0, 1))
        m.face([(x0, y0, -d), (x1, y1, -d), (x1, y1, d), (x0, y0, d)], side)
    return m


def sweep(path, radii, colour, segments=8, closed=False):
    """A tube along `path` [(x, y, z), ...] whose round section has the radius of `radii` (one per point, or
    one for all) at each point; the ends are left open unless their radius is 0, a closed path (a ring) joins
    its last point to its first. Shaded smooth round the tube."""
    if not isinstance(radii, (list, tuple)):
        radii = [radii] * len(path)
    n = len(path)
    m = Mesh()
    frames = []
    prev_side = None
    for k in range(n):
        if closed:
            ahead, behind = path[(k + 1) % n], path[(k - 1) % n]
        else:
            ahead, behind = path[min(k + 1, n - 1)], path[max(k - 1, 0)]
        t = _unit(_sub(ahead, behind))
        # A side vector kept as steady as it can be from point to point (no twist).
        guess = prev_side or ((0, 0, 1) if abs(t[2]) < 0.9 else (1, 0, 0))
        d = sum(guess[i] * t[i] for i in range(3))
        side = _unit(tuple(guess[i] - d * t[i] for i in range(3)))
        up = _cross(t, side)
        prev_side = side
        frames.append((side, up))
    rings = []
    for k in range(n):
        side, up = frames[k]
        ring = []
        for s in range(segments + 1):
            a = 2 * math.pi * s / segments
            nrm = tuple(math.cos(a) * side[i] + math.sin(a) * up[i] for i in range(3))
            pos = tuple(path[k][i] + radii[k] * nrm[i] for i in range(3))
            ring.append(m.vertex(pos, nrm, colour))
        rings.append(ring)
    pairs = [(k, (k + 1) % n) for k in range(n if closed else n - 1)]
    for k0, k1 in pairs:
        for s in range(segments):
            a, b = rings[k0][s], rings[k0][s + 1]
            c, d = rings[k1][s + 1], rings[k1][s]
            # side x up is the direction of travel, so going round s and then forward winds outward.
            m.triangles.append((a, b, c))
            m.triangles.append((a, c, d))
    return m


def star_outline(points, outer, inner, turn=90):
    """A star's outline in x-y, counter-clockwise, its first point at `turn` degrees."""
    out = []
    for k in range(2 * points):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + 180 * k / points)
        out.append((r * math.cos(a), r * math.sin(a)))
    return out
