// Models: triangle meshes read from glTF 2.0 files under content/meshes, drawn by a MeshRenderer that names one
// (its "model" field) instead of a built-in shape. Named assets of kind "model"; the name is the file's path in
// the content folder, "meshes/coin.glb" (binary .glb, or .gltf with its buffers embedded or beside it).
//
// What is read: every triangle primitive of the meshes the default scene's nodes place (with the nodes'
// transforms), its POSITION, NORMAL, TEXCOORD_0, COLOR_0 and indices. A primitive's colour is its COLOR_0
// times its glTF material's base colour, kept per vertex, so a model of several coloured parts is one mesh
// drawn with one game material (whose colour multiplies the vertices'). Images are not read. glTF's frame is
// right-handed with the model facing +z; the game's is left-handed with +z forward: x is mirrored on reading
// (and each triangle's winding with it), so a model faces forward in the game as it did where it was made.
//
// A model file is outside input: every accessor is checked against its buffer view and buffer, every index
// against the vertex count, and the file and the mesh against the limits below. A file that breaks any rule
// is refused whole with an error that names it; nothing is drawn from half a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// One vertex as the renderer uploads it (the built-in shapes use the same layout, coloured white).
struct ModelVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

class Model {
public:
    static constexpr const char* kAssetKind = "model";
    static constexpr std::size_t kMaxFileBytes = 4u << 20;   // a .glb, a .gltf, and each buffer file beside it
    static constexpr std::size_t kMaxVertices = 1u << 16;
    static constexpr std::size_t kMaxTriangles = 1u << 17;
    static constexpr std::size_t kMaxJsonDepth = 64;   // arrays and objects inside each other

    std::string name;
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;   // triangles, each index below vertices.size()
    /// The radius of the sphere round the model's origin that holds every vertex (the renderer culls by it).
    float radius = 0;

    /// Reads the model file `file` (a .glb or .gltf; a .gltf's buffer files must lie in its own folder).
    /// Nothing, with `error` naming `label` and what is wrong, when the file is missing, malformed or too big.
    static std::shared_ptr<Model> fromFile(std::string name, const std::filesystem::path& file,
                                           const std::string& label, std::string& error);
    /// Reads a model from the bytes of a .glb (`binary`) or a .gltf document; a .gltf's external buffers are
    /// looked up in `folder` (empty: only embedded "data:" buffers are allowed).
    static std::shared_ptr<Model> fromBytes(std::string name, const std::vector<unsigned char>& bytes, bool binary,
                                            const std::filesystem::path& folder, const std::string& label,
                                            std::string& error);
};

/// The asset loader of kind "model": `name` must be "meshes/<file>.glb" or ".gltf" inside the content folder.
/// Nothing for any other name or a file that does not read (the reason is logged and kept by Assets).
std::shared_ptr<void> loadModelAsset(const std::string& name);

}   // namespace platform
