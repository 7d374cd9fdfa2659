/*
 * Supplies the matrices, the visibility test and the drawing order of a frame, without making a GL
 * call. A view-projection matrix becomes a frustum, whose planes are tested against bounding
 * spheres. planBatches() takes the items that are to be drawn and returns them reordered, with
 * batches that index into that new order. Items and batches therefore belong together and must not
 * be sorted separately afterwards.
 */
#include "platform/desktop/RenderPlan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace platform::desktop {

gl::Mat4 lookMatrix(Vec3 eye, Vec3 right, Vec3 up, Vec3 back) {
    gl::Mat4 view;
    Vec3 rows[3] = {right, up, back};
    for (int r = 0; r < 3; ++r) {
        view.at(r, 0) = rows[r].x;
        view.at(r, 1) = rows[r].y;
        view.at(r, 2) = rows[r].z;
        // Moves the eye to the origin: the row's product with eye plus this term is zero.
        view.at(r, 3) = -Vec3::dot(rows[r], eye);
    }
    return view;
}

gl::Mat4 viewProjectionOf(Vec3 eye, Vec3 right, Vec3 up, Vec3 forward, float fovDeg, float aspect, float nearZ,
                          float farZ) {
    gl::Mat4 view = lookMatrix(eye, right, up, -forward);
    float f = 1.0f / std::tan(fovDeg * kDeg2Rad * 0.5f);
    gl::Mat4 proj;
    proj.at(0, 0) = f / aspect;
    proj.at(1, 1) = f;
    // These two terms map the near plane to -1 and the far plane to 1 after the divide by w. At
    // view z = -nearZ the sum is -nearZ and w is nearZ, which gives -1.
    proj.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    proj.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
    proj.at(3, 2) = -1;
    proj.at(3, 3) = 0;
    return proj * view;
}

float boundingRadius(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return 0.8661f;   // half the diagonal of a unit cube
        case MeshKind::Sphere:
            return 0.5f;
        case MeshKind::Capsule:
            return 1.0f;
        case MeshKind::Cylinder:
            return 1.1181f;   // rim of a cap: sqrt(0.5² + 1²)
        case MeshKind::Plane:
            return 7.0711f;   // corner of the 10 x 10 plane
        case MeshKind::Quad:
            return 0.7072f;
        case MeshKind::Cone:
            return 0.7072f;   // rim of the base: sqrt(0.5² + 0.5²)
        case MeshKind::Torus:
            return 0.9f;
    }
    return 1.0f;
}

Frustum Frustum::fromViewProjection(const gl::Mat4& m) {
    // Each plane is the last row of the matrix plus or minus one of the others (Gribb and Hartmann).
    auto row = [&](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    auto w = row(3);
    Frustum f;
    int k = 0;
    for (int axis = 0; axis < 3; ++axis) {
        auto a = row(axis);
        // Plus comes before minus, which yields the planes in the order left, right, bottom, top,
        // near, far.
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            float d = w[3] + sign * a[3];
            float len = n.magnitude();
            // A unit normal makes n·p + d a distance in world units, which sees() needs to compare
            // it with a radius. A normal too short to divide by is left as it is.
            if (len > 1e-12f) {
                n = n * (1.0f / len);
                d /= len;
            }
            f.planes[k++] = {n, d};
        }
    }
    return f;
}

bool Frustum::sees(Vec3 centre, float radius) const {
    for (const Plane3& p : planes) {
        // At radius 0.5 a centre 0.6 behind the plane is rejected, while one 0.4 behind still
        // reaches in and passes.
        if (Vec3::dot(p.n, centre) + p.d < -radius) return false;
    }
    return true;
}

RenderPlan planBatches(std::vector<DrawItem> items) {
    RenderPlan plan;
    auto split = std::stable_partition(items.begin(), items.end(), [](const DrawItem& i) { return !i.transparent; });
    std::vector<DrawItem> opaque(items.begin(), split), clear(split, items.end());

    // Opaque: group by material and shape, nearest group first, nearest instance first inside a group.
    std::map<std::tuple<int, MeshKind, const Model*>, std::vector<DrawItem>> groups;
    for (const DrawItem& i : opaque) groups[{i.material, i.mesh, i.model}].push_back(i);
    std::vector<std::vector<DrawItem>*> order;
    for (auto& [key, list] : groups) {
        std::sort(list.begin(), list.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
        order.push_back(&list);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->front().distance < b->front().distance; });
    for (const auto* list : order) {
        // first is taken before the group is appended, so it points at the group's first item.
        Batch b{list->front().material,         list->front().mesh, false, static_cast<int>(plan.items.size()),
                static_cast<int>(list->size()), list->front().model};
        plan.items.insert(plan.items.end(), list->begin(), list->end());
        plan.batches.push_back(b);
    }

    // See-through: far to near; neighbours of one material and shape share a call.
    std::stable_sort(clear.begin(), clear.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    for (const DrawItem& i : clear) {
        if (!plan.batches.empty()) {
            Batch& last = plan.batches.back();
            // The transparent test keeps the first see-through item from joining the last opaque
            // batch. Only the latest batch is tried, as joining an earlier one would break the
            // far-to-near order.
            if (last.transparent && last.material == i.material && last.mesh == i.mesh && last.model == i.model) {
                plan.items.push_back(i);
                ++last.count;
                continue;
            }
        }
        plan.batches.push_back({i.material, i.mesh, true, static_cast<int>(plan.items.size()), 1, i.model});
        plan.items.push_back(i);
    }
    return plan;
}

}   // namespace platform::desktop
