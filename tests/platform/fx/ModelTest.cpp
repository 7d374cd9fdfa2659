// Models read from glTF files: what is read from a good file, and that a broken or hostile one is refused
// whole, with an error naming it, and never read past its buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "app/Registration.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Reflection.h"
#include "platform/fx/Model.h"
#include "platform/fx/Renderer.h"
#include "support/HeadlessWorld.h"

using namespace platform;

namespace {

// Feeds a small glTF fixture to the model reader, whole, damaged on purpose or repacked as a
// binary file, and checks either the vertices and indices that come out or the wording of the
// error. The usual path is to parse the fixture text, change one thing in the JSON, dump it and
// pass it to readText, which calls Model::fromBytes and hands back the error through its out
// parameter. The template tests go through ContentLibrary and MeshRenderer instead, with templates
// written to a temporary folder.
const std::filesystem::path kFixtures = std::filesystem::path(TOLLIVEX_SOURCE_DIR) / "tests/platform/fx/models";

// A fixture that cannot be opened gives an empty string here, so the failure only shows in the
// parse or read that uses the text.
std::string fixtureText() {
    std::ifstream in(kFixtures / "quad.gltf");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<unsigned char> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// The label "quad.gltf" is passed whatever the text holds, so a check can look for it in any
// error. The default folder is empty, which is also how a test asks for a model that has nowhere
// to read buffer files from.
std::shared_ptr<Model> readText(const std::string& text, std::string& error, const std::filesystem::path& folder = {}) {
    return Model::fromBytes("quad", bytesOf(text), false, folder, "quad.gltf", error);
}

/// The fixture as a .glb: its JSON with the buffer moved into the binary chunk.
std::vector<unsigned char> asGlb(Json doc, const std::vector<unsigned char>& bin) {
    // The document was taken by value, so the caller's copy keeps its uri. A first buffer without
    // a uri is the one that stands for the binary chunk.
    doc["buffers"][0].erase("uri");
    // Chunks must end on a multiple of 4. JSON is padded with spaces, which a parser skips: 101
    // bytes grow to 104.
    std::string json = doc.dump();
    while (json.size() % 4) json += ' ';
    // Binary data is padded with zeros on a copy, because the caller's buffer is const.
    std::vector<unsigned char> chunk = bin;
    while (chunk.size() % 4) chunk.push_back(0);
    std::vector<unsigned char> out;
    // Writes 32 bits with the lowest byte first, whatever the machine's own order: 12 becomes 0C
    // 00 00 00.
    auto word = [&](std::uint32_t w) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<unsigned char>(w >> (8 * k)));
    };
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    word(2);
    // The total counts the 12-byte header, two 8-byte chunk headers and both padded chunks, so it
    // can only be worked out after the padding. With 400 bytes of JSON and 88 of data it is 12 + 8
    // + 400 + 8 + 88 = 516.
    word(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + chunk.size()));
    // This word lands at bytes 12 to 15 and the JSON text starts at byte 20; the nesting test
    // patches the file at these offsets.
    word(static_cast<std::uint32_t>(json.size()));
    word(0x4E4F534A);
    out.insert(out.end(), json.begin(), json.end());
    word(static_cast<std::uint32_t>(chunk.size()));
    word(0x004E4942);
    out.insert(out.end(), chunk.begin(), chunk.end());
    return out;
}

/// The fixture's buffer, decoded from its data URI.
std::vector<unsigned char> fixtureBuffer() {
    std::string uri = Json::parse(fixtureText())["buffers"][0]["uri"];
    std::string b64 = uri.substr(uri.find(',') + 1);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned char> out;
    unsigned bits = 0, value = 0;
    for (char c : b64) {
        if (c == '=') break;
        // Each character adds six bits and a byte is taken off the top once eight are there. For
        // "TW", 19 and 22 give 19 * 64 + 22 = 1238 in 12 bits; shifting right by 4 yields 77 and
        // leaves 4 bits waiting. Bits already used stay in value, but the cast to a byte cuts them
        // off.
        value = (value << 6) | static_cast<unsigned>(alphabet.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>(value >> bits));
        }
    }
    return out;
}

TEST(ModelTest, AGoodFileGivesItsTrianglesPlacedByItsNodeAndColouredByVertexAndMaterial) {
    std::string error;
    auto m = readText(fixtureText(), error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->vertices.size(), 4u);
    // glTF's x is the game's -x: positions mirror, and triangles wind the other way round to stay front faces.
    EXPECT_EQ(m->indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    // The node scales by 2 and moves by 2 along z.
    const ModelVertex& top = m->vertices[2];
    EXPECT_FLOAT_EQ(top.px, -1);
    EXPECT_FLOAT_EQ(top.py, 2);
    EXPECT_FLOAT_EQ(top.pz, 2);
    EXPECT_FLOAT_EQ(top.nz, -1) << "a scaled node's normals stay of unit length";
    // Vertex 2 at (-1, 2, 2) lies sqrt(1 + 4 + 4) = 3 from the origin, so the radius is that of
    // the model after the node has scaled and moved it.
    EXPECT_FLOAT_EQ(m->radius, 3);
    // COLOR_0 times the base colour (1, 1, 0.5): red stays red, blue is halved.
    struct Row {
        int vertex;
        int r, g, b;
    } rows[] = {{0, 255, 0, 0}, {2, 0, 0, 128}};
    // Full blue halved is 127.5 and 128 is expected, so the second row also pins the rounding.
    // Alpha is not in the rows because 255 is expected for both.
    for (const Row& r : rows) {
        const ModelVertex& v = m->vertices[static_cast<std::size_t>(r.vertex)];
        EXPECT_EQ((std::vector<int>{v.r, v.g, v.b, v.a}), (std::vector<int>{r.r, r.g, r.b, 255})) << r.vertex;
    }
}

TEST(ModelTest, BrokenFilesAreRefusedWithTheFileAndTheFaultNamed) {
    // Each spoil function makes one change to the parsed fixture. Accessor 0 holds the positions,
    // 2 the colours and 3 the indices, so a change to the fixture's layout means changing these
    // numbers too.
    struct Case {
        const char* what;
        std::function<void(Json&)> spoil;
        const char* expected;
    } cases[] = {
        {"an accessor that runs past its view", [](Json& d) { d["accessors"][1]["byteOffset"] = 52; },
         "reads past the end of its buffer view"},
        {"too many elements for the view", [](Json& d) { d["accessors"][0]["count"] = 9; },
         "reads past the end of its buffer view"},
        {"a view longer than its buffer", [](Json& d) { d["bufferViews"][2]["byteLength"] = 400; },
         "past the end of its buffer"},
        {"an index past the last vertex",
         [](Json& d) {
             // All three vertex accessors shrink together; shortening one alone would bring up the
             // mismatch between their counts instead. The message says place 4 although the
             // finished list has its 3 at place 5, because the file winds its triangles the other
             // way.
             for (int a : {0, 1, 2}) d["accessors"][a]["count"] = 3;
         },
         "index 3 at 4 is past the last of 3 vertices"},
        {"colours for fewer vertices than positions", [](Json& d) { d["accessors"][2]["count"] = 2; },
         "2 elements for 4 positions"},
        {"positions of the wrong type", [](Json& d) { d["accessors"][0]["type"] = "VEC2"; }, "unexpected element type"},
        {"a missing accessor", [](Json& d) { d["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 7; },
         "no accessor 7"},
        {"a node naming no mesh", [](Json& d) { d["nodes"][0]["mesh"] = 5; }, "mesh 5 does not exist"},
        {"a node that is its own child", [](Json& d) { d["nodes"][0]["children"] = {0}; }, "its own ancestor"},
        {"lines instead of triangles", [](Json& d) { d["meshes"][0]["primitives"][0]["mode"] = 1; }, "only triangles"},
        {"half a triangle", [](Json& d) { d["accessors"][3]["count"] = 4; }, "not a whole number of triangles"},
        {"no glTF version", [](Json& d) { d.erase("asset"); }, "not a glTF 2.0 model"},
    };
    for (const Case& c : cases) {
        // Parsed afresh for each case, so that one case's damage does not carry into the next.
        Json doc = Json::parse(fixtureText());
        c.spoil(doc);
        std::string error;
        EXPECT_FALSE(readText(doc.dump(), error)) << c.what;
        EXPECT_NE(error.find("quad.gltf"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

// The reader's library reads "extras" by recursion: a file nesting a few hundred thousand arrays would end the
// game with a stack overflow instead of an error.
TEST(ModelTest, JsonNestedTooDeeplyIsRefusedBeforeItIsParsed) {
    std::string text = fixtureText();
    // Cuts the text at the object's last brace and closes it again after the new member. The
    // brackets balance, so depth is the only thing wrong with it.
    text =
        text.substr(0, text.rfind('}')) + R"(, "extras": )" + std::string(300000, '[') + std::string(300000, ']') + "}";
    std::string error;
    EXPECT_FALSE(readText(text, error));
    EXPECT_NE(error.find("nests deeper than 64"), std::string::npos) << error;
    std::vector<unsigned char> glb = asGlb(Json::parse(fixtureText()), fixtureBuffer());
    std::string deep =
        R"({"asset": {"version": "2.0"}, "extras": )" + std::string(300000, '[') + std::string(300000, ']') + "}";
    // Keeps the 12-byte header and the JSON chunk's length and type, 20 bytes in all, and drops
    // the old JSON with the binary chunk behind it.
    glb.erase(glb.begin() + 20, glb.end());
    // Puts the new JSON's length into bytes 12 to 15, lowest byte first, so that the chunk covers
    // the whole nested text.
    for (int k = 0; k < 4; ++k) glb[12 + k] = static_cast<unsigned char>(deep.size() >> (8 * k));
    glb.insert(glb.end(), deep.begin(), deep.end());
    error.clear();
    EXPECT_FALSE(Model::fromBytes("deep", glb, true, {}, "deep.glb", error));
    EXPECT_NE(error.find("nests deeper than 64"), std::string::npos) << error;
    // Brackets inside strings are not nesting: a name may have any.
    Json named = Json::parse(fixtureText());
    // 200 unclosed brackets are well past the limit of 64, so a depth count that did not skip
    // strings would refuse this file.
    named["nodes"][0]["name"] = std::string(200, '[');
    error.clear();
    EXPECT_TRUE(readText(named.dump(), error)) << error;
}

TEST(ModelTest, TruncatedFilesOfBothKindsAreRefused) {
    std::string text = fixtureText();
    std::vector<unsigned char> glb = asGlb(Json::parse(text), fixtureBuffer());
    std::string error;
    // The whole file has to load first, otherwise the refusals below would prove nothing about the
    // cuts.
    ASSERT_TRUE(Model::fromBytes("quad", glb, true, {}, "quad.glb", error)) << error;
    // The cuts leave nothing at all, the bare header without a chunk, half of the file, and a file
    // short of its last four bytes.
    for (std::size_t keep : {std::size_t(0), std::size_t(12), glb.size() / 2, glb.size() - 4}) {
        std::vector<unsigned char> cut(glb.begin(), glb.begin() + static_cast<std::ptrdiff_t>(keep));
        error.clear();
        EXPECT_FALSE(Model::fromBytes("quad", cut, true, {}, "quad.glb", error)) << keep << " bytes";
        EXPECT_NE(error.find("quad.glb"), std::string::npos) << error;
    }
    error.clear();
    EXPECT_FALSE(readText(text.substr(0, text.size() / 2), error));
    EXPECT_NE(error.find("not a glTF 2.0 model"), std::string::npos) << error;
}

TEST(ModelTest, BufferFilesAreReadFromTheModelsOwnFolderOnlyAndWithinTheLimit) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "meshes");
    std::vector<unsigned char> bin = fixtureBuffer();
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before a model asks for them.
    std::ofstream(dir.path() / "meshes/quad.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bin.data()), static_cast<std::streamsize>(bin.size()));
    // The same good bytes one folder up: "../outside.bin" can then only be refused for where it
    // lies, not for what it holds.
    std::ofstream(dir.path() / "outside.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bin.data()), static_cast<std::streamsize>(bin.size()));
    struct Case {
        const char* uri;
        bool loads;
    } cases[] = {{"quad.bin", true}, {"../outside.bin", false}, {"missing.bin", false}};
    for (const Case& c : cases) {
        Json doc = Json::parse(fixtureText());
        doc["buffers"][0]["uri"] = c.uri;
        std::string error;
        EXPECT_EQ(static_cast<bool>(readText(doc.dump(), error, dir.path() / "meshes")), c.loads) << c.uri << error;
        // Without a folder even "quad.bin" must fail, so the reader may not fall back on the
        // working directory.
        Json none = doc;
        EXPECT_FALSE(readText(none.dump(), error)) << c.uri << ": no folder, no buffer files";
    }
    // One byte over the limit. The content is no model either, so the "more than" in the error
    // shows that the size was what got it refused.
    std::vector<unsigned char> huge(Model::kMaxFileBytes + 1, ' ');
    std::string error;
    EXPECT_FALSE(Model::fromBytes("huge", huge, false, {}, "huge.gltf", error));
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
}

// A renderer naming a model that does not read fails the content check with the reason, whatever the name.
TEST(ModelTest, ARendererNamingABadModelFailsTheContentWithTheReason) {
    testsupport::HeadlessWorld hw;
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "prefabs");
    // The second path starts with meshes/ and ends in .glb, so a test of prefix and extension
    // alone would let it out of the folder. The last shows that subfolders are refused as well.
    struct Case {
        const char* model;
        const char* expected;
    } cases[] = {
        {"meshes/missing.glb", "content/meshes/missing.glb: no such file"},
        {"meshes/../materials/x.glb", "not a .glb or .gltf file of content/meshes"},
        {"scenes/startup.json", "not a .glb or .gltf file of content/meshes"},
        {"meshes/inner/x.glb", "not a .glb or .gltf file of content/meshes"},
    };
    ContentLibrary library(dir.path());
    for (const Case& c : cases) {
        Json doc = {{"name", "Thing"}, {"components", {{{"type", "MeshRenderer"}, {"fields", {{"model", c.model}}}}}}};
        // The cases share one library and one template name, so the file is written over each time
        // and each load has to read it anew.
        std::ofstream(dir.path() / "prefabs/Thing.json") << doc.dump();
        std::string error;
        EXPECT_FALSE(library.loadTemplate(hw.world(), "Thing", error)) << c.model;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.model << ": " << error;
    }
}

// A model is read once and shared: every renderer naming it holds the same one, which is what lets the
// renderer draw all of them in one call.
TEST(ModelTest, RenderersNamingOneModelShareItAndTheirCopiesToo) {
    testsupport::HeadlessWorld hw;
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "prefabs");
    // Only the template goes into the temporary folder, so this test relies on the coin model
    // being found outside it.
    Json part = {{"components", {{{"type", "MeshRenderer"}, {"fields", {{"model", "meshes/coin.glb"}}}}}}};
    Json doc = {{"name", "Pair"}, {"children", {part, part}}};
    doc["children"][0]["name"] = "A";
    doc["children"][1]["name"] = "B";
    std::ofstream(dir.path() / "prefabs/Pair.json") << doc.dump();
    ContentLibrary library(dir.path());
    std::string error;
    GameObject* pair = library.loadTemplate(hw.world(), "Pair", error);
    ASSERT_TRUE(pair) << error;
    GameObject& copy = hw.world().instantiate(*pair);
    // Compares addresses, not contents: two equal models read separately would fail. The third
    // pointer comes from the instantiated copy.
    const Model* seen[] = {pair->transform().child(0).gameObject().getComponent<MeshRenderer>()->model.get(),
                           pair->transform().child(1).gameObject().getComponent<MeshRenderer>()->model.get(),
                           copy.transform().child(1).gameObject().getComponent<MeshRenderer>()->model.get()};
    // Checked first because three null pointers would also be equal to each other.
    ASSERT_TRUE(seen[0]);
    EXPECT_FALSE(seen[0]->indices.empty());
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
}

// Every model the game ships reads, also one no template names yet (the content check covers the named ones).
TEST(ModelTest, EveryShippedModelReads) {
    std::filesystem::path folder = ContentLibrary::defaultRoot() / "meshes";
    std::error_code ec;
    // With an error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception. Entries are not filtered by extension, so a file of another kind in this
    // folder fails the test.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = "meshes/" + e.path().filename().string();
        std::string error;
        auto m = Model::fromFile(name, e.path(), name, error);
        EXPECT_TRUE(m && !m->indices.empty()) << error;
    }
}

}   // namespace
