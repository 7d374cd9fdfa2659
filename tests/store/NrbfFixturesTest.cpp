// The Mono-written fixtures (tests/store/nrbf, copied from shared/fixtures/nrbf) against the codec.
#include <gtest/gtest.h>

#include "data/SaveFormat.h"
#include "store/StoreTestSupport.h"

using namespace tollivex;
namespace nrbf = platform::nrbf;

namespace {

struct Row {
    const char* folder;
    bool monoWritten;   // the variants are re-encodings that Mono reads but does not write
};
const Row kFolders[] = {{"defaults", true}, {"samples", true}, {"samples/variants", false}};

}  // namespace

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
