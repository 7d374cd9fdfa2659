// Index: shaders · matrices · frame (clear, sky, meshes, particles) · resources
#include "platform/desktop/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/fx/Light.h"
#include "platform/desktop/Meshes.h"
#include "platform/fx/Camera.h"
#include "platform/fx/Material.h"
#include "platform/fx/Model.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/RenderSettings.h"
#include "platform/widgets/Sprite.h"

namespace platform::desktop {

namespace {

// ============================================================================================== shaders =====

// Every lit program reads its object's matrices per instance (attributes 3 to 9), so one call draws every
// object of a batch. The light is worked out per vertex (exact for the flat faces most of the world is made
// of; the software renderer pays for every instruction per pixel): what the fragment gets is the ambient and
// sun light to multiply the surface by, the highlight to add, and, in the finer look, the fog and where the
// shadow map and the surface texture are.
const char* const kLitVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec4 uColor;
uniform float uGloss;
uniform float uReflection;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in float aReceive;
#ifdef VERTEX_COLORS
layout(location = 10) in vec4 aColor;   // a model's parts' colours (the built-in shapes are drawn without)
#define TINT aColor.rgb
#else
#define TINT vec3(1.0)
#endif
// The surface in the shade, and what the sun adds where it shines (with its highlight); without a texture
// the colour is in both already.
out vec3 vShade;
out vec3 vSun;
#ifdef DISSOLVE
out vec3 vLocal;
#endif
#ifdef UV
out vec2 vUv;
#endif
#ifdef HIGH
uniform mat4 uShadowMatrix;
uniform float uDetailScale;
uniform vec2 uFog;
out vec3 vShadow;
out vec4 vFog;
#ifdef DETAIL_WORLD
out vec2 vDetail;
#endif
#endif
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
    vec3 N = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    vec3 L = normalize(-uLightDirection);
    vec3 V = normalize(uEye - world);
    vec3 H = normalize(L + V);
    float diffuse = max(dot(N, L), 0.0);
    float specular = pow(max(dot(N, H), 0.0), mix(8.0, 96.0, uGloss)) * uGloss * uReflection;
    float facing = 1.0 - max(dot(N, V), 0.0);
    vec3 ambient = uAmbient;
#ifdef HIGH
    ambient *= 1.0 + 0.2 * N.y;   // more light from the sky than from the ground
#endif
    vec3 rim = ambient * (facing * facing * facing * 0.3 * uReflection);
#ifdef TEXTURE
    vShade = ambient * TINT;   // times the texture and colour per pixel, plus...
    vSun = uLightColor * diffuse * TINT;
#else
    vec3 color = uColor.rgb * TINT;
    vShade = color * ambient + rim;
    vSun = color * uLightColor * diffuse + uLightColor * specular;
#endif
#ifdef DISSOLVE
    vLocal = aPosition;
#endif
#ifdef UV
    vUv = aUv;
#endif
#ifdef HIGH
    // Shadow coordinates with the flag folded in: a surface that shows no shadows looks up past the map.
    vShadow = aReceive > 0.5 ? (uShadowMatrix * vec4(world, 1.0)).xyz : vec3(-1.0);
    float d = length(world - uEye);
    vFog = vec4(skyGradient(-V), smoothstep(uFog.x, uFog.y, d));
#ifdef DETAIL_WORLD
    vec3 an = abs(N);
    vDetail = (an.y > max(an.x, an.z) ? world.xz : (an.x > an.z ? world.zy : world.xy)) * uDetailScale;
#endif
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The sky's colour by direction: the sky draws it, and fog fades distant surfaces into the very same colour,
// so where the world ends nothing shows but sky.
const char* const kSkyGradient = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
vec3 skyGradient(vec3 d) {
    return d.y > 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(min(d.y * 1.3, 1.0)))
                     : mix(uSkyHorizon, uSkyGround, smoothstep(0.0, 0.4, -d.y));
}
)";

// Standard and dissolve materials: DISSOLVE cuts away where a noise of the object's own coordinates is below
// "_cutoff" (0 whole, 1 gone) and glows along the cut. Only the dissolve program discards, so the plain one
// keeps the early depth test. HIGH adds the surface texture, sun shadows, emission and fog.
const char* const kLitFragment = R"(
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uCutoff;
uniform vec3 uEdgeColor;
in vec3 vShade;
in vec3 vSun;
#ifdef DISSOLVE
in vec3 vLocal;
#endif
#ifdef UV
in vec2 vUv;
#endif
out vec4 fragColor;
#ifdef HIGH
uniform sampler2D uDetail;
uniform vec3 uEmission;
uniform highp sampler2DShadow uShadowMap;
uniform int uShadowOn;
in vec3 vShadow;
in vec4 vFog;
#ifdef DETAIL_WORLD
in vec2 vDetail;
#endif

float sunLight() {
    vec3 p = vShadow;
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = smoothstep(0.0, 0.08, min(edge.x, edge.y));   // no hard line where the map ends
    if (uShadowOn == 0 || fade <= 0.0 || p.z >= 1.0) return 1.0;
    // One filtered look-up: the sampler compares the four nearest texels and blends the answers.
    float s = texture(uShadowMap, vec3(p.xy, p.z - 0.0008));
    return mix(1.0, s, fade);
}
#endif

#ifdef DISSOLVE
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
#endif

void main() {
#ifdef TEXTURE
    vec4 base = texture(uTexture, vUv) * uColor;   // a picture's highlight is lost: signs are matte
#else
    vec4 base = vec4(1.0, 1.0, 1.0, uColor.a);
#endif
    float edge = 0.0;
#ifdef DISSOLVE
    if (uCutoff > 0.0) {
        float n = noise(vLocal * 6.0) * 0.65 + noise(vLocal * 13.0 + 7.0) * 0.35;
        if (n < uCutoff) discard;
        edge = 1.0 - smoothstep(0.0, 0.07, n - uCutoff);
    }
#endif
#ifdef HIGH
#if defined(DETAIL_WORLD)
    base.rgb *= texture(uDetail, vDetail).rgb;
#elif defined(DETAIL_MESH)
    base.rgb *= texture(uDetail, vUv).rgb;
#endif
    vec3 c = base.rgb * (vShade + vSun * sunLight()) + uEmission;
    c = mix(mix(c, uEdgeColor * 2.0, edge), vFog.rgb, vFog.a);
#else
    vec3 c = mix(base.rgb * (vShade + vSun), uEdgeColor * 2.0, edge);
#endif
    fragColor = vec4(c, base.a);
}
)";

// Depth only, for the shadow map.
const char* const kShadowVertex = R"(
uniform mat4 uViewProjection;
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uViewProjection * vec4(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p), 1.0);
}
)";
// The body is empty because the depth that ends up in the shadow map is written by the fixed depth
// stage, and the framebuffer it draws into has no colour attachment.
const char* const kShadowFragment = R"(
void main() {}
)";

// The sky: a dome of directions around the eye, drawn at the far plane. Its colours are worked out per
// vertex (the dome is finest near the horizon, where the gradient changes fastest); the sun's disc is a small
// quad of its own (kSunFragment), so no pixel of the wide sky pays for it. HIGH adds two layers of drifting
// clouds that thin out towards the horizon, in a variant of its own (CLOUDS) drawn only for a sky that has them:
// the software renderer runs both sides of a branch, so a sky without clouds would still pay for their texture
// on every pixel. Stars where the material's "_Stars" (0 to 1) asks for them are small quads of their own
// (kStarVertex), so the bare sky between them costs nothing.
const char* const kSkyVertex = R"(
uniform mat4 uRotation;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec2 uCloudOffset;
layout(location = 0) in vec3 aDirection;
out vec3 vColor;
#ifdef HIGH
out vec3 vCloud;   // where in the cloud pattern, and how much cloud the horizon lets through
out vec3 vDirection;
#else
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
#endif
void main() {
    vec3 d = aDirection;
    float sun = max(dot(d, -uSunDirection), 0.0);
#ifdef HIGH
    float s2 = sun * sun;
    float s8 = s2 * s2;
    s8 *= s8;
    vColor = skyGradient(d) + uSunColor * (s8 * s2 * 0.3);
    vCloud = vec3(d.xz / (max(d.y, 0.0) + 0.15) * 0.16 + uCloudOffset, smoothstep(0.0, 0.18, d.y));
    vDirection = d;
#else
    vec3 c = d.y > 0.0 ? mix(uHorizon, uTop, sqrt(d.y)) : mix(uHorizon, uGround, pow(-d.y, 0.35));
    float s4 = sun * sun;
    s4 *= s4;
    vColor = c + uSunColor * (s4 * s4 * s4 * 0.25);
#endif
    vec4 p = uRotation * vec4(d, 0.0);
    gl_Position = p.xyww;
}
)";

const char* const kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
#ifdef HIGH
uniform vec3 uCloudColor;
uniform float uCloudCover;
uniform sampler2D uClouds;
in vec3 vCloud;
in vec3 vDirection;
#endif
void main() {
#ifdef HIGH
    vec3 c = vColor;
#ifdef CLOUDS
    if (vCloud.z > 0.0) {
        float n = texture(uClouds, vCloud.xy).r;
        float cover = smoothstep(1.0 - uCloudCover, 1.0 - uCloudCover + 0.3, n) * vCloud.z;
        c = mix(c, uCloudColor * mix(0.74, 1.04, smoothstep(0.3, 0.95, n)), cover * 0.92);
    }
#endif
    fragColor = vec4(c, 1.0);
#else
    fragColor = vec4(vColor, 1.0);
#endif
}
)";

// The sun's disc: a quad around the sun's direction, added onto the sky. HIGH hides it behind the clouds.
const char* const kSunVertex = R"(
uniform mat4 uRotation;
uniform vec3 uCentre;
uniform vec3 uAcross;
uniform vec3 uAlong;
out vec3 vDirection;
void main() {
    vec2 c = vec2(gl_VertexID == 1 || gl_VertexID == 3 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);   // strip corners
    vDirection = uCentre + uAcross * c.x + uAlong * c.y;
    vec4 p = uRotation * vec4(vDirection, 0.0);
    gl_Position = p.xyww;
}
)";

// The cloud coordinates repeat the formula of kSkyVertex, here per pixel, so that the disc dims
// exactly where the dome shows cloud; change one and the other has to follow. Full cloud takes
// away 85 percent of the disc, and the last smoothstep lets that effect vanish at the horizon as
// the clouds do.
const char* const kSunFragment = R"(
uniform vec3 uCentre;
uniform vec3 uSunColor;
uniform float uPower;
uniform float uStrength;
in vec3 vDirection;
out vec4 fragColor;
#ifdef HIGH
uniform float uCloudCover;
uniform vec2 uCloudOffset;
uniform sampler2D uClouds;
#endif
void main() {
    vec3 d = normalize(vDirection);
    float sun = pow(max(dot(d, uCentre), 0.0), uPower) * uStrength;
#ifdef HIGH
    vec2 uv = d.xz / (max(d.y, 0.0) + 0.15) * 0.16 + uCloudOffset;
    float n = texture(uClouds, uv).r;
    sun *= 1.0 - 0.85 * smoothstep(1.0 - uCloudCover, 1.0 - uCloudCover + 0.3, n) * smoothstep(0.0, 0.18, d.y);
#endif
    fragColor = vec4(uSunColor * sun, 1.0);
}
)";

// The stars: a few thousand small quads fixed to the sky's directions, each a soft round point of its own
// brightness and tint, added onto the sky at the far plane.
const char* const kStarVertex = R"(
uniform mat4 uRotation;
layout(location = 0) in vec3 aDirection;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec3 aColor;
out vec2 vCorner;
out vec3 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vec4 p = uRotation * vec4(aDirection, 0.0);
    gl_Position = p.xyww;
}
)";

const char* const kStarFragment = R"(
in vec2 vCorner;
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor * smoothstep(1.0, 0.0, length(vCorner)), 1.0);
}
)";

// The corners arrive already in world space, built by drawParticles, so the camera matrix is the
// only transform. The 0 to 1 coordinates are what the fragment shader turns into a distance from
// the centre to cut the quad round.
const char* const kParticleVertex = R"(
uniform mat4 uViewProjection;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Round, soft-edged points: no texture needed for dust, sparks and flames.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (a <= 0.003) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// Glow of the dissolve's cut: the ball burns away in a warm orange unless the material says otherwise.
constexpr Color kDefaultEdge{1.0f, 0.45f, 0.1f, 1};

// The finer look's shadow map covers the view up to this far from the eye.
constexpr float kShadowDistance = 34.0f;
// ... and reaches this far back towards the sun for what casts into it.
constexpr float kShadowReach = 80.0f;

// ============================================================================================= matrices =====

void instanceOf(const Transform& t, bool receive, const MotionSmoothing::Correction* drawn,
                WorldRenderer::Instance& out) {
    // Turns a transform into the per-instance attributes of the lit and shadow programs. `drawn`
    // may be null; then the transform's own position and rotation are used. Scale is taken as it
    // is in both cases, since the correction touches only place and turn.
    Quat q = t.rotation();
    Vec3 s = t.lossyScale(), p = t.position();
    if (drawn) {
        p = drawn->point(p);
        q = drawn->rotation(q);
    }
    // The rotated unit axes are the columns of the rotation matrix, which saves a separate
    // quaternion to matrix conversion.
    Vec3 axes[3] = {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()};
    float scale[3] = {s.x, s.y, s.z};
    float pos[3] = {p.x, p.y, p.z};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            float axis[3] = {axes[c].x, axes[c].y, axes[c].z};
            // Scale multiplies whole columns, so it applies before the rotation. With no rotation,
            // a scale of (2, 1, 1) and a position of (5, 0, 0), the first row becomes 2, 0, 0, 5,
            // and the shader's dot with (x, y, z, 1) gives 2x + 5.
            out.rows[r * 4 + c] = axis[r] * scale[c];
        }
        out.rows[r * 4 + 3] = pos[r];
    }
    for (int c = 0; c < 3; ++c) {
        // Normals go through R * S^-1 (exact for rotation and scale without skew).
        float inv = std::fabs(scale[c]) > 1e-8f ? 1.0f / scale[c] : 0.0f;
        // Stored column by column, unlike the rows above, because the shader feeds these three
        // vectors to mat3(), which takes columns. A scale of 2 leaves 0.5 of the axis; a scale of
        // 0 gives 0 rather than an infinity that would spread through the lighting.
        out.normal[c * 3 + 0] = axes[c].x * inv;
        out.normal[c * 3 + 1] = axes[c].y * inv;
        out.normal[c * 3 + 2] = axes[c].z * inv;
    }
    // A float because it travels as a vertex attribute; the vertex shader tests it against 0.5.
    out.receive = receive ? 1.0f : 0.0f;
}

// Drops alpha; scaled() below keeps it unscaled, so brightening a colour does not change its
// opacity.
Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

/// The sun: the strongest active directional light.
const Light* sunOf(World& world) {
    // Null when no directional light is active, which render() answers with a default sun. The
    // comparison is strict, so of two equally strong lights the first one found wins. A light of
    // zero or negative intensity can still be returned; render() clamps its colour and refuses it
    // shadows.
    const Light* best = nullptr;
    for (Light* l : world.findObjectsOfType<Light>()) {
        if (l->isActiveAndEnabled() && l->type == LightType::Directional && (!best || l->intensity > best->intensity))
            best = l;
    }
    return best;
}

// Searching without the first letter matches both "Dissolve" and "dissolve". A material that
// merely carries a "_cutoff" property counts as well, whatever its shader is called.
bool isDissolve(const Material& m) { return m.shader.find("issolve") != std::string::npos || m.hasProperty("_cutoff"); }

/// Planes and quads are seen from both sides; closed shapes hide their inside.
bool isOpen(MeshKind k) { return k == MeshKind::Plane || k == MeshKind::Quad; }

/// A tileable cloud pattern: octaves of value noise on a wrapping lattice.
std::vector<unsigned char> cloudPattern(int n) {
    // Gives each lattice point a fixed pseudo-random value from 0 to 1. Coordinates wrap at the
    // period first, so with a period of 4 column 4 reads the same value as column 0; that is what
    // makes the pattern tile. Adding the period before the second remainder keeps negative
    // coordinates in range too.
    auto lattice = [](int x, int y, int period) {
        x = ((x % period) + period) % period;
        y = ((y % period) + period) % period;
        // The mixing is done on unsigned integers because their overflow wraps by definition;
        // signed ones would be undefined here.
        std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    std::vector<unsigned char> out(static_cast<std::size_t>(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float v = 0, amp = 0.5f, total = 0;
            // Five octaves, with 4, 8, 16, 32 and 64 cells across the picture and half the weight
            // each time, from 0.5 to 0.03125. Each period divides the next, and each wraps at its
            // own, so the sum still tiles.
            for (int period = 4; period <= 64; period *= 2) {
                // Splits the pixel's place into a cell and a fraction within it. For n = 256, x =
                // 100 and period 4 this gives 1.5625: cell 1, fraction 0.5625, which the smoothing
                // below turns into about 0.593 so that cell borders show no crease.
                float fx = static_cast<float>(x) * period / n, fy = static_cast<float>(y) * period / n;
                int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                float tx = fx - ix, ty = fy - iy;
                tx = tx * tx * (3 - 2 * tx);
                ty = ty * ty * (3 - 2 * ty);
                float a = lattice(ix, iy, period), b = lattice(ix + 1, iy, period);
                float c = lattice(ix, iy + 1, period), d = lattice(ix + 1, iy + 1, period);
                v += amp * ((a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty);
                total += amp;
                amp *= 0.5f;
            }
            // The weights add up to 0.96875, not 1, so dividing by their total stretches the
            // result to the full range before it becomes a byte.
            out[static_cast<std::size_t>(y) * n + x] =
                static_cast<unsigned char>(std::clamp(v / total, 0.0f, 1.0f) * 255);
        }
    return out;
}

}   // namespace

// ================================================================================================ frame =====

WorldRenderer::WorldRenderer() = default;

// The GL context the objects were made in must still be current here. It also has to cope with an
// init() that stopped half way: the delete calls for buffers and vertex arrays ignore the name 0,
// and the others are guarded.
WorldRenderer::~WorldRenderer() {
    for (const GpuMesh* m : {&dome_, &starField_}) {
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ibo);
        glDeleteVertexArrays(1, &m->vao);
    }
    for (auto* table : {&meshes_, &shadowMeshes_})
        for (auto& [kind, m] : *table) {
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
            glDeleteVertexArrays(1, &m.vao);
        }
    for (auto& [model, kept] : models_) {
        glDeleteBuffers(1, &kept.second.vbo);
        glDeleteBuffers(1, &kept.second.ibo);
        glDeleteVertexArrays(1, &kept.second.vao);
    }
    // Names whose picture could not be loaded map to the shared white texture, so those entries
    // are passed over here and the white one is deleted once further down.
    for (auto& [name, tex] : textures_) {
        if (tex != white_) glDeleteTextures(1, &tex);
    }
    for (auto& [variant, p] : lit_) {
        if (p.id) glDeleteProgram(p.id);
    }
    GLuint programs[] = {sky_, highSky_[0], highSky_[1], sun_, highSun_, stars_, particles_, shadow_};
    for (GLuint p : programs) {
        if (p) glDeleteProgram(p);
    }
    GLuint textures[] = {white_, clouds_, shadowMap_};
    for (GLuint t : textures) {
        if (t) glDeleteTextures(1, &t);
    }
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    GLuint buffers[] = {particleVbo_, instanceVbo_};
    for (GLuint b : buffers) {
        if (b) glDeleteBuffers(1, &b);
    }
    GLuint vaos[] = {emptyVao_, particleVao_};
    for (GLuint v : vaos) {
        if (v) glDeleteVertexArrays(1, &v);
    }
}

// Compiles one variant of the lit shaders: each bit of `variant` becomes a #define in front of
// both sources, so the vertex outputs and the fragment inputs agree. On success the uniform
// locations and the fixed texture units are filled in; on failure p.id is 0 and `error` is left to
// the caller to report.
bool WorldRenderer::buildLit(LitProgram& p, int variant, std::string& error) {
    const bool high = variant & kHigh;
    std::string defines, label = "lit";
    // Adds the name to the label as well, so an error message can tell which combination failed,
    // for example "lit HIGH TEXTURE".
    auto define = [&](int bit, const char* name) {
        if (!(variant & bit)) return;
        defines += std::string("#define ") + name + " 1\n";
        label += std::string(" ") + name;
    };
    define(kHigh, "HIGH");
    define(kDissolve, "DISSOLVE");
    define(kTexture, "TEXTURE");
    define(kDetailWorld, "DETAIL_WORLD");
    define(kDetailMesh, "DETAIL_MESH");
    define(kVertexColors, "VERTEX_COLORS");
    // The mesh's texture coordinates are passed on only if something samples with them: the
    // picture, or a surface texture laid on by them. A surface texture laid on by world position
    // has its own output, vDetail.
    if (variant & (kTexture | kDetailMesh)) defines += "#define UV 1\n";
    // The gradient function must stand before the lit source, whose fog calls skyGradient() under
    // HIGH. The plain variant has no fog and does without it.
    std::string vertex = defines + (high ? kSkyGradient : "") + kLitVertex;
    std::string fragment = defines + kLitFragment;
    p.id = gl::buildProgram(label.c_str(), vertex.c_str(), fragment.c_str(), error);
    if (!p.id) return false;
    // A uniform that a variant does not have, or that its compiler dropped, gets location -1. GL
    // silently ignores writes to -1, which is why the drawing code can set values without asking
    // which variant it holds.
    auto loc = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.viewProjection = loc("uViewProjection");
    p.color = loc("uColor");
    p.gloss = loc("uGloss");
    p.cutoff = loc("uCutoff");
    p.edgeColor = loc("uEdgeColor");
    p.lightDirection = loc("uLightDirection");
    p.lightColor = loc("uLightColor");
    p.ambient = loc("uAmbient");
    p.eye = loc("uEye");
    p.reflection = loc("uReflection");
    p.texture = loc("uTexture");
    p.detail = loc("uDetail");
    p.detailScale = loc("uDetailScale");
    p.emission = loc("uEmission");
    p.shadowMatrix = loc("uShadowMatrix");
    p.shadowMap = loc("uShadowMap");
    p.shadowTexel = loc("uShadowTexel");
    p.shadowOn = loc("uShadowOn");
    p.fog = loc("uFog");
    p.skyTop = loc("uSkyTop");
    p.skyHorizon = loc("uSkyHorizon");
    p.skyGround = loc("uSkyGround");
    // Sampler units are part of a program's own state, so setting them once here is enough. They
    // must match the units drawBatches binds: 0 for the picture, 1 for the surface texture, 2 for
    // the shadow map.
    glUseProgram(p.id);
    glUniform1i(p.texture, 0);
    glUniform1i(p.detail, 1);
    glUniform1i(p.shadowMap, 2);
    glUseProgram(0);
    return true;
}

// Looks a variant up and builds it on first use. The caller keeps the address of what is returned
// while it asks for more variants, so lit_ has to be a container that does not move its elements
// when it grows.
const WorldRenderer::LitProgram& WorldRenderer::lit(int variant) {
    auto it = lit_.find(variant);
    if (it != lit_.end()) return it->second;
    LitProgram p;
    std::string error;
    if (!buildLit(p, variant, error)) {
        Log::error(error + "; drawing with the plain program instead");
        // The replacement is stored under the variant that failed, so the next look-up finds it
        // and neither compiles nor logs again. It drops the picture and surface texture bits but
        // keeps the look, the dissolve and the per-vertex colours.
        return lit_[variant] = lit(variant & (kHigh | kDissolve | kVertexColors));
    }
    return lit_[variant] = p;
}

// Must run once, with a GL context current, before render(). Returns false with `error` set when a
// program does not build; a driver that cannot render into the shadow map is not a failure, it
// only costs the shadows.
bool WorldRenderer::init(std::string& error) {
    // The programs every frame may need are built now, so that a shader that does not build is told at once.
    for (int variant : {0, +kDissolve, +kTexture, +kHigh, kHigh | kDissolve, kHigh | kTexture}) {
        // Variants with surface textures or per-vertex colours are not in this list; lit() builds
        // those when a batch first asks for them.
        LitProgram p;
        if (!buildLit(p, variant, error)) return false;
        lit_[variant] = p;
    }
    std::string highSkyVertex = std::string("#define HIGH 1\n") + kSkyGradient + kSkyVertex;
    std::string highSunFragment = std::string("#define HIGH 1\n") + kSunFragment;
    // From here each program is built only if the one before it succeeded. The first failure
    // therefore leaves its message in `error` untouched, and testing the last program, shadow_,
    // answers for the whole chain.
    sky_ = gl::buildProgram("sky", kSkyVertex, kSkyFragment, error);
    // Builds the high sky twice, without and with the cloud code; drawSky picks between them with
    // the same kSkyClouds bit as index.
    for (int bits = 0; bits < 2 && sky_; ++bits) {
        std::string fragment =
            std::string("#define HIGH 1\n") + (bits & kSkyClouds ? "#define CLOUDS 1\n" : "") + kSkyFragment;
        highSky_[bits] = gl::buildProgram("sky (high)", highSkyVertex.c_str(), fragment.c_str(), error);
        if (!highSky_[bits]) return false;
    }
    sun_ = sky_ ? gl::buildProgram("sun", kSunVertex, kSunFragment, error) : 0;
    highSun_ = sun_ ? gl::buildProgram("sun (high)", kSunVertex, highSunFragment.c_str(), error) : 0;
    stars_ = highSun_ ? gl::buildProgram("stars", kStarVertex, kStarFragment, error) : 0;
    particles_ = stars_ ? gl::buildProgram("particles", kParticleVertex, kParticleFragment, error) : 0;
    shadow_ = particles_ ? gl::buildProgram("shadow", kShadowVertex, kShadowFragment, error) : 0;
    if (!shadow_) return false;
    shadowViewProjection_ = glGetUniformLocation(shadow_, "uViewProjection");
    // Holds no attributes. The sun's quad makes its corners from gl_VertexID, but a core profile
    // refuses to draw unless some vertex array is bound.
    glGenVertexArrays(1, &emptyVao_);
    buildDome();
    buildStars();
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    // Has to exist before the first mesh is uploaded, since upload() points the instance
    // attributes into it. The dome and the stars above do not use it, and the meshes are made on
    // demand while drawing.
    glGenBuffers(1, &instanceVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Nine floats per vertex, as drawParticles writes them: position at byte 0, corner coordinates
    // at 12, colour at 20, 36 bytes in all. The attribute pointers remember the buffer bound now,
    // so later frames only refill it.
    constexpr GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
    glBindVertexArray(0);
    // A single white texel, used where a material has no picture or the picture could not be
    // loaded: multiplying by white changes nothing, so no separate path is needed.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete and not read as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    constexpr int kClouds = 256;
    std::vector<unsigned char> clouds = cloudPattern(kClouds);
    glGenTextures(1, &clouds_);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    // Rows of one-byte texels are packed without padding, while GL assumes rows aligned to four
    // bytes. A width of 256 would happen to fit; another size might not.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kClouds, kClouds, 0, GL_RED, GL_UNSIGNED_BYTE, clouds.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The sky's cloud coordinates run outside 0 to 1, and the pattern was made to wrap, so
    // repeating it shows no seam between copies.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // Storage only, with no pixels given; drawShadowMap fills it each frame that has shadows.
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Turns a look-up into a comparison, as sampler2DShadow needs: 1 where the surface is no
    // deeper than the stored caster, else 0. With the linear filter above, four such answers are
    // blended, which softens the edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // There is no colour attachment, so colour output and reading are switched off; otherwise some
    // drivers report the framebuffer as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // With shadowFbo_ back at 0, render() leaves v.shadows false and the frame is drawn fully lit
    // by the sun. The default framebuffer has been bound again above in either case.
    if (!complete) {
        Log::warning("the shadow map cannot be rendered to on this driver; drawing without shadows");
        glDeleteFramebuffers(1, &shadowFbo_);
        shadowFbo_ = 0;
    }
    return true;
}

// Resolves a material into the flat state that drawing needs, once per frame: render() empties
// both tables first, so indices from an earlier frame mean nothing. Adding an entry may move the
// others, so a reference into materials_ holds only until the next call. A first use may also load
// textures from disk.
int WorldRenderer::materialIndex(const Material* source) {
    auto it = materialIndex_.find(source);
    if (it != materialIndex_.end()) return it->second;
    // Takes the place of a missing material. A null source is a key like any other, so all
    // renderers without a material share one entry and can be batched together.
    static const Material kPlain = [] {
        Material m;
        m.shader = "Standard";
        return m;
    }();
    const Material& m = source ? *source : kPlain;
    MaterialState s;
    s.source = source;
    s.color[0] = m.color.r;
    s.color[1] = m.color.g;
    s.color[2] = m.color.b;
    s.color[3] = m.color.a;
    // An alpha just short of 1 still counts as opaque: 0.9995 is drawn in the first pass with
    // depth writes, 0.99 is blended in the second.
    s.transparent = m.color.a < 0.999f;
    // The vertex shader turns this into both the width and the strength of the highlight: 0 gives
    // none at all, 1 gives the sharpest, with an exponent of 96. Clamping keeps the exponent
    // within 8 to 96.
    s.gloss = std::clamp(m.hasProperty("_Glossiness") ? m.getFloat("_Glossiness") : 0.3f, 0.0f, 1.0f);
    s.dissolve = isDissolve(m);
    s.cutoff = s.dissolve ? m.getFloat("_cutoff") : 0.0f;
    // White rather than no texture at all, so drawBatches can bind without asking. Whether the
    // shader samples it is decided by the variant bits below.
    s.texture = m.texture.empty() ? white_ : textureFor(m.texture);
    s.detail = m.detail.empty() ? white_ : textureFor(m.detail);
    // Above 0, the surface texture is laid on by world position: at 0.5 it repeats every two
    // units, however the object is scaled. At 0, it follows the mesh's own texture coordinates. A
    // negative value is treated as 0.
    s.detailScale = m.detail.empty() ? 0.0f : std::max(m.getFloat("_DetailScale"), 0.0f);
    s.variant = (s.dissolve ? kDissolve : 0) | (m.texture.empty() ? 0 : kTexture) |
                (m.detail.empty()    ? 0
                 : s.detailScale > 0 ? kDetailWorld
                                     : kDetailMesh);
    Color e = m.getColor("_EmissionColor");
    s.emission[0] = e.r;
    s.emission[1] = e.g;
    s.emission[2] = e.b;
    int index = static_cast<int>(materials_.size());
    // Stored before its index is handed out; the index is the position in materials_ that DrawItem
    // and Batch carry.
    materials_.push_back(s);
    materialIndex_.emplace(source, index);
    return index;
}

// Draws one frame of the 3D world: clear, view and sun, visible items, shadow map, opaque meshes,
// sky, see-through meshes, particles. The order matters, since each step uses the depth buffer or
// the tables that the earlier ones left behind.
void WorldRenderer::render(World& world, Vec2 size) {
    stats_ = {};
    // The camera component, else an object tagged "MainCamera" seen with the default lens (level content
    // written before cameras had a component of their own), else no 3D at all.
    static const Camera kDefaultLens;
    const Camera* camera = Camera::mainOf(world);
    const Transform* eye = camera ? &camera->transform() : nullptr;
    if (!camera) {
        if (GameObject* tagged = world.findWithTag("MainCamera")) {
            camera = &kDefaultLens;
            eye = &tagged->transform();
        }
    }
    // A camera that shows a sky still clears to the ambient colour; the dome then covers what the
    // meshes leave free. The ambient colour stays visible when the camera asks for a sky but none
    // is set.
    Color clear = camera && camera->clearFlags == CameraClear::SolidColor ? camera->backgroundColor
                  : camera                                                ? scaled(RenderSettings::ambientColor, 1.0f)
                           : Color{0.10f, 0.14f, 0.22f, 1};   // menus: the dusk blue behind the widgets
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear obeys the depth mask: with writes switched off, the old depths would survive and
    // hide the new frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;
    const bool high = RenderSettings::quality == RenderQuality::High;

    // Bodies are drawn between their physics steps (MotionSmoothing), and the camera with the one it follows.
    smoothing_ = world.system<MotionSmoothing>();
    // Must come before the first correctionFor(), which the camera and each instance ask below.
    // Without such a system in the world everything is drawn at its own transform.
    if (smoothing_) smoothing_->prepare(world);
    const Transform& ct = *eye;
    View v;
    v.eye = ct.position();
    // The camera gets the same shift as the object it follows. Otherwise that object would be
    // drawn between physics steps while the camera stood on one, and it would tremble on the
    // screen.
    if (GameObject* followed = camera->drawnWith.get(); followed && smoothing_) {
        if (const auto* c = smoothing_->correctionFor(followed->transform())) v.eye += c->shift();
    }
    v.right = ct.right();
    v.up = ct.up();
    v.forward = ct.forward();
    // The limits below keep the projection finite: no lens of 0 or 180 degrees, a near plane above
    // 0, a far plane beyond the near one, and no division by a window height of 0.
    float fov = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
    v.nearZ = std::max(camera->nearClipPlane, 1e-3f);
    v.farZ = std::max(camera->farClipPlane, v.nearZ * 1.001f);
    v.aspect = size.x / std::max(size.y, 1.0f);
    // Half the height of the view at distance 1: for 60 degrees it is 0.577, so at distance 10 the
    // view reaches 5.77 above and below its axis. drawShadowMap finds the corners of the view from
    // it.
    v.tanHalfFov = std::tan(fov * kDeg2Rad * 0.5f);
    v.fovDeg = fov;
    v.viewProjection = viewProjectionOf(v.eye, v.right, v.up, v.forward, fov, v.aspect, v.nearZ, v.farZ);
    // No light in the scene: a default sun from high up behind the left shoulder, so nothing is drawn black.
    const Light* sun = sunOf(world);
    // The way the light travels, not the way to the sun; the shaders and drawSky negate it when
    // they need the latter.
    v.sunDirection = sun ? sun->transform().forward() : Vec3(0.3f, -0.8f, 0.5f).normalized();
    v.sunColor = sun ? rgb(sun->color) * std::max(sun->intensity, 0.0f) : Vec3(1, 0.96f, 0.88f);
    const bool skybox = camera->clearFlags == CameraClear::Skybox && RenderSettings::skybox;
    if (skybox) {
        const Material& sky = *RenderSettings::skybox;
        float exposure = sky.hasProperty("_Exposure") ? sky.getFloat("_Exposure") : 1.0f;
        v.skyTop = rgb(sky.color) * exposure;
        // Without a horizon colour of its own, the sky's colour is washed towards white: (0.2,
        // 0.4, 0.8) becomes (0.63, 0.72, 0.90). The ground falls back on a slightly darker
        // horizon, so that fog and dome still meet.
        v.skyHorizon = sky.hasColor("_HorizonColor") ? rgb(sky.getColor("_HorizonColor")) * exposure
                                                     : (v.skyTop + Vec3{1, 1, 1} * 1.2f) * 0.45f;
        v.skyGround = sky.hasColor("_GroundColor") ? rgb(sky.getColor("_GroundColor")) * exposure : v.skyHorizon * 0.9f;
        // Fog only where there is a sky to fade into.
        v.fogEnd = RenderSettings::fogEnd > 0 ? RenderSettings::fogEnd : v.farZ * 0.45f;
        // The start stays below the end, because smoothstep needs two distinct edges. With a far
        // plane at 1000 and nothing set, the fog ends at 450 and can start no later than 427.5.
        v.fogStart = std::min(std::max(RenderSettings::fogStart, 0.0f), v.fogEnd * 0.95f);
    } else {
        v.fogStart = v.fogEnd = 1e30f;
    }

    // One walk over the renderers; each material is resolved once.
    materials_.clear();
    // Both tables belong together: an index kept here would otherwise point into the emptied
    // materials_.
    materialIndex_.clear();
    std::vector<MeshRenderer*> renderers;
    for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>()) {
        if (r->isActiveAndEnabled()) renderers.push_back(r);
    }
    stats_.renderers = static_cast<int>(renderers.size());

    Frustum frustum = Frustum::fromViewProjection(v.viewProjection);
    std::vector<DrawItem> items;
    items.reserve(renderers.size());
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        MeshRenderer* r = renderers[i];
        const Transform& t = r->transform();
        Vec3 s = t.lossyScale(), p = t.position();
        // The bounding sphere grows with the largest scale, whatever its sign: a radius of 1 with
        // a scale of (1, -3, 2) counts as 3. That may keep an object that is just out of view but
        // does not lose one for being stretched.
        float radius = radiusOf(*r) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        if (!frustum.sees(p, radius)) continue;
        int mi = materialIndex(r->sharedMaterial.get());
        // The squared distance is enough for ordering. The loop index goes along as `source`,
        // because planning may reorder the items, and through it an item finds its renderer again;
        // `renderers` must not change until the frame is drawn.
        items.push_back(
            {mi, r->mesh, (p - v.eye).sqrMagnitude(), materials_[mi].transparent, static_cast<int>(i), r->model.get()});
    }
    stats_.drawn = static_cast<int>(items.size());
    RenderPlan plan = planBatches(std::move(items));
    stats_.batches = static_cast<int>(plan.batches.size());

    // Shadows need the high look, a working framebuffer and a real light. The default sun casts
    // none, as `sun` is null then.
    v.shadows = high && shadowFbo_ && sun && sun->intensity > 0;
    if (v.shadows) {
        drawShadowMap(v, renderers);
        // Drawing the shadow map left the viewport at the map's size.
        glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    }
    // Counted only now, since the shadow pass also resolves the materials of casters that the
    // camera does not see.
    stats_.materials = static_cast<int>(materials_.size());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);   // the meshes wind counter-clockwise seen from outside; the view's z flip mirrors that
    // The sky goes after the opaque meshes: it is at the far plane, so only the pixels nothing covers pay for
    // it (the ground hides half the picture). See-through meshes come after the sky, which they show.
    uploadInstances(plan.items, renderers);
    // Both calls of drawBatches read the one instance upload above, so nothing may upload in
    // between.
    drawBatches(v, plan, renderers, false);
    if (skybox) drawSky(*RenderSettings::skybox, v);
    drawBatches(v, plan, renderers, true);
    drawParticles(world, v);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Moves the clouds on by a sixtieth of a second per drawn frame, however long the frame took.
    // Frames without a camera return earlier and do not count.
    skyTime_ += 1.0 / 60.0;
}

// Fits a box along the sunlight around the near part of the view, draws the casters' depth into
// the map, and leaves in v.shadowMatrix the transform from world to map that drawBatches hands to
// the shaders. It takes over the viewport and the instance buffer, so render() sets the one and
// refills the other afterwards.
void WorldRenderer::drawShadowMap(View& v, const std::vector<MeshRenderer*>& renderers) {
    // The light's frame: z along the sunlight, x and y across it.
    Vec3 z = v.sunDirection.normalized();
    // With the sun nearly overhead, the up axis would be parallel to z and their cross product
    // close to zero, leaving no direction to normalize. The x axis takes over there.
    Vec3 helper = std::fabs(z.y) > 0.99f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 x = Vec3::cross(helper, z).normalized();
    Vec3 y = Vec3::cross(z, x);
    // The part of the view the map covers, as light-space bounds of its corners.
    float nearD = v.nearZ, farD = std::min(kShadowDistance, v.farZ);
    // Starts inside out, so that the first corner sets both bounds.
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (float d : {nearD, farD}) {
        // Half the height and width of the view at distance d. At 34 units with a 60 degree lens
        // and a 16:9 window that is about 19.6 by 34.9.
        float h = d * v.tanHalfFov, w = h * v.aspect;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                Vec3 c = v.eye + v.forward * d + v.right * (w * sx) + v.up * (h * sy);
                float l[3] = {Vec3::dot(c, x), Vec3::dot(c, y), Vec3::dot(c, z)};
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], l[k]);
                    hi[k] = std::max(hi[k], l[k]);
                }
            }
    }
    // A square map, its origin on whole texels, so the shadows' edges stay put while the camera moves.
    float extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    // The world size of one texel: a box 51.2 units wide on a map of 1024 texels would give 0.05.
    float texel = extent / shadowSize_;
    for (int k = 0; k < 2; ++k) {
        float mid = (lo[k] + hi[k]) * 0.5f;
        // Rounds the corner down to a multiple of that size: with 0.05, a corner at 3.137 goes to
        // 3.10. A moving camera then shifts the map by whole texels, and an edge keeps falling on
        // the same ones. The upper bound is set from the rounded one, so the box stays square.
        lo[k] = std::floor((mid - extent * 0.5f) / texel) * texel;
        hi[k] = lo[k] + extent;
    }
    // Smaller z is nearer the sun, so this makes room for casters that stand outside the view but
    // throw their shadow into it. The little added at the far end keeps surfaces at the very edge
    // of the box inside it.
    lo[2] -= kShadowReach;
    hi[2] += 2.0f;
    gl::Mat4 view = lookMatrix({0, 0, 0}, x, y, z * -1.0f);   // GL looks along -z: the light's z flipped
    gl::Mat4 ortho;
    // Maps lo to -1 and hi to +1 on each axis: for 10 and 30 the factor is 0.1 and the offset -2,
    // so 10 gives -1 and 30 gives 1. Only the entries that differ from the identity are written,
    // so a new Mat4 has to start as one.
    ortho.at(0, 0) = 2 / (hi[0] - lo[0]);
    ortho.at(0, 3) = -(hi[0] + lo[0]) / (hi[0] - lo[0]);
    ortho.at(1, 1) = 2 / (hi[1] - lo[1]);
    ortho.at(1, 3) = -(hi[1] + lo[1]) / (hi[1] - lo[1]);
    // View z is minus the light's depth: depth lo[2] maps to -1, hi[2] to +1.
    ortho.at(2, 2) = -2 / (hi[2] - lo[2]);
    ortho.at(2, 3) = -(hi[2] + lo[2]) / (hi[2] - lo[2]);
    gl::Mat4 lightViewProjection = ortho * view;
    // Clip space runs from -1 to 1, texture coordinates and stored depth from 0 to 1; halving and
    // adding 0.5 takes one to the other. Baking it into the matrix spares the shader the step, and
    // since the projection is orthographic no division by w is needed either.
    gl::Mat4 bias;
    for (int k = 0; k < 3; ++k) {
        bias.at(k, k) = 0.5f;
        bias.at(k, 3) = 0.5f;
    }
    v.shadowMatrix = bias * lightViewProjection;

    // Casters: opaque, casting, not dissolved away, inside the light's box; one call per shape. Built-in round
    // shapes are cut coarser than the picture's (MeshDetail::Coarse): the software renderer pays for every
    // vertex, and balls, eyes, quills and posts are most of them. A model is drawn as it is.
    Frustum box = Frustum::fromViewProjection(lightViewProjection);
    std::vector<DrawItem> casters;
    // Goes through the whole list of active renderers, not the visible items: something behind the
    // camera can still cast a shadow into the picture.
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        MeshRenderer* r = renderers[i];
        if (!r->castShadows) continue;
        // May add an entry to materials_, so the reference is good for this round of the loop
        // only.
        const MaterialState& m = materials_[materialIndex(r->sharedMaterial.get())];
        if (m.transparent || (m.dissolve && m.cutoff >= 0.999f)) continue;
        const Transform& t = r->transform();
        Vec3 s = t.lossyScale();
        float radius = radiusOf(*r) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        if (!box.sees(t.position(), radius)) continue;
        // Material, distance and transparency are the same for each caster, which leaves the shape
        // as the only thing that separates batches: a hundred balls of different colours can go in
        // one call.
        casters.push_back({0, r->mesh, 0, false, static_cast<int>(i), r->model.get()});
    }
    RenderPlan plan = planBatches(std::move(casters));
    stats_.shadowCasters = static_cast<int>(plan.items.size());
    stats_.shadowBatches = static_cast<int>(plan.batches.size());

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);   // planes cast from both sides; closed shapes' backs keep thin walls shadowed
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes. Without it, surfaces
    // would shade themselves in stripes, since one texel covers a stretch of slightly different
    // depths. The small constant subtracted in sunLight() works the same way.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadow_);
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, lightViewProjection.m);
    // Fills the shared instance buffer with the casters, so these batches have to be drawn before
    // render() uploads the visible items.
    uploadInstances(plan.items, renderers);
    for (const Batch& b : plan.batches) {
        // Models have no coarse version and share their upload with the picture; built-in shapes
        // come from the separate table of coarse meshes.
        const GpuMesh& gm = b.model ? shapeOf(b, plan, renderers) : shadowMesh(b.mesh);
        glBindVertexArray(gm.vao);
        bindInstances(gm, b.first);
        glDrawElementsInstanced(GL_TRIANGLES, gm.count, GL_UNSIGNED_INT, nullptr, b.count);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Back to the default framebuffer, or the picture itself would be drawn into the shadow map.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Writes instance k for item k of the plan. The two must stay in step, because Batch::first counts
// in both: bindInstances uses it for the buffer, shapeOf for the items.
void WorldRenderer::uploadInstances(const std::vector<DrawItem>& items, const std::vector<MeshRenderer*>& renderers) {
    instances_.resize(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        const MeshRenderer* r = renderers[static_cast<std::size_t>(items[k].source)];
        const Transform& t = r->transform();
        instanceOf(t, r->receiveShadows, smoothing_ ? smoothing_->correctionFor(t) : nullptr, instances_[k]);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Room for at least one instance even when nothing is drawn, so the attribute pointers do not
    // refer to an empty buffer. Specifying the whole store anew also lets draws already issued
    // keep the old contents.
    auto bytes = static_cast<GLsizeiptr>(std::max<std::size_t>(instances_.size(), 1) * sizeof(Instance));
    glBufferData(GL_ARRAY_BUFFER, bytes, instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);
}

// Points the instance attributes of the bound vertex array at a batch's first instance. An
// instanced draw counts from 0, so the start has to be put into the pointers. The caller must have
// bound the mesh's vertex array, since that is where the pointers are stored.
void WorldRenderer::bindInstances(const GpuMesh&, int first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The byte offset into the buffer: for first = 10, ten whole instances are skipped before the
    // field's own offset is added.
    auto at = [&](std::size_t offset) {
        return reinterpret_cast<void*>(static_cast<std::size_t>(first) * sizeof(Instance) + offset);
    };
    constexpr GLsizei stride = sizeof(Instance);
    for (int r = 0; r < 3; ++r) {
        // A row is four floats, 16 bytes, for locations 3 to 5; a normal column is three floats,
        // 12 bytes, for locations 6 to 8. These numbers must agree with the layout locations in
        // kLitVertex and kShadowVertex.
        glVertexAttribPointer(3 + r, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, rows) + r * 16));
        glVertexAttribPointer(6 + r, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) + r * 12));
    }
    glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, receive)));
}

// Makes a sphere of unit directions: 20 rings of 49 points, 980 vertices and 5472 indices. Only
// direction counts, since the sky shader multiplies it with w = 0 and puts it at the far plane, so
// the radius is arbitrary.
void WorldRenderer::buildDome() {
    // Rings of elevation, closest together around the horizon.
    const float elevations[] = {-90, -45, -25, -12, -6, -3, -1, 0, 1, 2.5f, 5, 8, 12, 17, 24, 33, 45, 60, 75, 90};
    constexpr int kAround = 48;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    for (float e : elevations) {
        float el = e * kDeg2Rad;
        // Goes up to and including kAround: the last point repeats the first, so the triangles
        // need no wrap-around at the seam.
        for (int k = 0; k <= kAround; ++k) {
            float az = 2 * kPi * k / kAround;
            vertices.insert(vertices.end(), {std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az)});
        }
    }
    auto rows = static_cast<std::uint32_t>(std::size(elevations));
    for (std::uint32_t r = 0; r + 1 < rows; ++r)
        for (std::uint32_t k = 0; k < kAround; ++k) {
            // One cell between two rings, as two triangles. The first has a = 0 and b = 49 and
            // gives 0, 1, 49 and 1, 50, 49. At the poles one of the two has no area and draws
            // nothing. The winding does not matter because drawSky switches culling off.
            std::uint32_t a = r * (kAround + 1) + k, b = a + kAround + 1;
            indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    glGenVertexArrays(1, &dome_.vao);
    glGenBuffers(1, &dome_.vbo);
    glGenBuffers(1, &dome_.ibo);
    glBindVertexArray(dome_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, dome_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dome_.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
    dome_.count = static_cast<GLsizei>(indices.size());
}

// Scatters the stars once, as ready triangles in one buffer, so that drawSky only chooses how many
// to draw.
void WorldRenderer::buildStars() {
    // About one star in fifty cells of a grid of directions 1/160 apart, as many as the sky had when they were
    // worked out per pixel; each a quad 0.42 of a cell in radius. A fixed seed: the same sky every run.
    constexpr int kCount = 6400;
    constexpr float kHalf = 0.42f / 160.0f;
    // Must not be 0: the xorshift steps below would then return 0 for ever.
    std::uint32_t state = 0x9e3779b9u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Keeps the upper 24 bits, which a float holds exactly, and divides by 2 to the 24th: the
        // result is at least 0 and always below 1.
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    std::vector<float> vertices;
    vertices.reserve(kCount * 6 * 8);
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < kCount; ++i) {
        // An even height together with an even angle spreads points evenly over a sphere; choosing
        // an even elevation angle instead would crowd them at the poles. The max guards the root
        // against a slightly negative rounding error.
        float y = 2 * next() - 1, az = 2 * kPi * next(), r = std::sqrt(std::max(0.0f, 1 - y * y));
        Vec3 d{r * std::cos(az), y, r * std::sin(az)};
        // Two directions across the line of sight span the star's quad. Near the poles another
        // helper axis is used, as the usual one would be almost parallel to d.
        Vec3 helper = std::fabs(d.y) > 0.99f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        Vec3 across = Vec3::cross(helper, d).normalized(), along = Vec3::cross(d, across);
        float bright = 0.35f + 0.65f * next(), warm = next();
        // Blends between two tints: 0 gives the orange one, 1 the bluish one. The brightness drawn
        // beside it, from 0.35 to just under 1, scales the result.
        Vec3 tint = Vec3{1.0f, 0.86f, 0.7f} * (1 - warm) + Vec3{0.72f, 0.84f, 1.0f} * warm;
        for (const auto& c : corners) {
            Vec3 p = d + across * (c[0] * kHalf) + along * (c[1] * kHalf);
            // Eight floats per vertex: position, corner, colour. The corner coordinates go to the
            // fragment shader, which works out the distance from the star's centre from them. The
            // attribute offsets below, 12 and 20 bytes, follow this order.
            vertices.insert(vertices.end(),
                            {p.x, p.y, p.z, c[0], c[1], tint.x * bright, tint.y * bright, tint.z * bright});
        }
    }
    glGenVertexArrays(1, &starField_.vao);
    glGenBuffers(1, &starField_.vbo);
    glBindVertexArray(starField_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, starField_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    starField_.count = kCount * 6;
}

// Draws the dome, then adds the stars and the sun's disc to it. Needs the depth test render() has
// set to less-or-equal: the sky's depth is exactly that of a cleared buffer, so with a strict test
// no part of it would appear.
void WorldRenderer::drawSky(const Material& sky, const View& v) {
    const bool high = RenderSettings::quality == RenderQuality::High;
    // Directions only: the view's rotation and lens without its position.
    gl::Mat4 rotation = viewProjectionOf({0, 0, 0}, v.right, v.up, v.forward, v.fovDeg, v.aspect, v.nearZ, v.farZ);
    float cover = std::clamp(sky.hasProperty("_Clouds") ? sky.getFloat("_Clouds") : 0.45f, 0.0f, 1.0f);
    // One second's worth of frames moves the clouds by 0.004 of the pattern, a minute's worth by
    // 0.24. The remainder is taken in double precision before narrowing, so a long run does not
    // make the motion coarse.
    float drift = static_cast<float>(std::fmod(skyTime_ * 0.004, 1.0));
    float stars = std::clamp(sky.hasProperty("_Stars") ? sky.getFloat("_Stars") : 0.0f, 0.0f, 1.0f);
    // Cover of 0 selects the variant without the cloud look-up. Uniforms that variant lacks are
    // still set below and have no effect.
    GLuint p = high ? highSky_[cover > 0 ? kSkyClouds : 0] : sky_;
    glUseProgram(p);
    auto set3 = [&](GLuint prog, const char* name, Vec3 x) {
        glUniform3f(glGetUniformLocation(prog, name), x.x, x.y, x.z);
    };
    glUniformMatrix4fv(glGetUniformLocation(p, "uRotation"), 1, GL_FALSE, rotation.m);
    set3(p, "uSunDirection", v.sunDirection);
    set3(p, "uSunColor", v.sunColor);
    if (high) {
        set3(p, "uSkyTop", v.skyTop);
        set3(p, "uSkyHorizon", v.skyHorizon);
        set3(p, "uSkyGround", v.skyGround);
        set3(p, "uCloudColor", sky.hasColor("_CloudColor") ? rgb(sky.getColor("_CloudColor")) : Vec3{1, 1, 1});
        glUniform1f(glGetUniformLocation(p, "uCloudCover"), cover);
        glUniform2f(glGetUniformLocation(p, "uCloudOffset"), drift, drift * 0.4f);
        glUniform1i(glGetUniformLocation(p, "uClouds"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, clouds_);
    } else {
        set3(p, "uTop", v.skyTop);
        set3(p, "uHorizon", v.skyHorizon);
        set3(p, "uGround", rgb(RenderSettings::ambientColor) * 0.6f);
    }
    // The sky must not leave depth behind, and the eye is inside the dome, so its faces are drawn
    // whichever way they wind. Depth writes are turned back on at the end.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(dome_.vao);
    glDrawElements(GL_TRIANGLES, dome_.count, GL_UNSIGNED_INT, nullptr);

    glEnable(GL_BLEND);
    // Plain adding: black parts of a star's or the sun's quad leave the sky as it is, and neither
    // needs sorting.
    glBlendFunc(GL_ONE, GL_ONE);
    if (high && stars > 0) {
        // The field is in random order, so its first part is as even over the sky as the whole.
        glUseProgram(stars_);
        glUniformMatrix4fv(glGetUniformLocation(stars_, "uRotation"), 1, GL_FALSE, rotation.m);
        glBindVertexArray(starField_.vao);
        // Rounds to whole stars before multiplying by six vertices: a setting of 0.5 draws 3200 of
        // the 6400, that is 19200 vertices. Scaling the vertex count directly could cut a quad in
        // two.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(std::lround(starField_.count / 6 * stars)) * 6);
    }

    // The disc, added on: wide enough for its brightness to fade out before the quad's edge.
    Vec3 centre = v.sunDirection * -1.0f;
    // Same choice of helper axis as for the stars, here for a sun almost straight overhead.
    Vec3 helper = std::fabs(centre.y) > 0.99f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 across = Vec3::cross(helper, centre).normalized(), along = Vec3::cross(centre, across);
    const float half = 0.11f;   // tan of about 6°
    GLuint s = high ? highSun_ : sun_;
    glUseProgram(s);
    glUniformMatrix4fv(glGetUniformLocation(s, "uRotation"), 1, GL_FALSE, rotation.m);
    set3(s, "uCentre", centre);
    set3(s, "uAcross", across * half);
    set3(s, "uAlong", along * half);
    set3(s, "uSunColor", v.sunColor);
    // The higher the power, the smaller the disc. At the middle of the quad's edge the cosine is
    // about 0.994; raised to 900 and times 4 that leaves about 0.02, and to 700 and times 3 about
    // 0.04. A lower power needs a larger `half`, or the square would show.
    glUniform1f(glGetUniformLocation(s, "uPower"), high ? 700.0f : 900.0f);
    glUniform1f(glGetUniformLocation(s, "uStrength"), high ? 3.0f : 4.0f);
    // The cloud texture is still bound to unit 0 from the dome. Cover and drift have to be the
    // values given to the dome, or the disc would dim beside the clouds instead of behind them.
    if (high) {
        glUniform1f(glGetUniformLocation(s, "uCloudCover"), cover);
        glUniform2f(glGetUniformLocation(s, "uCloudOffset"), drift, drift * 0.4f);
        glUniform1i(glGetUniformLocation(s, "uClouds"), 0);
    }
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Draws one half of the plan, opaque or see-through, changing program, material and culling only
// when a batch differs from the one before. Needs the plan's items in the instance buffer. It
// leaves blending and culling off and depth writes on, which drawSky and drawParticles build on.
void WorldRenderer::drawBatches(const View& v, const RenderPlan& plan, const std::vector<MeshRenderer*>& renderers,
                                bool transparentPass) {
    const bool high = RenderSettings::quality == RenderQuality::High;
    Vec3 ambient = rgb(RenderSettings::ambientColor) * std::clamp(RenderSettings::ambientIntensity, 0.0f, 8.0f);
    float reflection = std::clamp(RenderSettings::reflectionIntensity, 0.0f, 4.0f);
    // The frame's uniforms, once per program that draws.
    auto begin = [&](const LitProgram& p) {
        // Uniform values stay with their program, so they survive a switch to another one and
        // back; that is why once per pass is enough.
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, v.viewProjection.m);
        glUniform3f(p.lightDirection, v.sunDirection.x, v.sunDirection.y, v.sunDirection.z);
        glUniform3f(p.lightColor, v.sunColor.x, v.sunColor.y, v.sunColor.z);
        glUniform3f(p.ambient, ambient.x, ambient.y, ambient.z);
        glUniform3f(p.eye, v.eye.x, v.eye.y, v.eye.z);
        glUniform1f(p.reflection, reflection);
        glUniform3f(p.edgeColor, kDefaultEdge.r, kDefaultEdge.g, kDefaultEdge.b);
        if (high) {
            glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, v.shadowMatrix.m);
            glUniform1i(p.shadowOn, v.shadows ? 1 : 0);
            glUniform2f(p.shadowTexel, 1.0f / shadowSize_, 1.0f / shadowSize_);
            glUniform2f(p.fog, v.fogStart, v.fogEnd);
            glUniform3f(p.skyTop, v.skyTop.x, v.skyTop.y, v.skyTop.z);
            glUniform3f(p.skyHorizon, v.skyHorizon.x, v.skyHorizon.y, v.skyHorizon.z);
            glUniform3f(p.skyGround, v.skyGround.x, v.skyGround.y, v.skyGround.z);
            glActiveTexture(GL_TEXTURE2);
            // Without shadows uShadowOn is 0 and sunLight() answers 1 before it reads the map.
            glBindTexture(GL_TEXTURE_2D, v.shadows ? shadowMap_ : 0);
        }
    };
    // Local to the call on purpose: the view and the light change from frame to frame, so each
    // pass has to send them again.
    std::vector<const LitProgram*> begun;
    const LitProgram* current = nullptr;
    int material = -1;
    int culling = -1;
    // See-through surfaces are still tested against the opaque depth but do not write their own,
    // so one of them cannot blot out another drawn later behind it.
    if (transparentPass) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    for (const Batch& b : plan.batches) {
        if (b.transparent != transparentPass) continue;
        const MaterialState& m = materials_[b.material];
        // The plain look draws neither surface textures nor their picture coordinates.
        // Only a model's batch reads per-vertex colours: the software renderer pays for every attribute it fetches.
        const int colors = b.model ? kVertexColors : 0;
        // In the high look a model with a dissolve material asks for dissolve, high and vertex
        // colours together. The plain look masks the surface texture bits away, so materials that
        // differ only in those share a program.
        const LitProgram& want = lit((high ? m.variant | kHigh : m.variant & (kDissolve | kTexture)) | colors);
        // Programs are compared by address, which works because lit() returns the stored element
        // itself and not a copy.
        if (current != &want) {
            current = &want;
            if (std::find(begun.begin(), begun.end(), &want) == begun.end()) {
                begin(want);
                begun.push_back(&want);
            } else {
                glUseProgram(want.id);
            }
            // Colour, gloss and the rest are uniforms of the program just left, so the new one
            // needs them even if the material is the same. No index is -1, which forces the block
            // below to run.
            material = -1;
        }
        if (material != b.material) {
            // Per-material state, once for all of its batches in a row.
            material = b.material;
            glUniform4fv(current->color, 1, m.color);
            glUniform1f(current->gloss, m.gloss);
            glUniform1f(current->cutoff, m.cutoff);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m.texture);
            if (high) {
                glUniform1f(current->detailScale, m.detailScale);
                glUniform3fv(current->emission, 1, m.emission);
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, m.detail);
            }
        }
        int open = !b.model && isOpen(b.mesh) ? 1 : 0;
        if (open != culling) {
            // Starts at -1 so that the first batch sets the state, whatever was left before.
            // Models count as closed and hide their back faces, as the built-in solids do.
            culling = open;
            if (open) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
        }
        // May upload the shape on first use, which binds and unbinds vertex arrays, so it has to
        // come before the bind below.
        const GpuMesh& gm = shapeOf(b, plan, renderers);
        glBindVertexArray(gm.vao);
        // Needs the vertex array bound just above: the pointers are written into it.
        bindInstances(gm, b.first);
        glDrawElementsInstanced(GL_TRIANGLES, gm.count, GL_UNSIGNED_INT, nullptr, b.count);
    }
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Builds camera-facing quads for the particles of the active systems on the CPU, blended ones
// first and additive ones after, and draws them from one buffer in up to two calls.
void WorldRenderer::drawParticles(World& world, const View& v) {
    const bool high = RenderSettings::quality == RenderQuality::High;
    std::vector<float> data;
    struct Sprite3 {
        Vec3 p;
        float size;
        Color c;
        float distance;
    };
    // Alpha-blended sprites are sorted far to near; additive ones add up in any order, after them.
    std::vector<Sprite3> blended, added;
    for (ParticleSystem* ps : world.findObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled()) continue;
        // Particles kept in the system's own space grow with it, by its x scale alone; those kept
        // in world space ignore the scale.
        float scale = ps->simulationSpace == SimulationSpace::Local ? ps->transform().lossyScale().x : 1.0f;
        // The plain look has no additive particles: there they are sorted and blended with the
        // others.
        auto& out = high && ps->additive ? added : blended;
        for (const Particle& p : ps->particles()) {
            Vec3 w = ps->worldPosition(p);
            float size = p.size * std::fabs(scale);
            Color c = p.color;
            if (high) {
                // Over its life a particle goes from its start colour and size to the system's end ones.
                float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
                // The end values are factors, not absolute sizes or colours: a size of 2 with an
                // end size of 0.5 is 2 at birth, 1.5 halfway and 1 at the end. A lifetime of 0
                // keeps the start values instead of dividing by it.
                size *= 1 + (ps->endSize - 1) * t;
                Color e = ps->endColor;
                c = {c.r * (1 + (e.r - 1) * t), c.g * (1 + (e.g - 1) * t), c.b * (1 + (e.b - 1) * t),
                     c.a * (1 + (e.a - 1) * t)};
            }
            // Squared distances sort the same way as real ones and save a root per particle.
            out.push_back({w, size, c, (w - v.eye).sqrMagnitude()});
        }
    }
    // Returns before any GL state is touched, so there is nothing to restore.
    if (blended.empty() && added.empty()) return;
    // Blending mixes with what is already there, so the farthest has to be drawn first, across all
    // systems and not within each.
    std::sort(blended.begin(), blended.end(),
              [](const Sprite3& a, const Sprite3& b) { return a.distance > b.distance; });
    data.reserve((blended.size() + added.size()) * 6 * 9);
    auto emit = [&](const std::vector<Sprite3>& list) {
        for (const Sprite3& s : list) {
            // Half the size along the camera's right and up, so each quad is parallel to the
            // screen wherever it stands.
            Vec3 r = v.right * (s.size * 0.5f), u = v.up * (s.size * 0.5f);
            Vec3 corners[4] = {s.p - r - u, s.p + r - u, s.p + r + u, s.p - r + u};
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Two triangles sharing the diagonal from corner 0 to corner 2. Their winding is free,
            // since drawBatches leaves culling off.
            for (int k : {0, 1, 2, 0, 2, 3}) {
                data.insert(data.end(),
                            {corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1], s.c.r, s.c.g, s.c.b, s.c.a});
            }
        }
    };
    // This order fixes the ranges below: with 10 blended and 4 added particles, the first call
    // draws vertices 0 to 59 and the second 24 more from 60 on.
    emit(blended);
    emit(added);
    glUseProgram(particles_);
    glUniformMatrix4fv(glGetUniformLocation(particles_, "uViewProjection"), 1, GL_FALSE, v.viewProjection.m);
    glEnable(GL_BLEND);
    // Particles are hidden by solid things in front of them but write no depth, so their soft
    // edges do not cut holes into each other.
    glDepthMask(GL_FALSE);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    auto blendedVertices = static_cast<GLsizei>(blended.size() * 6);
    if (blendedVertices) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, 0, blendedVertices);
    }
    if (!added.empty()) {
        // Adds light weighted by alpha and never darkens what is behind, which is why the order
        // within this group does not matter.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDrawArrays(GL_TRIANGLES, blendedVertices, static_cast<GLsizei>(added.size() * 6));
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// ============================================================================================ resources =====

float WorldRenderer::radiusOf(const MeshRenderer& r) { return r.model ? r.model->radius : boundingRadius(r.mesh); }

// Built and uploaded when a batch first needs the shape, then kept until the renderer is
// destroyed.
const WorldRenderer::GpuMesh& WorldRenderer::mesh(MeshKind kind) {
    auto it = meshes_.find(kind);
    if (it != meshes_.end()) return it->second;
    MeshData data = buildMesh(kind);
    return meshes_[kind] = upload(data.vertices, data.indices);
}

// Has a table of its own because the same MeshKind has a finer upload in mesh(); sharing one table
// would put the coarse shape into the picture or the fine one into the shadow pass.
const WorldRenderer::GpuMesh& WorldRenderer::shadowMesh(MeshKind kind) {
    auto it = shadowMeshes_.find(kind);
    if (it != shadowMeshes_.end()) return it->second;
    MeshData data = buildMesh(kind, MeshDetail::Coarse);
    return shadowMeshes_[kind] = upload(data.vertices, data.indices);
}

const WorldRenderer::GpuMesh& WorldRenderer::shapeOf(const Batch& b, const RenderPlan& plan,
                                                     const std::vector<MeshRenderer*>& renderers) {
    if (!b.model) return mesh(b.mesh);
    // Keyed by the model's address, which is sound only as long as that model stays alive; the
    // entry made below sees to it.
    auto it = models_.find(b.model);
    if (it != models_.end()) return it->second.second;
    // Uploaded once; the renderer's hold on the model is kept with it, so its address is never reused for
    // another model while the upload stands.
    const MeshRenderer* r = renderers[static_cast<std::size_t>(plan.items[static_cast<std::size_t>(b.first)].source)];
    auto& kept = models_[b.model];
    // The batch carries a bare pointer, so the owning one is fetched from the renderer of the
    // batch's first item. It also means that a model, once drawn, stays in memory as long as this
    // renderer does.
    kept.first = r->model;
    kept.second = upload(b.model->vertices, b.model->indices);
    return kept.second;
}

// Creates the buffers of a mesh and a vertex array that covers both its vertices and the instance
// data, so that one mesh layout serves the lit and the shadow programs. The caller keeps the
// GpuMesh, and the destructor frees what the tables hold.
WorldRenderer::GpuMesh WorldRenderer::upload(const std::vector<Vertex3D>& vertices,
                                             const std::vector<std::uint32_t>& indices) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex3D)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array remembers this binding, so a draw needs only the array. Unbinding the index
    // buffer before the array would erase it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Position, normal and texture coordinates are expected as the first eight floats of Vertex3D,
    // at bytes 0, 12 and 24; reordering its fields breaks these offsets. The colour further down
    // is found by offsetof.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(10);
    // Normalized bytes: 255 arrives in the shader as 1.0. Programs built without VERTEX_COLORS
    // simply do not read this attribute.
    glVertexAttribPointer(10, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex3D),
                          reinterpret_cast<void*>(offsetof(Vertex3D, r)));
    // Per instance: the rows of the model matrix, the columns of the normal matrix, the shadow flag. Where in
    // the instance buffer they start is set for each batch (bindInstances).
    for (GLuint a = 3; a <= 9; ++a) {
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Gives the freshly enabled attributes a valid source at once; it has to happen while the
    // vertex array is still bound.
    bindInstances(m, 0);
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(indices.size());
    return m;
}

// Returns a texture for the name, loading it the first time. Failures are remembered too, as the
// white texture, so a missing file is looked for and logged once and not each frame.
GLuint WorldRenderer::textureFor(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    GLuint tex = white_;
    // Surface textures live in content/textures; any sprite of content/sprites may be a texture too.
    std::filesystem::path file = contentFolder() / "textures" / (name + ".png");
    // The textures folder wins over a sprite of the same name. If neither exists, the path ends up
    // empty, which the next test takes as not found.
    if (!std::filesystem::exists(file)) {
        auto sprite = Assets::get<Sprite>(name);
        file = sprite ? sprite->file : std::filesystem::path();
    }
    if (file.empty()) {
        Log::error("material texture \"" + name + "\" is neither in content/textures nor a sprite; drawing without it");
    } else {
        int w = 0, h = 0, channels = 0;
        // Asks for four channels whatever the file has, so the pixel data matches the GL_RGBA
        // upload; a picture without alpha comes out opaque.
        unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            Log::error("cannot decode texture " + file.string() + ": " + stbi_failure_reason());
        } else {
            // Replaces the white fallback only now, when there are pixels to fill the new texture
            // with.
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            // Needed by the minifying filter set next, which reads between mipmap levels; without
            // them the texture would be incomplete.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            // GL has taken its own copy by now, so the decoded pixels can go.
            stbi_image_free(pixels);
        }
    }
    return textures_[name] = tex;
}

}   // namespace platform::desktop
