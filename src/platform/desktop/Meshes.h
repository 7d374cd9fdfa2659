// The built-in shapes of MeshRenderer as triangle lists. Internal to the desktop driver.
//
// Sizes follow the usual editor primitives, centred on the object: Box 1 x 1 x 1; Sphere 1 across; Capsule
// and Cylinder 1 across and 2 high along y; Plane 10 x 10 in x-z facing up; Quad 1 x 1 in x-y facing back
// (-z); Cone 1 across and 1 high along y, tip up; Torus a ring in x-y, 1.8 across with a tube 0.4 thick
// (a portal stands upright, facing the ball).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/fx/Model.h"
#include "platform/fx/Renderer.h"

namespace platform::desktop {

/// The built-in shapes share the models' vertex layout; their vertices are white.
using Vertex3D = ModelVertex;

struct MeshData {
    std::vector<Vertex3D> vertices;
    std::vector<std::uint32_t> indices;   // triangles
};

/// How finely round shapes are cut: Fine for the picture (32 around, 16 pole to pole), Coarse for the sun's
/// shadow map (16 and 8), whose texels are a few centimetres wide: a coarse shape's outline strays from the
/// round one by 2 % of its radius, under a texel for anything up to a couple of metres across, at a quarter
/// of the triangles.
enum class MeshDetail { Fine, Coarse };

MeshData buildMesh(MeshKind kind, MeshDetail detail = MeshDetail::Fine);

}   // namespace platform::desktop
