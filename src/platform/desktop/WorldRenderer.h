// Draws the 3D part of a world: sky, lit meshes (standard and dissolve materials), billboard particles.
// Internal to the desktop driver.
//
// A frame walks the renderers once, culls them against the view (and, for the sun's shadow map, against the
// box the shadow map covers), resolves each material once, and draws one instanced call per batch of one
// material and shape (RenderPlan.h). The quality (RenderSettings::quality) picks the look: Low is the plain
// one (flat colours, gradient sky); High adds sun shadows, surface textures, fog into a clouded sky and
// glowing hazards.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/desktop/Gl.h"
#include "platform/desktop/Meshes.h"
#include "platform/desktop/MotionSmoothing.h"
#include "platform/desktop/RenderPlan.h"
#include "platform/fx/Model.h"
#include "platform/fx/Renderer.h"

namespace platform {

class Camera;
class Material;

namespace desktop {

/// What the last frame drew (benchmarks and tests read it).
struct RenderStats {
    int renderers = 0;       // active mesh renderers in the world
    int drawn = 0;           // of them, inside the view
    int batches = 0;         // draw calls of the main pass
    int shadowCasters = 0;   // drawn into the shadow map
    int shadowBatches = 0;
    int materials = 0;   // distinct materials set up
};

class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    /// Needs a current GL context. False with `error` when a shader does not build.
    bool init(std::string& error);
    /// Clears the picture and draws the world through its main camera; with no camera only clears it
    /// (menus are widgets only). `size` is the picture in pixels.
    void render(World& world, Vec2 size);
    const RenderStats& stats() const { return stats_; }

    /// A mesh's per-instance data: the model matrix's three rows, the normal matrix's columns, and whether
    /// the object shows shadows on it.
    struct Instance {
        float rows[12];
        float normal[9];
        float receive;
    };
    /// A material as the frame draws it, resolved from its properties once.
    struct MaterialState {
        const Material* source = nullptr;
        float color[4] = {1, 1, 1, 1};
        float gloss = 0.3f;
        bool dissolve = false;
        int variant = 0;   // the lit program's bits but kHigh
        float cutoff = 0;
        bool transparent = false;
        GLuint texture = 0, detail = 0;
        float detailScale = 0;
        float emission[3] = {0, 0, 0};
    };

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    /// Where the picture is taken from, in world space.
    struct View {
        Vec3 eye, right, up, forward;
        float tanHalfFov = 1, aspect = 1, nearZ = 0.1f, farZ = 100, fovDeg = 60;
        Vec3 sunDirection, sunColor;   // where the sunlight goes, and its colour times intensity
        gl::Mat4 viewProjection;
        bool shadows = false;
        gl::Mat4 shadowMatrix;   // world to shadow-map texture coordinates and depth
        float fogStart = 0, fogEnd = 0;
        Vec3 skyTop, skyHorizon, skyGround;
    };
    /// A lit program and where its uniforms are.
    struct LitProgram {
        GLuint id = 0;
        GLint viewProjection = -1, color = -1, gloss = -1, cutoff = -1, edgeColor = -1, lightDirection = -1,
              lightColor = -1, ambient = -1, eye = -1, reflection = -1, texture = -1, detail = -1, detailScale = -1,
              emission = -1, shadowMatrix = -1, shadowMap = -1, shadowTexel = -1, shadowOn = -1, fog = -1, skyTop = -1,
              skyHorizon = -1, skyGround = -1;
    };
    /// The lit programs are variants of one source, by these bits of a key; each is built when first drawn.
    enum Variant { kHigh = 1, kDissolve = 2, kTexture = 4, kDetailWorld = 8, kDetailMesh = 16, kVertexColors = 32 };
    bool buildLit(LitProgram& p, int variant, std::string& error);
    /// The program of a variant; a variant that does not build falls back to the plain one of its quality.
    const LitProgram& lit(int variant);
    const GpuMesh& mesh(MeshKind kind);
    /// A batch's shape: its model's mesh (uploaded on its first draw) or the built-in one.
    const GpuMesh& shapeOf(const Batch& b, const RenderPlan& plan, const std::vector<MeshRenderer*>& renderers);
    GpuMesh upload(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices);
    static float radiusOf(const MeshRenderer& r);
    /// A built-in shape as the shadow map draws it.
    const GpuMesh& shadowMesh(MeshKind kind);
    GLuint textureFor(const std::string& name);
    int materialIndex(const Material* m);
    void buildDome();
    void buildStars();
    void drawSky(const Material& sky, const View& view);
    void drawShadowMap(View& view, const std::vector<MeshRenderer*>& renderers);
    /// Uploads the plan's instances and draws its batches of one kind (opaque or see-through).
    void drawBatches(const View& view, const RenderPlan& plan, const std::vector<MeshRenderer*>& renderers,
                     bool transparent);
    void drawParticles(World& world, const View& view);
    /// Writes the instances of `items` into the instance buffer, in order.
    void uploadInstances(const std::vector<DrawItem>& items, const std::vector<MeshRenderer*>& renderers);
    /// Points a mesh's instance attributes at instance number `first` of the buffer.
    void bindInstances(const GpuMesh& m, int first);

    std::map<int, LitProgram> lit_;
    /// The finer sky's programs by these bits: with clouds, with stars.
    enum SkyVariant { kSkyClouds = 1 };
    GLuint sky_ = 0, highSky_[2] = {}, sun_ = 0, highSun_ = 0, stars_ = 0, particles_ = 0, shadow_ = 0;
    GpuMesh dome_;
    GpuMesh starField_;
    GLint shadowViewProjection_ = -1;
    GLuint emptyVao_ = 0, particleVao_ = 0, particleVbo_ = 0, instanceVbo_ = 0, white_ = 0, clouds_ = 0;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 1024;
    std::map<MeshKind, GpuMesh> meshes_, shadowMeshes_;   // the picture's, the shadow map's
    std::map<const Model*, std::pair<std::shared_ptr<const Model>, GpuMesh>> models_;
    std::map<std::string, GLuint> textures_;
    std::vector<MaterialState> materials_;           // this frame's
    std::map<const Material*, int> materialIndex_;   // this frame's
    std::vector<Instance> instances_;
    MotionSmoothing* smoothing_ = nullptr;   // this frame's, when the driver installed one
    std::size_t instanceCapacity_ = 0;
    RenderStats stats_;
    double skyTime_ = 0;
};

}   // namespace desktop
}   // namespace platform
