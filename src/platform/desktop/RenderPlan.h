// What the world renderer draws and in which order, worked out without OpenGL: frustum culling of bounding
// spheres, and batches of the visible meshes by material and shape. Internal to the desktop driver.
//
// A batch is one draw call: every visible renderer of one material and one shape, drawn instanced. Opaque
// batches go nearest first (the depth test then skips hidden pixels before they are shaded); within a batch
// the instances go nearest first too. See-through renderers are drawn from the far end to the near, so they
// never merge across another material: a batch of see-through ones holds a run of neighbours of the same
// material and shape in that order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/desktop/Gl.h"
#include "platform/fx/Renderer.h"

namespace platform::desktop {

/// World to a view looking along -`back` from `eye` (GL's convention), the rows being the view's axes.
gl::Mat4 lookMatrix(Vec3 eye, Vec3 right, Vec3 up, Vec3 back);
/// World to GL clip space for an eye looking along `forward` (the engine's +z; GL's view flips z).
gl::Mat4 viewProjectionOf(Vec3 eye, Vec3 right, Vec3 up, Vec3 forward, float fovDeg, float aspect, float nearZ,
                          float farZ);

/// The radius of the sphere around a built-in shape of unit scale, centred on the object (see Meshes.h for
/// the sizes).
float boundingRadius(MeshKind kind);

/// A plane n·p + d = 0 with n pointing into the visible side.
struct Plane3 {
    Vec3 n;
    float d = 0;
};

/// The six planes of what a view-projection (GL clip space) sees: left, right, bottom, top, near, far.
struct Frustum {
    std::array<Plane3, 6> planes;
    static Frustum fromViewProjection(const gl::Mat4& viewProjection);
    /// False only when the sphere lies wholly outside one plane (a sphere near a corner may still pass).
    bool sees(Vec3 centre, float radius) const;
};

/// One renderer that passed culling.
struct DrawItem {
    int material = 0;   // index into the frame's table of materials
    MeshKind mesh = MeshKind::Box;
    float distance = 0;   // squared, from the eye
    bool transparent = false;
    int source = 0;                 // the caller's index of the renderer
    const Model* model = nullptr;   // drawn instead of `mesh` when set
};

/// A run of items drawn with one call: `items[first, first + count)` of the planned order.
struct Batch {
    int material = 0;
    MeshKind mesh = MeshKind::Box;
    bool transparent = false;
    int first = 0, count = 0;
    const Model* model = nullptr;
};

struct RenderPlan {
    std::vector<DrawItem> items;   // in drawing order
    std::vector<Batch> batches;    // opaque ones first, then the see-through ones
};

/// Orders `items` and cuts them into batches as described above.
RenderPlan planBatches(std::vector<DrawItem> items);

}   // namespace platform::desktop
