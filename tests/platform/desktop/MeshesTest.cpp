// The built-in meshes as the renderer draws them: a texture on a face reads left to right when the face is
// looked at from the side it faces (a sign's words, not their mirror image); the shadow map's coarse shapes
// are the picture's shapes, only cut into fewer triangles.
#include <gtest/gtest.h>

#include "platform/desktop/Meshes.h"

using namespace platform;
using platform::desktop::buildMesh;
using platform::desktop::MeshData;
using platform::desktop::MeshDetail;
using platform::desktop::Vertex3D;

namespace {

// For every upright face (its normal level): u must grow towards the right of a viewer in front of the face,
// which is normal x up in the engine's left-handed axes (looking along +z, +x is to the right).
void expectUprightFacesReadLeftToRight(MeshKind kind, int expectedFaces) {
    const auto mesh = buildMesh(kind);
    int faces = 0;
    for (std::size_t first = 0; first + 3 < mesh.vertices.size(); first += 4) {
        const Vertex3D& a = mesh.vertices[first];
        Vec3 normal{a.nx, a.ny, a.nz};
        if (std::abs(normal.y) > 0.01f) continue;
        Vec3 viewersRight = Vec3::cross(normal, Vec3::up());
        for (std::size_t j = first + 1; j < first + 4; ++j) {
            const Vertex3D& b = mesh.vertices[j];
            if (std::abs(b.v - a.v) > 1e-5f || std::abs(b.u - a.u) < 1e-5f) continue;   // same row, other end
            Vec3 along{b.px - a.px, b.py - a.py, b.pz - a.pz};
            EXPECT_GT(Vec3::dot(along, viewersRight) * (b.u - a.u), 0)
                << "face with normal (" << normal.x << ", " << normal.z << ") reads mirrored";
            ++faces;
        }
    }
    EXPECT_EQ(faces, expectedFaces);
}

TEST(Meshes, TexturesOnUprightFacesReadLeftToRight) {
    expectUprightFacesReadLeftToRight(MeshKind::Box, 4);
    expectUprightFacesReadLeftToRight(MeshKind::Quad, 1);
}

struct Bounds {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};

Bounds boundsOf(const MeshData& m) {
    Bounds b;
    for (const Vertex3D& v : m.vertices) {
        b.lo = {std::min(b.lo.x, v.px), std::min(b.lo.y, v.py), std::min(b.lo.z, v.pz)};
        b.hi = {std::max(b.hi.x, v.px), std::max(b.hi.y, v.py), std::max(b.hi.z, v.pz)};
    }
    return b;
}

// A shadow drawn from the coarse shape has the fine one's size within a couple of centimetres a metre, costs
// at most half its triangles when the shape is round, and asking for one leaves the picture's shapes fine.
TEST(Meshes, CoarseShapesKeepTheSizeWithFewerTriangles) {
    struct Case {
        MeshKind kind;
        bool round;
    };
    const Case cases[] = {{MeshKind::Box, false},     {MeshKind::Sphere, true}, {MeshKind::Capsule, true},
                          {MeshKind::Cylinder, true}, {MeshKind::Plane, false}, {MeshKind::Quad, false},
                          {MeshKind::Cone, true},     {MeshKind::Torus, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const MeshData fine = buildMesh(c.kind);
        const MeshData coarse = buildMesh(c.kind, MeshDetail::Coarse);
        Bounds f = boundsOf(fine), k = boundsOf(coarse);
        for (float d :
             {f.lo.x - k.lo.x, f.lo.y - k.lo.y, f.lo.z - k.lo.z, f.hi.x - k.hi.x, f.hi.y - k.hi.y, f.hi.z - k.hi.z}) {
            EXPECT_NEAR(d, 0.0f, 0.02f);
        }
        if (c.round) {
            EXPECT_LE(coarse.indices.size() * 2, fine.indices.size());
        } else {
            EXPECT_EQ(coarse.indices.size(), fine.indices.size());
        }
        EXPECT_EQ(buildMesh(c.kind).indices.size(), fine.indices.size()) << "a coarse build left its cut behind";
    }
}

}   // namespace
