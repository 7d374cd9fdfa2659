// The Mono-written golden files (tests/platform/store/nrbf) against the codec.
#include <gtest/gtest.h>

#include <cmath>

#include "data/SaveFormat.h"
#include "platform/store/NrbfJson.h"
#include "platform/store/StoreTestSupport.h"

using namespace tollivex;
namespace nrbf = platform::nrbf;

namespace {

struct Row {
    const char* folder;
    bool monoWritten;   // the variants are re-encodings that Mono reads but does not write
};
const Row kFolders[] = {{"defaults", true}, {"samples", true}, {"samples/variants", false}};

}   // namespace

TEST(NrbfFixturesTest, EveryFixtureReads) {
    for (const Row& r : kFolders) {
        for (SaveKind kind : kAllSaveKinds) {
            const auto file = storetest::goldenDir() / r.folder / (std::string(saveKindName(kind)) + ".bin");
            const auto bytes = storetest::readBytes(file);
            ASSERT_FALSE(bytes.empty()) << file;
            const auto g = nrbf::read(bytes, saveformat::schema(), saveformat::rootClass(kind));
            EXPECT_TRUE(g.ok()) << file << ": " << g.error.message();
        }
    }
}

// Reading keeps identity, capacities and versions, so writing the graph back reproduces Mono's bytes: this pins
// the writer's record order, id counter, metadata reuse and null runs.
TEST(NrbfFixturesTest, WritingAMonoGraphBackIsByteExact) {
    for (const Row& r : kFolders) {
        if (!r.monoWritten) continue;
        for (SaveKind kind : kAllSaveKinds) {
            const auto file = storetest::goldenDir() / r.folder / (std::string(saveKindName(kind)) + ".bin");
            const auto bytes = storetest::readBytes(file);
            const auto g = nrbf::read(bytes, saveformat::schema(), saveformat::rootClass(kind));
            ASSERT_TRUE(g.ok()) << file << ": " << g.error.message();
            const auto out = nrbf::write(*g.value, saveformat::schema());
            EXPECT_EQ(out, bytes) << file;
        }
    }
}

// The game's own encoding of the default records is what Mono wrote for the same C# graphs.
TEST(NrbfFixturesTest, CanonicalEncodingOfDefaultsIsMonos) {
    for (SaveKind kind : kAllSaveKinds) {
        const auto file = storetest::goldenDir() / "defaults" / (std::string(saveKindName(kind)) + ".bin");
        const auto bytes = storetest::readBytes(file);
        const auto g = nrbf::read(bytes, saveformat::schema(), saveformat::rootClass(kind));
        ASSERT_TRUE(g.ok()) << g.error.message();
        EXPECT_EQ(saveformat::canonicalBytes(kind, *g.value), bytes) << file;
    }
}

// The dump of every fixture is its canonical JSON beside it, to the byte.
TEST(NrbfFixturesTest, DumpIsTheFixtureJson) {
    for (const Row& r : kFolders) {
        for (SaveKind kind : kAllSaveKinds) {
            const auto base = storetest::goldenDir() / r.folder / std::string(saveKindName(kind));
            const auto g = nrbf::read(storetest::readBytes(base.string() + ".bin"), saveformat::schema(),
                                      saveformat::rootClass(kind));
            ASSERT_TRUE(g.ok()) << g.error.message();
            EXPECT_EQ(nrbf::toJson(*g.value, saveformat::schema()), storetest::readText(base.string() + ".json"))
                << base;
        }
    }
}

// JSON back to a file: the defaults come out as Mono's bytes; every sample survives JSON -> file -> JSON.
TEST(NrbfFixturesTest, LoadFromJsonRoundTrips) {
    for (const Row& r : kFolders) {
        for (SaveKind kind : kAllSaveKinds) {
            const auto base = storetest::goldenDir() / r.folder / std::string(saveKindName(kind));
            const std::string json = storetest::readText(base.string() + ".json");
            const auto g = nrbf::fromJson(json, saveformat::schema(), saveformat::rootClass(kind));
            ASSERT_TRUE(g.ok()) << base << ": " << g.error.message();
            const auto bytes = saveformat::canonicalBytes(kind, *g.value);
            if (std::string(r.folder) == "defaults") { EXPECT_EQ(bytes, storetest::readBytes(base.string() + ".bin")); }
            const auto back = nrbf::read(bytes, saveformat::schema(), saveformat::rootClass(kind));
            ASSERT_TRUE(back.ok()) << back.error.message();
            EXPECT_EQ(nrbf::toJson(*back.value, saveformat::schema()), json) << base;
        }
    }
}

TEST(NrbfFixturesTest, SinglesPrintShortestInEcmaScriptLayout) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {5.4f, "5.4"},
        {0.12f, "0.12"},
        {140.0f, "140"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {1e-6f, "0.000001"},
        {1.5e-7f, "1.5e-7"},
        {1e21f, "1e+21"},
        {1e20f, "100000000000000000000"},
        {-1234.5f, "-1234.5"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.4e-45f, "1e-45"},
        {16777216.0f, "16777216"},
    };
    for (const Case& c : cases) EXPECT_EQ(nrbf::formatSingle(c.value), c.text) << c.text;
}

// Negative zero is dumped as "-0"; loading that JSON must keep the sign bit (JSON parsers read "-0" as the
// integer 0), and an Int32 member written "-0" is still 0.
TEST(NrbfFixturesTest, NegativeZeroSurvivesJson) {
    PlayerAccount a;
    a.activeBallRushDuration = -0.0f;
    const std::string json = nrbf::toJson(saveformat::toGraph(a), saveformat::schema());
    ASSERT_NE(json.find("\"activeBallRushDuration\": -0,"), std::string::npos) << json;
    auto g = nrbf::fromJson(json, saveformat::schema(), saveformat::rootClass(SaveKind::Painfo));
    ASSERT_TRUE(g.ok()) << g.error.message();
    EXPECT_TRUE(std::signbit(saveformat::accountFromGraph(*g.value).activeBallRushDuration));
    std::string intZero = json;
    intZero.replace(intZero.find("\"totalCoinCount\": 0"), 19, "\"totalCoinCount\": -0");
    g = nrbf::fromJson(intZero, saveformat::schema(), saveformat::rootClass(SaveKind::Painfo));
    ASSERT_TRUE(g.ok()) << g.error.message();
    EXPECT_EQ(saveformat::accountFromGraph(*g.value).totalCoinCount, 0);
}
