// Index: shaders · matrices · frame (clear, sky, meshes, particles) · resources
#include "platform/desktop/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/desktop/Light.h"
#include "platform/desktop/Meshes.h"
#include "platform/fx/Camera.h"
#include "platform/fx/Material.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/RenderSettings.h"
#include "platform/widgets/Sprite.h"

namespace platform::desktop {

namespace {

// ============================================================================================== shaders =====

const char* const kLitVertex = R"(
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vLocal = aPosition;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Standard and dissolve materials share one program: the dissolve cuts away where a noise of the object's own
// coordinates is below "_cutoff" (0 whole, 1 gone) and glows along the cut.
const char* const kLitFragment = R"(
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uGloss;
uniform float uReflection;
uniform int uDissolve;
uniform float uCutoff;
uniform vec3 uEdgeColor;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec2 vUv;
out vec4 fragColor;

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

void main() {
    vec4 base = texture(uTexture, vUv) * uColor;
    float edge = 0.0;
    if (uDissolve == 1 && uCutoff > 0.0) {
        float n = noise(vLocal * 6.0) * 0.65 + noise(vLocal * 13.0 + 7.0) * 0.35;
        if (n < uCutoff) discard;
        edge = 1.0 - smoothstep(0.0, 0.07, n - uCutoff);
    }
    vec3 N = normalize(vNormal);
    vec3 L = normalize(-uLightDirection);
    vec3 V = normalize(uEye - vWorld);
    vec3 H = normalize(L + V);
    float diffuse = max(dot(N, L), 0.0);
    float specular = pow(max(dot(N, H), 0.0), mix(8.0, 96.0, uGloss)) * uGloss * uReflection;
    float rim = pow(1.0 - max(dot(N, V), 0.0), 3.0) * 0.3 * uReflection;
    vec3 c = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * specular + uAmbient * rim;
    fragColor = vec4(mix(c, uEdgeColor * 2.0, edge), base.a);
}
)";

// The sky: one triangle over the whole picture at the far plane, coloured by the view ray's height.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Rebuilds the view ray of each pixel from the camera axes and picks a colour by its height. The
// exponents below 1 make the colour change fastest near the horizon: a height of 0.25 is already
// halfway to the top colour. The sun direction is the way the light travels, hence the minus. The
// power of 900 draws a small disc and the power of 12 a wide glow.
const char* const kSkyFragment = R"(
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uScale;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec3 d = normalize(uForward + vNdc.x * uScale.x * uRight + vNdc.y * uScale.y * uUp);
    vec3 c = d.y > 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.5)) : mix(uHorizon, uGround, pow(-d.y, 0.35));
    float sun = max(dot(d, -uSunDirection), 0.0);
    c += uSunColor * (pow(sun, 900.0) * 4.0 + pow(sun, 12.0) * 0.25);
    fragColor = vec4(c, 1.0);
}
)";

// There is no model matrix, because drawParticles writes corners already in world space.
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

// ============================================================================================= matrices =====

gl::Mat4 modelMatrix(const Transform& t, float normal[9]) {
    // Builds the object's placement from its rotated axes: each column is an axis times its scale,
    // the last column is the position. The bottom row stays as Mat4 creates it. `normal` receives
    // nine floats, column by column, as glUniformMatrix3fv expects without transposing.
    Quat q = t.rotation();
    Vec3 s = t.lossyScale(), p = t.position();
    Vec3 axes[3] = {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()};
    float scale[3] = {s.x, s.y, s.z};
    gl::Mat4 m;
    for (int c = 0; c < 3; ++c) {
        m.at(0, c) = axes[c].x * scale[c];
        m.at(1, c) = axes[c].y * scale[c];
        m.at(2, c) = axes[c].z * scale[c];
        // Normals go through R * S^-1 (exact for rotation and scale without skew).
        float inv = std::fabs(scale[c]) > 1e-8f ? 1.0f / scale[c] : 0.0f;
        // Dividing by the scale keeps normals perpendicular on stretched objects: a scale of 2
        // along an axis halves that part. A scale near zero gives 0 instead of an infinite value.
        // The shader normalizes, so the length does not matter.
        normal[c * 3 + 0] = axes[c].x * inv;
        normal[c * 3 + 1] = axes[c].y * inv;
        normal[c * 3 + 2] = axes[c].z * inv;
    }
    m.at(0, 3) = p.x;
    m.at(1, 3) = p.y;
    m.at(2, 3) = p.z;
    return m;
}

/// World to GL clip space. The engine looks along +z; GL along -z, so the view flips z.
gl::Mat4 viewProjectionOf(Vec3 eye, Vec3 right, Vec3 up, Vec3 forward, float fovDeg, float aspect, float nearZ,
                          float farZ) {
    // The rows are the camera's axes, and the last column moves the eye to the origin. With the
    // eye at (0, 0, -10) looking along +z, the world origin gets a view z of -10, ten units ahead
    // in GL's terms.
    gl::Mat4 view;
    Vec3 rows[3] = {right, up, -forward};
    for (int r = 0; r < 3; ++r) {
        view.at(r, 0) = rows[r].x;
        view.at(r, 1) = rows[r].y;
        view.at(r, 2) = rows[r].z;
        view.at(r, 3) = -Vec3::dot(rows[r], eye);
    }
    // The inverse tangent of half the vertical field of view: 90 degrees gives 1, a narrower view
    // gives more and so magnifies. Dividing by the aspect for x keeps shapes undistorted on a wide
    // picture.
    float f = 1.0f / std::tan(fovDeg * kDeg2Rad * 0.5f);
    gl::Mat4 proj;
    proj.at(0, 0) = f / aspect;
    proj.at(1, 1) = f;
    // Together with the next value this maps the near plane to depth -1 and the far plane to 1
    // after the division by w. It needs nearZ and farZ to differ, which render() sees to.
    proj.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    proj.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
    // Puts the distance ahead of the eye into w, which produces the perspective. The 1 on the
    // diagonal has to go for that, so (3, 3) is set to 0.
    proj.at(3, 2) = -1;
    proj.at(3, 3) = 0;
    // The view is applied first, then the projection; the order cannot be swapped.
    return proj * view;
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }
// Scales the colour channels and leaves alpha as it is.
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

/// The sun: the strongest active directional light.
const Light* sunOf(World& world) {
    // Stays null when no active directional light exists; render() then falls back to a default
    // sun. With equal intensities the first one found wins.
    const Light* best = nullptr;
    for (Light* l : world.findObjectsOfType<Light>()) {
        if (l->isActiveAndEnabled() && l->type == LightType::Directional && (!best || l->intensity > best->intensity))
            best = l;
    }
    return best;
}

bool isDissolve(const Material& m) {
    // Leaving out the first letter matches both "Dissolve" and "dissolve". A "_cutoff" property is
    // enough by itself, whatever the shader is called.
    return m.shader.find("issolve") != std::string::npos || m.hasProperty("_cutoff");
}

} // namespace

// ================================================================================================ frame =====

WorldRenderer::WorldRenderer() = default;

// Needs the GL context to be current still.
WorldRenderer::~WorldRenderer() {
    for (auto& [kind, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    for (auto& [name, tex] : textures_) {
        // Names whose picture could not be loaded map to the shared white texture, which is
        // deleted once below.
        if (tex != white_) glDeleteTextures(1, &tex);
    }
    GLuint programs[] = {lit_, sky_, particles_};
    for (GLuint p : programs) {
        if (p) glDeleteProgram(p);
    }
    if (white_) glDeleteTextures(1, &white_);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
    GLuint vaos[] = {emptyVao_, particleVao_};
    for (GLuint v : vaos) {
        if (v) glDeleteVertexArrays(1, &v);
    }
}

bool WorldRenderer::init(std::string& error) {
    // Each program is built only if the one before succeeded, so testing the last covers all three
    // and `error` keeps the first failure.
    lit_ = gl::buildProgram("lit", kLitVertex, kLitFragment, error);
    sky_ = lit_ ? gl::buildProgram("sky", kSkyVertex, kSkyFragment, error) : 0;
    particles_ = sky_ ? gl::buildProgram("particles", kParticleVertex, kParticleFragment, error) : 0;
    if (!particles_) return false;
    // Looked up once: the per-mesh uniforms are set hundreds of times a frame.
    litUniforms_ = {glGetUniformLocation(lit_, "uModel"),  glGetUniformLocation(lit_, "uNormalMatrix"),
                    glGetUniformLocation(lit_, "uColor"),  glGetUniformLocation(lit_, "uGloss"),
                    glGetUniformLocation(lit_, "uDissolve"), glGetUniformLocation(lit_, "uCutoff"),
                    glGetUniformLocation(lit_, "uEdgeColor")};
    // The sky takes its corners from gl_VertexID and has no attributes, but a core profile context
    // still requires a bound vertex array to draw.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Nine floats, 36 bytes: position at 0, texture coordinates at 12, colour at 20. The order in
    // which drawParticles fills its data has to match.
    constexpr GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
    glBindVertexArray(0);
    // White leaves the material colour unchanged when multiplied, so untextured meshes use the
    // same shader.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void WorldRenderer::render(World& world, Vec2 size) {
    // The camera component, else an object tagged "MainCamera" seen with the default lens (level content
    // written before cameras had a component of their own), else no 3D at all.
    static const Camera kDefaultLens;
    // `camera` and `eye` are set together: the lens may come from the default while the position
    // comes from the tagged object. Both are null when neither is found.
    const Camera* camera = Camera::mainOf(world);
    const Transform* eye = camera ? &camera->transform() : nullptr;
    if (!camera) {
        if (GameObject* tagged = world.findWithTag("MainCamera")) {
            camera = &kDefaultLens;
            eye = &tagged->transform();
        }
    }
    // With the Skybox setting but no skybox material, nothing is drawn over this colour and the
    // ambient colour remains as the background.
    Color clear = camera && camera->clearFlags == CameraClear::SolidColor ? camera->backgroundColor
                  : camera ? scaled(RenderSettings::ambientColor, 1.0f)
                           : Color{0.10f, 0.14f, 0.22f, 1};   // menus: the dusk blue behind the widgets
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear respects the depth mask. If writing were still off from earlier drawing, old depths
    // would survive and hide the new frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The picture has been cleared by now, so a world without a camera still gives the widgets a
    // fresh background.
    if (!camera) return;

    const Transform& ct = *eye;
    View v;
    v.eye = ct.position();
    v.right = ct.right();
    v.up = ct.up();
    v.forward = ct.forward();
    // The limits keep the projection finite: the tangent is 0 at 0 degrees and grows without bound
    // towards 180. Near must be above zero and far beyond near, or the depth terms divide by zero;
    // near 0.3 with far 0.1 gives far 0.3003.
    float fov = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
    float nearZ = std::max(camera->nearClipPlane, 1e-3f);
    float farZ = std::max(camera->farClipPlane, nearZ * 1.001f);
    // A height of 0 counts as 1, so there is no division by zero.
    v.aspect = size.x / std::max(size.y, 1.0f);
    // Taken from the same clamped angle as the projection, so the sky's rays line up with the
    // meshes.
    v.tanHalfFov = std::tan(fov * kDeg2Rad * 0.5f);
    v.viewProjection = viewProjectionOf(v.eye, v.right, v.up, v.forward, fov, v.aspect, nearZ, farZ);
    // No light in the scene: a default sun from high up behind the left shoulder, so nothing is drawn black.
    const Light* sun = sunOf(world);
    // The direction is the way the light travels, so the shaders negate it to get the way towards
    // the sun.
    v.sunDirection = sun ? sun->transform().forward() : Vec3(0.3f, -0.8f, 0.5f).normalized();
    // A negative intensity counts as 0, since it would subtract light.
    v.sunColor = sun ? rgb(sun->color) * std::max(sun->intensity, 0.0f) : Vec3(1, 0.96f, 0.88f);

    glEnable(GL_DEPTH_TEST);
    // The sky lies at exactly the depth the buffer is cleared to. A plain "less" test would reject
    // it everywhere.
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);   // the meshes wind counter-clockwise seen from outside; the view's z flip mirrors that
    // The sky goes after the opaque meshes: it is at the far plane, so only the pixels nothing covers pay for
    // it (the ground hides half the picture). See-through meshes come after the sky, which they show.
    drawMeshes(world, v, false);
    if (camera->clearFlags == CameraClear::Skybox && RenderSettings::skybox) drawSky(*RenderSettings::skybox, v);
    drawMeshes(world, v, true);
    // Particles come last: they are hidden by the depth of opaque meshes but blend over
    // see-through ones, which wrote no depth.
    drawParticles(world, v);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void WorldRenderer::drawSky(const Material& sky, const View& v) {
    glUseProgram(sky_);
    auto set3 = [&](const char* name, Vec3 x) { glUniform3f(glGetUniformLocation(sky_, name), x.x, x.y, x.z); };
    set3("uRight", v.right);
    set3("uUp", v.up);
    set3("uForward", v.forward);
    // The ray's sideways reach at the picture's edge: 90 degrees at 16:9 gives about 1.78 across
    // and 1 up.
    glUniform2f(glGetUniformLocation(sky_, "uScale"), v.tanHalfFov * v.aspect, v.tanHalfFov);
    float exposure = sky.hasProperty("_Exposure") ? sky.getFloat("_Exposure") : 1.0f;
    Vec3 top = rgb(sky.color) * exposure;
    set3("uTop", top);
    // Mixes the top colour with white for a paler horizon: (0.2, 0.4, 0.8) becomes (0.63, 0.72,
    // 0.9).
    set3("uHorizon", (top + Vec3{1, 1, 1} * 1.2f) * 0.45f);
    set3("uGround", rgb(RenderSettings::ambientColor) * 0.6f);
    set3("uSunDirection", v.sunDirection);
    set3("uSunColor", v.sunColor);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    // Three vertices make a triangle larger than the picture, with corners at (-1, -1), (3, -1)
    // and (-1, 3). It winds counter-clockwise while the front face is set to clockwise, so culling
    // must be off here; drawMeshes leaves it off.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Called twice a frame, for opaque and for see-through meshes. It collects the ones of its pass,
// sets what they share once, then draws them one by one, and finally restores the state that the
// sky and the particles rely on.
void WorldRenderer::drawMeshes(World& world, const View& v, bool transparentPass) {
    struct Item {
        MeshRenderer* renderer;
        float distance;
        bool transparent;
    };
    std::vector<Item> items;
    for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        const Material* m = r->sharedMaterial.get();
        // A renderer without a material counts as opaque. The margin below 1 treats an alpha a
        // hair short of opaque as opaque.
        bool transparent = m && m->color.a < 0.999f;
        if (transparent != transparentPass) continue;
        // The squared distance sorts the same as the real one and saves a square root. It is
        // measured to the object's position, not to its nearest point.
        items.push_back({r, (r->transform().position() - v.eye).sqrMagnitude(), transparent});
    }
    // Opaque ones in any order; see-through ones from the far end to the near.
    if (transparentPass) {
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    }

    glUseProgram(lit_);
    auto loc = [&](const char* name) { return glGetUniformLocation(lit_, name); };
    glUniformMatrix4fv(loc("uViewProjection"), 1, GL_FALSE, v.viewProjection.m);
    Vec3 lightDir = v.sunDirection, lightColor = v.sunColor;
    // Ambient light and reflections are clamped so that extreme scene settings cannot turn them
    // negative or let them grow without limit.
    Vec3 ambient = rgb(RenderSettings::ambientColor) * std::clamp(RenderSettings::ambientIntensity, 0.0f, 8.0f);
    glUniform3f(loc("uLightDirection"), lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(loc("uLightColor"), lightColor.x, lightColor.y, lightColor.z);
    glUniform3f(loc("uAmbient"), ambient.x, ambient.y, ambient.z);
    glUniform3f(loc("uEye"), v.eye.x, v.eye.y, v.eye.z);
    glUniform1f(loc("uReflection"), std::clamp(RenderSettings::reflectionIntensity, 0.0f, 4.0f));
    glUniform1i(loc("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    // A pass holds one kind of item, so the switch below happens once at most, at the first
    // see-through item, and lasts until the loop is over.
    bool blending = false;
    for (const Item& it : items) {
        // Stands in for a missing material and is built once.
        static const Material kPlain = [] {
            Material m;
            m.shader = "Standard";
            return m;
        }();
        const Material& m = it.renderer->sharedMaterial ? *it.renderer->sharedMaterial : kPlain;
        if (it.transparent != blending) {
            blending = it.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                // See-through surfaces test depth but do not write it, so they do not block what
                // is drawn behind or after them.
                glDepthMask(GL_FALSE);
            }
        }
        float normal[9];
        // Fills `normal` as well, so it has to run before the normal matrix is uploaded.
        gl::Mat4 model = modelMatrix(it.renderer->transform(), normal);
        glUniformMatrix4fv(litUniforms_.model, 1, GL_FALSE, model.m);
        glUniformMatrix3fv(litUniforms_.normalMatrix, 1, GL_FALSE, normal);
        glUniform4f(litUniforms_.color, m.color.r, m.color.g, m.color.b, m.color.a);
        // Without a "_Glossiness" property the gloss is 0.3. The shader uses it both to sharpen
        // the highlight and to strengthen it, which is why it must stay within 0..1.
        glUniform1f(litUniforms_.gloss, std::clamp(m.hasProperty("_Glossiness") ? m.getFloat("_Glossiness") : 0.3f, 0.0f, 1.0f));
        bool dissolve = isDissolve(m);
        glUniform1i(litUniforms_.dissolve, dissolve ? 1 : 0);
        // A cutoff of 0 makes the shader skip the noise altogether.
        glUniform1f(litUniforms_.cutoff, dissolve ? m.getFloat("_cutoff") : 0.0f);
        glUniform3f(litUniforms_.edgeColor, kDefaultEdge.r, kDefaultEdge.g, kDefaultEdge.b);
        glBindTexture(GL_TEXTURE_2D, m.texture.empty() ? white_ : textureFor(m.texture));
        // Closed shapes hide their inside (a dissolving ball shows what is behind it through the holes);
        // planes and quads are seen from both sides.
        bool open = it.renderer->mesh == MeshKind::Plane || it.renderer->mesh == MeshKind::Quad;
        if (open) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        // On first use mesh() builds the shape and leaves no vertex array bound, so it has to come
        // before the bind.
        const GpuMesh& gm = mesh(it.renderer->mesh);
        glBindVertexArray(gm.vao);
        // The index buffer is part of the vertex array's state, so the null pointer means an
        // offset of 0 into it.
        glDrawElements(GL_TRIANGLES, gm.count, GL_UNSIGNED_INT, nullptr);
    }
    // Unbinding keeps later buffer calls from changing the last mesh's vertex array.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Gathers the particles of all active systems into one list, so that particles of different
// systems blend in the right order too, and sends them in a single draw call.
void WorldRenderer::drawParticles(World& world, const View& v) {
    std::vector<float> data;
    struct Sprite3 {
        Vec3 p;
        float size;
        Color c;
        float distance;
    };
    std::vector<Sprite3> all;
    for (ParticleSystem* ps : world.findObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled()) continue;
        // Particles simulated in local space grow with their object, judged by its x scale alone.
        // The absolute value is for mirrored objects: a scale of -2 turns a size of 0.5 into 1.
        float scale = ps->simulationSpace == SimulationSpace::Local ? ps->transform().lossyScale().x : 1.0f;
        for (const Particle& p : ps->particles()) {
            Vec3 w = ps->worldPosition(p);
            all.push_back({w, p.size * std::fabs(scale), p.color, (w - v.eye).sqrMagnitude()});
        }
    }
    // Returns before any GL state is touched.
    if (all.empty()) return;
    // From far to near, because blending needs what lies behind to be there first.
    std::sort(all.begin(), all.end(), [](const Sprite3& a, const Sprite3& b) { return a.distance > b.distance; });
    // Six vertices of nine floats each, 54 per particle, reserved up front so the vector does not
    // regrow in the loop.
    data.reserve(all.size() * 6 * 9);
    for (const Sprite3& s : all) {
        // Half the size along the camera's own axes makes each square face the picture plane
        // however the camera is turned.
        Vec3 r = v.right * (s.size * 0.5f), u = v.up * (s.size * 0.5f);
        Vec3 corners[4] = {s.p - r - u, s.p + r - u, s.p + r + u, s.p - r + u};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        for (int k : {0, 1, 2, 0, 2, 3}) {
            data.insert(data.end(), {corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1], s.c.r, s.c.g,
                                     s.c.b, s.c.a});
        }
    }
    glUseProgram(particles_);
    glUniformMatrix4fv(glGetUniformLocation(particles_, "uViewProjection"), 1, GL_FALSE, v.viewProjection.m);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is tested but not written; otherwise the square of one particle could cut into others
    // at nearly the same depth.
    glDepthMask(GL_FALSE);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    // Nine floats make a vertex: ten particles give 540 floats and 60 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / 9));
    glBindVertexArray(0);
    // The next glClear needs depth writing to be on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// ============================================================================================ resources =====

const WorldRenderer::GpuMesh& WorldRenderer::mesh(MeshKind kind) {
    // Shapes are built on first use and shared by all renderers of that kind, so the number of GL
    // buffers depends on the kinds in use, not on the objects.
    auto it = meshes_.find(kind);
    if (it != meshes_.end()) return it->second;
    MeshData data = buildMesh(kind);
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex3D)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // Bound while the vertex array is active, which records it. That is why drawing needs to bind
    // only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The offsets expect three position floats, three normal floats and then the texture
    // coordinates, so they must follow the layout of Vertex3D.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(24));
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(data.indices.size());
    return meshes_[kind] = m;
}

// Loads a material's texture by sprite name, once per name. Failures are stored as white, so a
// missing picture is reported the first time and not again in each frame.
GLuint WorldRenderer::textureFor(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    GLuint tex = white_;
    auto sprite = Assets::get<Sprite>(name);
    if (!sprite || sprite->file.empty()) {
        Log::error("material texture \"" + name + "\" is not a sprite in content/sprites; drawing without it");
    } else {
        int w = 0, h = 0, channels = 0;
        // Forces four channels, as the upload below expects.
        unsigned char* pixels = stbi_load(sprite->file.string().c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            Log::error("cannot decode texture " + sprite->file.string() + ": " + stbi_failure_reason());
        } else {
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // Coordinates beyond 1 repeat the picture, so a surface can be tiled; the widget
            // textures clamp instead.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            stbi_image_free(pixels);
        }
    }
    return textures_[name] = tex;
}

} // namespace platform::desktop
