// Draws the 3D part of a world: sky, lit meshes (standard and dissolve materials), billboard particles.
// Internal to the desktop driver.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/desktop/Gl.h"
#include "platform/fx/Renderer.h"

namespace platform {

class Camera;
class Material;

namespace desktop {

class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    /// Needs a current GL context. False with `error` when a shader does not build.
    bool init(std::string& error);
    /// Clears the picture and draws the world through its main camera; with no camera only clears it
    /// (menus are widgets only). `size` is the picture in pixels.
    void render(World& world, Vec2 size);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    /// Where the picture is taken from, in world space.
    struct View {
        Vec3 eye, right, up, forward;
        float tanHalfFov = 1, aspect = 1;
        Vec3 sunDirection, sunColor;   // where the sunlight goes, and its colour times intensity
        gl::Mat4 viewProjection;
    };
    const GpuMesh& mesh(MeshKind kind);
    GLuint textureFor(const std::string& spriteName);
    void drawSky(const Material& sky, const View& view);
    /// One pass: the opaque meshes, or the see-through ones (material colour alpha below 1).
    void drawMeshes(World& world, const View& view, bool transparentPass);
    void drawParticles(World& world, const View& view);

    struct LitUniforms {
        GLint model = -1, normalMatrix = -1, color = -1, gloss = -1, dissolve = -1, cutoff = -1, edgeColor = -1;
    };
    LitUniforms litUniforms_;
    GLuint lit_ = 0, dissolve_ = 0, sky_ = 0, particles_ = 0;
    GLuint emptyVao_ = 0, particleVao_ = 0, particleVbo_ = 0, white_ = 0;
    std::map<MeshKind, GpuMesh> meshes_;
    std::map<std::string, GLuint> textures_;
};

} // namespace desktop
} // namespace platform
