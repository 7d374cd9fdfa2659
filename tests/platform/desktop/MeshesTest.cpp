// The built-in meshes as the renderer draws them: a texture on a face reads left to right when the face is
// looked at from the side it faces (a sign's words, not their mirror image).
#include <gtest/gtest.h>

#include "platform/desktop/Meshes.h"

using namespace platform;
using platform::desktop::buildMesh;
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

}   // namespace
