/*
 * Turns glTF bytes into one flat list of vertices and triangle indices in the game's frame, or
 * into a single error string. loadModelAsset checks the asset name and calls fromFile, which reads
 * the bytes and passes them to fromBytes. There the size and JSON depth are checked before
 * tinygltf parses, with its file access routed through Sandbox. An Assembler then walks the
 * scene's nodes, multiplies their matrices down the tree and appends each primitive, reading
 * accessors through Reader. Below fromBytes a broken rule is thrown as ModelError; fromBytes
 * catches it, drops the half-built model and returns null.
 */
#include "platform/fx/Model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include <tiny_gltf.h>

#include "platform/content/ContentFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/Sprite.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// A type of its own, so that the catch in fromBytes takes the refusals raised while assembling and
// leaves other exceptions, such as a failed allocation, to the caller.
class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets the code after a check rely on the checked condition without an else
// branch.
[[noreturn]] void refuse(const std::string& what) { throw ModelError(what); }

/// Reads a whole file of at most Model::kMaxFileBytes; false with `error` when it cannot.
bool readLimited(const fs::path& file, std::vector<unsigned char>& out, std::string& error) {
    // The error_code overloads keep the file system calls from throwing, so a failure ends as a
    // message in `error`.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "no such file";
        return false;
    }
    auto size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot be read: " + ec.message();
        return false;
    }
    // Tested before the resize below, so an oversized file costs no memory.
    if (size > Model::kMaxFileBytes) {
        error = std::to_string(size) + " bytes, more than the " + std::to_string(Model::kMaxFileBytes) +
                " a model file may have";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out.resize(static_cast<std::size_t>(size));
    // Asks for exactly the size measured above: a file that has shrunk since then fails here
    // instead of leaving a tail of zero bytes.
    if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        error = "cannot be read";
        return false;
    }
    return true;
}

// tinygltf reaches the file system only through these: a .gltf may name buffer files in its own folder and
// nowhere else, each within the size limit; nothing is ever written.
struct Sandbox {
    fs::path folder;   // empty: no file at all
    // Resolves symbolic links and ".." on both sides before comparing, so "../other.bin" ends up
    // with a different parent and is turned down. The parent must equal the folder itself, which
    // also rules out files in subfolders.
    bool inside(const std::string& path) const {
        if (folder.empty()) return false;
        std::error_code ec;
        fs::path p = fs::weakly_canonical(fs::path(path), ec);
        if (ec) return false;
        fs::path f = fs::weakly_canonical(folder, ec);
        return !ec && p.parent_path() == f;
    }
};

// The `user` pointer of these callbacks is the Sandbox that fromBytes registers. A path outside
// the folder is reported as absent, whether or not something is there.
bool sandboxExists(const std::string& path, void* user) {
    std::error_code ec;
    return static_cast<Sandbox*>(user)->inside(path) && fs::is_regular_file(path, ec);
}
// Gives the path back as it is: no home directory or environment variable is expanded in a name
// taken from a model.
std::string sandboxExpand(const std::string& path, void*) { return path; }
bool sandboxRead(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    if (!static_cast<Sandbox*>(user)->inside(path)) {
        // Messages are appended, since `err` may already hold others. The closing "; " separates
        // them, and fromBytes trims the last one.
        if (err) *err += "buffer file \"" + path + "\" lies outside the model's folder; ";
        return false;
    }
    std::string why;
    if (!readLimited(path, *out, why)) {
        if (err) *err += "buffer file \"" + path + "\": " + why + "; ";
        return false;
    }
    return true;
}
bool sandboxWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are never written; ";
    return false;
}
// Images are not drawn from models; they are skipped unread.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // True tells tinygltf that the image is dealt with; false would make the load fail over a
    // picture that is not used.
    return true;
}

/// One accessor checked against its buffer view and buffer: element k's component c, as a float.
class Reader {
public:
    // All range checks happen here, once, so at() and index() do none: callers must keep k below
    // count() and c below components(). `what` names the accessor's role in error messages.
    Reader(const tinygltf::Model& m, int index, const std::string& what, const std::set<int>& types,
           const std::set<int>& componentTypes) {
        // The negative test comes first because the cast would turn -1 into a huge number;
        // tinygltf uses -1 for a reference that is not set.
        if (index < 0 || static_cast<std::size_t>(index) >= m.accessors.size())
            refuse(what + ": no accessor " + std::to_string(index));
        const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
        std::string where = what + " (accessor " + std::to_string(index) + ")";
        if (a.sparse.isSparse) refuse(where + ": sparse accessors are not read");
        if (!types.contains(a.type)) refuse(where + ": unexpected element type");
        if (!componentTypes.contains(a.componentType)) refuse(where + ": unexpected component type");
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size())
            refuse(where + ": no buffer view");
        const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= m.buffers.size()) refuse(where + ": no buffer");
        const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(v.buffer)].data;
        if (std::uint64_t(v.byteOffset) + v.byteLength > data.size())
            refuse(where + ": its buffer view reaches past the end of its buffer");
        components_ = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        size_ = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        std::uint64_t element = std::uint64_t(components_) * size_;
        // A byteStride of 0 means tightly packed elements: for a VEC3 of floats the stride is then
        // 3 * 4 = 12 bytes.
        stride_ = v.byteStride ? v.byteStride : element;
        if (stride_ < element) refuse(where + ": its stride is shorter than an element");
        count_ = a.count;
        // Must precede the range check below, where count_ - 1 would wrap round for an empty
        // accessor.
        if (count_ == 0) refuse(where + ": no elements");
        // The last element needs its own bytes but not a full stride. Three 12-byte elements at
        // stride 16 and offset 0 take 16 * 2 + 12 = 44 bytes, so a view of 44 is enough although 3
        // * 16 is 48.
        if (std::uint64_t(a.byteOffset) + stride_ * (count_ - 1) + element > v.byteLength)
            refuse(where + ": reads past the end of its buffer view");
        // Points into the tinygltf model's own buffer, so a Reader must not outlive that model or
        // see its buffers change.
        base_ = data.data() + v.byteOffset + a.byteOffset;
        type_ = a.componentType;
        normalized_ = a.normalized;
    }

    std::size_t count() const { return count_; }
    int components() const { return components_; }

    float at(std::size_t k, int c) const {
        // The address may not be aligned for the type, as offsets and strides come from the file;
        // hence the memcpy into a local below instead of a cast pointer.
        const unsigned char* p = base_ + k * stride_ + static_cast<std::size_t>(c) * size_;
        switch (type_) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                // Normalized integers map their full range onto 0 to 1, so a byte of 51 reads as
                // 0.2; without the flag it reads as 51.
                return normalized_ ? *p / 255.0f : *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s;
                std::memcpy(&s, p, 2);
                return normalized_ ? s / 65535.0f : s;
            }
            // Takes whatever type is left as a four-byte unsigned integer, so a component type set
            // passed to the constructor must not admit signed or shorter types without a case of
            // their own here.
            default: {
                std::uint32_t u;
                std::memcpy(&u, p, 4);
                return static_cast<float>(u);
            }
        }
    }
    // Kept apart from at() because a float holds whole numbers exactly only up to 2^24; an index
    // of 16777217 would come back as its neighbour. It reads the first component, which suits the
    // SCALAR accessors used for indices.
    std::uint32_t index(std::size_t k) const {
        const unsigned char* p = base_ + k * stride_;
        switch (type_) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s;
                std::memcpy(&s, p, 2);
                return s;
            }
            default: {
                std::uint32_t u;
                std::memcpy(&u, p, 4);
                return u;
            }
        }
    }

private:
    const unsigned char* base_ = nullptr;
    std::uint64_t stride_ = 0;
    std::size_t count_ = 0;
    int components_ = 0, size_ = 0, type_ = 0;
    bool normalized_ = false;
};

/// A node's transform: a column-major 4 x 4 matrix as glTF writes it.
using Matrix = std::array<double, 16>;
// In this layout row r of column c sits at c * 4 + r, so a translation occupies elements 12, 13
// and 14.
constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The product applies b first and then a, which is why addNode passes the parent on the left.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = s;
        }
    return out;
}

Matrix localMatrix(const tinygltf::Node& n) {
    // A full matrix takes the place of the separate translation, rotation and scale, which are
    // then not looked at.
    if (n.matrix.size() == 16) {
        Matrix m;
        std::copy(n.matrix.begin(), n.matrix.end(), m.begin());
        return m;
    }
    // A part that the node leaves out stays the identity.
    Matrix t = kIdentity, r = kIdentity, s = kIdentity;
    if (n.translation.size() == 3) {
        t[12] = n.translation[0];
        t[13] = n.translation[1];
        t[14] = n.translation[2];
    }
    if (n.rotation.size() == 4) {
        double x = n.rotation[0], y = n.rotation[1], z = n.rotation[2], w = n.rotation[3];
        // Quaternion to matrix, written column by column; it is a pure rotation for a unit
        // quaternion. A quarter turn about y, (0, 0.7071, 0, 0.7071), gives about 0 for the first
        // element and -1 for the third, so +x turns to -z.
        r = {1 - 2 * (y * y + z * z),
             2 * (x * y + z * w),
             2 * (x * z - y * w),
             0,
             2 * (x * y - z * w),
             1 - 2 * (x * x + z * z),
             2 * (y * z + x * w),
             0,
             2 * (x * z + y * w),
             2 * (y * z - x * w),
             1 - 2 * (x * x + y * y),
             0,
             0,
             0,
             0,
             1};
    }
    if (n.scale.size() == 3) {
        s[0] = n.scale[0];
        s[5] = n.scale[1];
        s[10] = n.scale[2];
    }
    // Scale acts first, then rotation, then translation. In another order the scale would stretch
    // the offset or shear the rotated mesh.
    return multiply(t, multiply(r, s));
}

// Appends everything to one Model, so the vertex and triangle limits count across all primitives.
// It holds references to both models and must not outlive them. After a refusal the output is half
// filled and has to be thrown away.
class Assembler {
public:
    Assembler(const tinygltf::Model& m, Model& out) : m_(m), out_(out) {}

    void run() {
        if (m_.scenes.empty()) {   // no scene: the meshes as they are
            for (std::size_t i = 0; i < m_.meshes.size(); ++i) addMesh(static_cast<int>(i), kIdentity);
        } else {
            // A negative defaultScene means that the file names none; the first scene is used
            // then.
            std::size_t s = m_.defaultScene >= 0 ? static_cast<std::size_t>(m_.defaultScene) : 0;
            if (s >= m_.scenes.size()) refuse("the default scene " + std::to_string(s) + " does not exist");
            for (int node : m_.scenes[s].nodes) addNode(node, kIdentity, 0);
        }
        // Catches a scene without meshes as well as meshes without primitives.
        if (out_.indices.empty()) refuse("no triangles to draw");
        // Measured last, over vertices already moved into the game's frame. Comparing squares
        // leaves one root for the end: a farthest vertex at (3, 4, 0) gives 25 and a radius of 5.
        float r2 = 0;
        for (const ModelVertex& v : out_.vertices) r2 = std::max(r2, v.px * v.px + v.py * v.py + v.pz * v.pz);
        out_.radius = std::sqrt(r2);
    }

private:
    void addNode(int index, const Matrix& parent, int depth) {
        if (index < 0 || static_cast<std::size_t>(index) >= m_.nodes.size())
            refuse("node " + std::to_string(index) + " does not exist");
        // path_ holds the ancestors of this node, so a failed insert means that the children lead
        // back in a circle. The depth limit bounds the recursion too: the roots are at depth 0,
        // and 32 is the deepest level accepted.
        if (depth > 32 || !path_.insert(index).second) refuse("node " + std::to_string(index) + " is its own ancestor");
        const tinygltf::Node& n = m_.nodes[static_cast<std::size_t>(index)];
        Matrix world = multiply(parent, localMatrix(n));
        if (n.mesh >= 0) addMesh(n.mesh, world);
        for (int child : n.children) addNode(child, world, depth + 1);
        // Leaves the path once the children are done. Without this, a node reached again through
        // another branch would be mistaken for a cycle.
        path_.erase(index);
    }

    void addMesh(int index, const Matrix& world) {
        if (index < 0 || static_cast<std::size_t>(index) >= m_.meshes.size())
            refuse("mesh " + std::to_string(index) + " does not exist");
        const tinygltf::Mesh& mesh = m_.meshes[static_cast<std::size_t>(index)];
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p)
            addPrimitive(mesh.primitives[p], world,
                         "mesh " + std::to_string(index) + " primitive " + std::to_string(p));
    }

    std::array<float, 4> baseColor(int material) const {
        // A primitive without a material gets white, which leaves its vertex colours unchanged
        // when multiplied.
        if (material < 0) return {1, 1, 1, 1};
        if (static_cast<std::size_t>(material) >= m_.materials.size())
            refuse("material " + std::to_string(material) + " does not exist");
        const auto& f = m_.materials[static_cast<std::size_t>(material)].pbrMetallicRoughness.baseColorFactor;
        // Starts from opaque white, so channels missing from a short factor stay 1.
        std::array<float, 4> c{1, 1, 1, 1};
        for (std::size_t k = 0; k < 4 && k < f.size(); ++k) c[k] = static_cast<float>(std::clamp(f[k], 0.0, 1.0));
        return c;
    }

    void addPrimitive(const tinygltf::Primitive& prim, const Matrix& world, const std::string& where) {
        // tinygltf leaves the mode at -1 when it is not set, and glTF's default is triangles.
        // Strips and fans are refused, because the code below takes the indices three at a time.
        if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) refuse(where + ": only triangles are drawn");
        auto attribute = [&](const char* name) {
            auto it = prim.attributes.find(name);
            return it == prim.attributes.end() ? -1 : it->second;
        };
        const int position = attribute("POSITION");
        if (position < 0) refuse(where + ": no POSITION");
        const std::set<int> floats{TINYGLTF_COMPONENT_TYPE_FLOAT};
        const std::set<int> unorm{TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                  TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT};
        Reader pos(m_, position, where + " POSITION", {TINYGLTF_TYPE_VEC3}, floats);
        const std::size_t n = pos.count();
        // An absent attribute gives an empty optional and is no error. A present one must have as
        // many elements as POSITION, because the loop below reads all of them with the same k.
        auto optional = [&](const char* name, const std::set<int>& types, const std::set<int>& components) {
            int a = attribute(name);
            if (a < 0) return std::optional<Reader>();
            Reader r(m_, a, where + " " + name, types, components);
            if (r.count() != n)
                refuse(where + " " + name + ": " + std::to_string(r.count()) + " elements for " + std::to_string(n) +
                       " positions");
            return std::optional<Reader>(r);
        };
        auto normal = optional("NORMAL", {TINYGLTF_TYPE_VEC3}, floats);
        auto uv = optional("TEXCOORD_0", {TINYGLTF_TYPE_VEC2}, unorm);
        auto color = optional("COLOR_0", {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, unorm);

        // Tested before anything of this primitive is appended, against the total so far plus its
        // own count.
        if (out_.vertices.size() + n > Model::kMaxVertices)
            refuse("more than " + std::to_string(Model::kMaxVertices) + " vertices");
        // Indices in the file start at 0 for each primitive, while the model has one shared list.
        // With 24 vertices already there, index 5 of this primitive becomes 29.
        const auto first = static_cast<std::uint32_t>(out_.vertices.size());
        const std::array<float, 4> tint = baseColor(prim.material);
        // Normals go through the inverse transpose of the node's 3 x 3 part: its cofactors, up to a scale.
        const Matrix& w = world;
        // Taking rows and columns cyclically gives each cofactor its sign without a separate
        // factor. For a scale of (2, 1, 1) the diagonal cofactors are 1, 2 and 2: normals shrink
        // along x relative to y and z, as they must when the surface is stretched along x. No
        // division is involved, so a flattened axis does not divide by zero.
        auto cof = [&](int r, int c) {
            auto e = [&](int rr, int cc) { return w[((c + cc) % 3) * 4 + (r + rr) % 3]; };
            return e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1);
        };
        // The sign of the determinant, expanded along the first row. Cofactors are the inverse
        // transpose times the determinant, so a negative one would turn the normals inside out.
        // With scale (-1, 1, 1), a normal of +y comes out of the cofactors as -y, and this factor
        // turns it back.
        const double mirror = (w[0] * cof(0, 0) + w[4] * cof(0, 1) + w[8] * cof(0, 2)) < 0 ? -1 : 1;
        for (std::size_t k = 0; k < n; ++k) {
            ModelVertex v{};
            double x = pos.at(k, 0), y = pos.at(k, 1), z = pos.at(k, 2);
            // glTF is right-handed with the model facing +z; the game's frame mirrors its x (see Model.h).
            v.px = -static_cast<float>(w[0] * x + w[4] * y + w[8] * z + w[12]);
            v.py = static_cast<float>(w[1] * x + w[5] * y + w[9] * z + w[13]);
            v.pz = static_cast<float>(w[2] * x + w[6] * y + w[10] * z + w[14]);
            // The finiteness tests are needed beside the limit, because a comparison with NaN is
            // false and would let it through. The limit applies to the sum of the three absolute
            // values, after the node's transform: (6000, 5000, 0) is refused.
            if (!std::isfinite(v.px) || !std::isfinite(v.py) || !std::isfinite(v.pz) ||
                std::fabs(v.px) + std::fabs(v.py) + std::fabs(v.pz) > 1e4f)
                refuse(where + " POSITION: vertex " + std::to_string(k) + " is not a finite point near the origin");
            if (normal) {
                double a = normal->at(k, 0), b = normal->at(k, 1), c = normal->at(k, 2);
                double nx = cof(0, 0) * a + cof(0, 1) * b + cof(0, 2) * c;
                double ny = cof(1, 0) * a + cof(1, 1) * b + cof(1, 2) * c;
                double nz = cof(2, 0) * a + cof(2, 1) * b + cof(2, 2) * c;
                double len = std::sqrt(nx * nx + ny * ny + nz * nz);
                // Written as a negated comparison so that a NaN length is refused along with a
                // zero one, before the divisions below.
                if (!(len > 1e-12)) refuse(where + " NORMAL: normal " + std::to_string(k) + " has no direction");
                // Only x changes sign here, matching the mirrored position; `mirror` acts on all
                // three components.
                v.nx = -static_cast<float>(mirror * nx / len);
                v.ny = static_cast<float>(mirror * ny / len);
                v.nz = static_cast<float>(mirror * nz / len);
            }
            if (uv) {
                v.u = uv->at(k, 0);
                v.v = uv->at(k, 1);
                if (!std::isfinite(v.u) || !std::isfinite(v.v)) refuse(where + " TEXCOORD_0: not a finite number");
            }
            std::array<float, 4> c = tint;
            // A COLOR_0 with three components leaves the alpha of the base colour as it is; a
            // fourth multiplies it.
            if (color)
                for (int ch = 0; ch < color->components(); ++ch) c[ch] *= std::clamp(color->at(k, ch), 0.0f, 1.0f);
            // Rounds to the nearest step instead of cutting off: 0.5 * 255 = 127.5 becomes 128.
            auto byte = [](float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
            v.r = byte(c[0]);
            v.g = byte(c[1]);
            v.b = byte(c[2]);
            v.a = byte(c[3]);
            out_.vertices.push_back(v);
        }

        // Where this primitive's indices begin, so that the steps after the loop leave earlier
        // triangles alone.
        const std::size_t before = out_.indices.size();
        if (prim.indices >= 0) {
            Reader idx(m_, prim.indices, where + " indices", {TINYGLTF_TYPE_SCALAR},
                       {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT});
            if (idx.count() % 3 != 0) refuse(where + " indices: not a whole number of triangles");
            // The division is exact, because each primitive adds a multiple of three indices.
            if ((before + idx.count()) / 3 > Model::kMaxTriangles)
                refuse("more than " + std::to_string(Model::kMaxTriangles) + " triangles");
            for (std::size_t k = 0; k < idx.count(); ++k) {
                std::uint32_t i = idx.index(k);
                // Compared with this primitive's own count, not the whole list, so an index cannot
                // reach into the vertices of another primitive.
                if (i >= n)
                    refuse(where + " indices: index " + std::to_string(i) + " at " + std::to_string(k) +
                           " is past the last of " + std::to_string(n) + " vertices");
                out_.indices.push_back(first + i);
            }
            mirrorWinding(before);
        } else {
            if (n % 3 != 0) refuse(where + ": not a whole number of triangles");
            if ((before + n) / 3 > Model::kMaxTriangles)
                refuse("more than " + std::to_string(Model::kMaxTriangles) + " triangles");
            // Without indices each three vertices in a row form a triangle. They are not shared,
            // so smoothNormals then gives each triangle its flat face normal.
            for (std::size_t k = 0; k < n; ++k) out_.indices.push_back(first + static_cast<std::uint32_t>(k));
            mirrorWinding(before);
        }
        // Has to follow mirrorWinding: the direction of a computed normal depends on the order of
        // the corners, and before the swap it would point to the back.
        if (!normal) smoothNormals(first, before);
    }

    // The mirrored x turns each triangle's winding round: front faces stay front faces.
    void mirrorWinding(std::size_t firstIndex) {
        // Starts at this primitive's first index; going over earlier triangles again would undo
        // their swap. Corners (0, 1, 2) become (0, 2, 1).
        for (std::size_t t = firstIndex; t + 2 < out_.indices.size(); t += 3)
            std::swap(out_.indices[t + 1], out_.indices[t + 2]);
    }

    // A primitive without normals gets the area-weighted average of its faces' at each vertex.
    void smoothNormals(std::uint32_t firstVertex, std::size_t firstIndex) {
        // Sums into the vertices' own normals, which addPrimitive leaves at zero when NORMAL is
        // absent.
        auto& vs = out_.vertices;
        for (std::size_t t = firstIndex; t + 2 < out_.indices.size(); t += 3) {
            ModelVertex &a = vs[out_.indices[t]], &b = vs[out_.indices[t + 1]], &c = vs[out_.indices[t + 2]];
            float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
            float wx = c.px - a.px, wy = c.py - a.py, wz = c.pz - a.pz;
            // The cross product is twice as long as the triangle's area, and adding it unscaled is
            // what gives the weighting. A right triangle with legs of 2 adds a vector of length 4,
            // one with legs of 1 a vector of length 1.
            float nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
            for (ModelVertex* v : {&a, &b, &c}) {
                v->nx += nx;
                v->ny += ny;
                v->nz += nz;
            }
        }
        // Runs to the end of the list because this primitive's vertices are the last ones added.
        for (std::size_t k = firstVertex; k < vs.size(); ++k) {
            float len = std::sqrt(vs[k].nx * vs[k].nx + vs[k].ny * vs[k].ny + vs[k].nz * vs[k].nz);
            if (len > 1e-12f) {
                vs[k].nx /= len;
                vs[k].ny /= len;
                vs[k].nz /= len;
            } else {
                // Reached by a vertex that no triangle uses, or whose faces are degenerate or
                // cancel out. Pointing it up avoids a division by zero.
                vs[k].ny = 1;
            }
        }
    }

    const tinygltf::Model& m_;
    Model& out_;
    std::set<int> path_;   // the nodes above the one being read
};

/// How deep the arrays and objects of a JSON text nest (strings skipped). tinygltf reads "extras" and
/// "extensions" by recursion, so a few megabytes of "[[[[..." would overflow the stack: such a file is refused
/// before it is parsed.
std::size_t jsonDepth(const unsigned char* text, std::size_t size) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t k = 0; k < size; ++k) {
        unsigned char c = text[k];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and brackets behind it are not counted.
            if (c == '\\') ++k;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counts the new level before comparing: {"a":[[1]]} gives 3.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // An unmatched closing bracket is ignored at depth 0, where the unsigned counter would
            // wrap round; judging the syntax is left to the parser.
            --depth;
        }
    }
    return deepest;
}

/// The JSON text of a model file: all of a .gltf, the first chunk of a .glb (as far as the file holds it).
std::pair<const unsigned char*, std::size_t> jsonOf(const std::vector<unsigned char>& bytes, bool binary) {
    if (!binary) return {bytes.data(), bytes.size()};
    // A .glb has a 12-byte header and then 8 bytes of chunk length and type, so the JSON starts at
    // byte 20. Shorter input yields an empty text, passes the depth test and is left for tinygltf
    // to reject.
    if (bytes.size() < 20) return {bytes.data(), 0};
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);   // glTF binaries are little-endian, as this machine is
    // The length is a claim made by the file; capping it at the bytes present keeps the depth scan
    // inside the buffer.
    return {bytes.data() + 20, std::min<std::size_t>(length, bytes.size() - 20)};
}

bool hasExtension(const std::string& name, std::string_view ext) {
    // Case matters, and something must stand before the extension: ".glb" alone does not match.
    return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

}   // namespace

std::shared_ptr<Model> Model::fromBytes(std::string name, const std::vector<unsigned char>& bytes, bool binary,
                                        const fs::path& folder, const std::string& label, std::string& error) {
    // Repeated here for callers that hand over bytes directly. It also ensures that the size fits
    // the unsigned int which tinygltf takes below.
    if (bytes.size() > kMaxFileBytes) {
        error = label + ": more than " + std::to_string(kMaxFileBytes) + " bytes";
        return nullptr;
    }
    auto [json, jsonSize] = jsonOf(bytes, binary);
    if (jsonDepth(json, jsonSize) > kMaxJsonDepth) {
        error = label + ": its JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return nullptr;
    }
    // The loader keeps a pointer to this object, so it has to stay alive until loading is
    // finished.
    Sandbox sandbox{folder};
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({sandboxExists, sandboxExpand, sandboxRead, sandboxWrite, &sandbox});
    loader.SetImageLoader(skipImage, nullptr);
    tinygltf::Model gltf;
    std::string err, warn;
    bool ok = false;
    try {
        std::string base = folder.empty() ? std::string() : folder.string();
        ok = binary ? loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(),
                                                  static_cast<unsigned int>(bytes.size()), base)
                    : loader.LoadASCIIFromString(&gltf, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<unsigned int>(bytes.size()), base);
    } catch (const std::exception& e) {
        err = e.what();
        ok = false;
    }
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ' || err.back() == ';')) err.pop_back();
        // The collected text may be empty, in which case "unreadable" stands in for the reason.
        error = label + ": not a glTF 2.0 model: " + (err.empty() ? "unreadable" : err);
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    model->name = std::move(name);
    try {
        Assembler(gltf, *model).run();
    } catch (const ModelError& e) {
        error = label + ": " + e.what();
        return nullptr;
    }
    return model;
}

std::shared_ptr<Model> Model::fromFile(std::string name, const fs::path& file, const std::string& label,
                                       std::string& error) {
    std::vector<unsigned char> bytes;
    std::string why;
    if (!readLimited(file, bytes, why)) {
        error = label + ": " + why;
        return nullptr;
    }
    // The extension alone picks the format, and its case matters; anything but ".glb" is parsed as
    // JSON text.
    bool binary = file.extension() == ".glb";
    return fromBytes(std::move(name), bytes, binary, file.parent_path(), label, error);
}

// The pointer returned as void still destroys a Model correctly, since shared_ptr remembers the
// deleter it was made with.
std::shared_ptr<void> loadModelAsset(const std::string& name) {
    std::string error;
    const std::string folder = "meshes/";
    // Each test covers something different: the prefix fixes the folder, and the search for a
    // further slash keeps out subfolders, so "meshes/a/b.glb" is refused. The file is not touched
    // until all of them pass.
    if (name.compare(0, folder.size(), folder) != 0 || !isSafeAssetName(name) ||
        name.find('/', folder.size()) != std::string::npos ||
        !(hasExtension(name, ".glb") || hasExtension(name, ".gltf"))) {
        error = "model \"" + name + "\" is not a .glb or .gltf file of content/meshes";
    } else if (auto model = Model::fromFile(name, contentFolder() / name, "content/" + name, error)) {
        return model;
    }
    // Both failures arrive here with `error` filled in, either by the name check or by fromFile.
    Log::error(error);
    Assets::refuse(error);
    return nullptr;
}

}   // namespace platform
