#include "platform/desktop/Meshes.h"

#include <cmath>

namespace platform::desktop {

namespace {

// How finely round shapes are cut, around and pole to pole; set by buildMesh for the shape it builds.
thread_local int segmentsAround = 32;
thread_local int ringsPoleToPole = 16;

void addQuad(MeshData& m, Vec3 origin, Vec3 uAxis, Vec3 vAxis, Vec3 normal) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (auto& c : uv) {
        Vec3 p = origin + uAxis * c[0] + vAxis * c[1];
        m.vertices.push_back({p.x, p.y, p.z, normal.x, normal.y, normal.z, c[0], 1 - c[1]});
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// Turns the pictures of vertices [first, last) round left to right. addQuad's u follows its first axis, which
/// for the sides below points to the left of someone looking at the face from outside.
void mirrorU(MeshData& m, std::size_t first, std::size_t last) {
    for (std::size_t k = first; k < last; ++k) m.vertices[k].u = 1 - m.vertices[k].u;
}

/// A surface of revolution about y: `profile(t)` gives (radius, y, normal radial part, normal y) for t in
/// [0, 1] from bottom to top.
template <class Profile>
void addRevolution(MeshData& m, int rows, Profile profile) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int r = 0; r <= rows; ++r) {
        float t = static_cast<float>(r) / rows;
        auto [radius, y, nr, ny] = profile(t);
        for (int s = 0; s <= segmentsAround; ++s) {
            float a = 2 * kPi * s / segmentsAround;
            float c = std::cos(a), sn = std::sin(a);
            m.vertices.push_back(
                {radius * c, y, radius * sn, nr * c, ny, nr * sn, static_cast<float>(s) / segmentsAround, 1 - t});
        }
    }
    auto row = static_cast<std::uint32_t>(segmentsAround + 1);
    for (int r = 0; r < rows; ++r) {
        for (int s = 0; s < segmentsAround; ++s) {
            std::uint32_t a = base + r * row + s, b = a + row;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

/// A flat disc at height y facing up (+1) or down (-1).
void addDisc(MeshData& m, float radius, float y, float facing) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({0, y, 0, 0, facing, 0, 0.5f, 0.5f});
    for (int s = 0; s <= segmentsAround; ++s) {
        float a = 2 * kPi * s / segmentsAround;
        float c = std::cos(a), sn = std::sin(a);
        m.vertices.push_back({radius * c, y, radius * sn, 0, facing, 0, 0.5f + 0.5f * c, 0.5f + 0.5f * sn});
    }
    for (int s = 0; s < segmentsAround; ++s) {
        auto a = centre + 1 + s;
        m.indices.insert(m.indices.end(), {centre, a, a + 1});
    }
}

struct Ring {
    float radius, y, nr, ny;
};

}   // namespace

MeshData buildMesh(MeshKind kind, MeshDetail detail) {
    segmentsAround = detail == MeshDetail::Fine ? 32 : 16;
    ringsPoleToPole = detail == MeshDetail::Fine ? 16 : 8;
    MeshData m;
    switch (kind) {
        case MeshKind::Box: {
            const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
            addQuad(m, {-0.5f, -0.5f, 0.5f}, x, y, z);     // front (+z)
            addQuad(m, {0.5f, -0.5f, -0.5f}, -x, y, -z);   // back
            addQuad(m, {0.5f, -0.5f, 0.5f}, -z, y, x);     // right
            addQuad(m, {-0.5f, -0.5f, -0.5f}, z, y, -x);   // left
            // A picture on a side reads left to right seen from outside: u runs along normal x up, the viewer's right.
            mirrorU(m, 0, m.vertices.size());
            addQuad(m, {-0.5f, 0.5f, 0.5f}, x, -z, y);     // top
            addQuad(m, {-0.5f, -0.5f, -0.5f}, x, z, -y);   // bottom
            break;
        }
        case MeshKind::Sphere:
            addRevolution(m, ringsPoleToPole, [](float t) {
                float phi = kPi * (t - 0.5f);
                return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
            });
            break;
        case MeshKind::Capsule:
            // Half spheres of radius 0.5 joined by a cylinder of height 1: 2 end to end.
            addRevolution(m, ringsPoleToPole + 1, [](float t) {
                int half = ringsPoleToPole / 2;
                float k = t * (ringsPoleToPole + 1);
                float phi = k <= half ? kPi * (k / ringsPoleToPole - 0.5f) : kPi * ((k - 1) / ringsPoleToPole - 0.5f);
                float lift = k <= half ? -0.5f : 0.5f;
                return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi) + lift, std::cos(phi), std::sin(phi)};
            });
            break;
        case MeshKind::Cylinder:
            addRevolution(m, 1, [](float t) { return Ring{0.5f, -1 + 2 * t, 1, 0}; });
            addDisc(m, 0.5f, 1, 1);
            addDisc(m, 0.5f, -1, -1);
            break;
        case MeshKind::Cone: {
            float slope = std::sqrt(1.0f / 1.25f);   // normal of a side rising 1 over 0.5
            addRevolution(m, 1, [slope](float t) {
                return Ring{0.5f * (1 - t) + 1e-4f, -0.5f + t, slope, 0.5f * slope};
            });
            addDisc(m, 0.5f, -0.5f, -1);
            break;
        }
        case MeshKind::Plane: {
            // 10 x 10 cells, so lighting and dissolve noise have vertices to work with.
            for (int i = 0; i < 10; ++i)
                for (int j = 0; j < 10; ++j) addQuad(m, {-5.0f + i, 0, 5.0f - j}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
            for (std::size_t k = 0; k < m.vertices.size(); ++k) {   // one texture over the whole plane
                m.vertices[k].u = (m.vertices[k].px + 5) / 10;
                m.vertices[k].v = (5 - m.vertices[k].pz) / 10;
            }
            break;
        }
        case MeshKind::Quad:
            addQuad(m, {0.5f, -0.5f, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
            mirrorU(m, 0, m.vertices.size());   // as a box's side: not mirrored seen from the side it faces
            break;
        case MeshKind::Torus: {
            constexpr float major = 0.7f, minor = 0.2f;
            for (int i = 0; i <= segmentsAround; ++i) {
                float a = 2 * kPi * i / segmentsAround;
                for (int j = 0; j <= ringsPoleToPole; ++j) {
                    float b = 2 * kPi * j / ringsPoleToPole;
                    Vec3 n{std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b)};
                    Vec3 p{std::cos(a) * major + n.x * minor, std::sin(a) * major + n.y * minor, n.z * minor};
                    m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, static_cast<float>(i) / segmentsAround,
                                          static_cast<float>(j) / ringsPoleToPole});
                }
            }
            auto row = static_cast<std::uint32_t>(ringsPoleToPole + 1);
            for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segmentsAround); ++i)
                for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(ringsPoleToPole); ++j) {
                    std::uint32_t a = i * row + j, b = a + row;
                    m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
                }
            break;
        }
    }
    return m;
}

}   // namespace platform::desktop
