// Truncated, damaged and hostile inputs: the reader refuses each with an error naming what and where.
#include <gtest/gtest.h>

#include <cstring>

#include "data/SaveFormat.h"
#include "platform/store/StoreTestSupport.h"

using namespace tollivex;
namespace nrbf = platform::nrbf;

namespace {

// Returns a fresh copy of one golden file from the defaults folder, so a test can damage its bytes
// without affecting another case.
std::vector<std::uint8_t> fixture(const char* name) {
    return storetest::readBytes(storetest::goldenDir() / "defaults" / (std::string(name) + ".bin"));
}

// Overwrites four bytes in the machine's own byte order, which matches the format's little-endian
// Int32 on a little-endian host. Nothing checks the range: at + 4 must not pass the end of b.
void putI32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); }

nrbf::Result<nrbf::Graph> readAs(const std::vector<std::uint8_t>& bytes, SaveKind kind) {
    return nrbf::read(bytes, saveformat::schema(), saveformat::rootClass(kind));
}

// Offsets of records in defaults/Painfo.bin.
constexpr std::size_t kRootRecord = 0x56, kClassName = 0x5b, kKinds = 0x1bf, kOwnBallListRef = 0x2b6,
                      kStringArray = 0x36c, kNullRun = 0x37a, kMessageEnd = 0x37c;

}   // namespace

// Cuts each default file at every length from 0 to one byte short of whole. The reported offset
// may equal n, where input ran out, but may not lie beyond it.
TEST(NrbfHostileTest, EveryTruncationIsRefused) {
    for (SaveKind kind : kAllSaveKinds) {
        const auto full = fixture(std::string(saveKindName(kind)).c_str());
        for (std::size_t n = 0; n < full.size(); ++n) {
            const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            const auto r = readAs(cut, kind);
            ASSERT_FALSE(r.ok()) << saveKindName(kind) << " cut at " << n;
            EXPECT_LE(r.error.offset, n) << r.error.message();
        }
    }
}

TEST(NrbfHostileTest, HostileInputsAreRefusedWithWhatAndWhere) {
    // A damage entry is a lambda without captures, so it converts to a plain function pointer; the
    // constexpr offsets need no capture. An offset of 0 means that only the message is checked.
    struct Row {
        const char* name;
        void (*damage)(std::vector<std::uint8_t>&);
        const char* messagePart;
        std::size_t offset;
    };
    // The offsets are tied to the exact bytes of defaults/Painfo.bin, so regenerating that file
    // means finding them again. kClassName points at the length byte of the name, so +13 hits the
    // last letter of the 13 in PlayerAccount. In the string array record, +1 is the object id and
    // +5 the length, because a type byte and a 4-byte id come first.
    const Row rows[] = {
        {"unknown record type", [](auto& b) { b[kRootRecord] = 0x20; }, "unknown record type 0x20", kRootRecord},
        {"remoting record", [](auto& b) { b[kRootRecord] = 0x15; }, "remoting", kRootRecord},
        {"record without types", [](auto& b) { b[kRootRecord] = 0x03; }, "without member types", kRootRecord},
        {"unknown class", [](auto& b) { b[kClassName + 13] = 'x'; }, "unknown class 'PlayerAccounx'", kClassName},
        {"wrong member kind", [](auto& b) { b[kKinds] = 0x01; }, "'totalCoinCount'", 0},
        {"unknown member kind", [](auto& b) { b[kKinds] = 0x09; }, "unknown member type kind 9", kKinds},
        {"string length past the end",
         [](auto& b) {
             // The length prefix carries 7 bits per byte, low bits first, and a set top bit means
             // another byte follows. So ff 7f reads as 127 + 127 * 128 = 16383, far more than the
             // file's 893 bytes.
             b[0x270] = 0xff;
             b[0x271] = 0x7f;
         },
         "runs past the end", 0x270},
        {"string length prefix over 5 bytes", [](auto& b) { std::memset(b.data() + 0x270, 0xff, 5); }, "exceeds 2^31-1",
         0x270},
        {"array length of two thousand million", [](auto& b) { putI32(b, kStringArray + 5, 2000000000); },
         "array length 2000000000 exceeds the limit", kStringArray},
        {"negative array length", [](auto& b) { putI32(b, kStringArray + 5, -1); }, "negative array length",
         kStringArray},
        {"null run past the end of its array", [](auto& b) { b[kNullRun + 1] = 4; }, "passes the end", kNullRun},
        {"reference to an undefined id", [](auto& b) { putI32(b, kOwnBallListRef + 1, 99); }, "never defined",
         kOwnBallListRef},
        {"reference back to the root (a cycle)", [](auto& b) { putI32(b, kOwnBallListRef + 1, 1); }, "where a list",
         kOwnBallListRef},
        {"reference of the wrong kind", [](auto& b) { putI32(b, kOwnBallListRef + 1, 3); }, "a string where",
         kOwnBallListRef},
        {"trailing bytes", [](auto& b) { b.push_back(0); }, "trailing bytes after MessageEnd", kMessageEnd + 1},
        {"no MessageEnd", [](auto& b) { b.pop_back(); }, "unexpected end of input", kMessageEnd},
        {"duplicate object id", [](auto& b) { putI32(b, kStringArray + 1, 4); }, "defined twice", kStringArray},
        {"bad header", [](auto& b) { b[0] = 1; }, "not an MS-NRBF stream", 0},
        {"unsupported version", [](auto& b) { b[9] = 2; }, "unsupported format version", 9},
        {"invalid UTF-8", [](auto& b) { b[0x271] = 0xff; }, "invalid UTF-8", 0x271},
        {"unknown library id", [](auto& b) { putI32(b, 0x25f, 77); }, "library id 77", 0x25f},
    };
    for (const Row& r : rows) {
        // The fixture is loaded again for each row, so the damage of one row cannot hide or cause
        // the error of the next.
        auto bytes = fixture("Painfo");
        r.damage(bytes);
        const auto result = readAs(bytes, SaveKind::Painfo);
        ASSERT_FALSE(result.ok()) << r.name;
        EXPECT_NE(result.error.what.find(r.messagePart), std::string::npos) << r.name << ": " << result.error.message();
        // Rows with offset 0 skip this check, and the message alone decides.
        if (r.offset) { EXPECT_EQ(result.error.offset, r.offset) << r.name << ": " << result.error.message(); }
    }
}

TEST(NrbfHostileTest, HugePrimitiveArrayIsRefusedBeforeAllocating) {
    // The first threshold array of defaults/Levels.bin: "0f <id> 03000000 08".
    auto bytes = fixture("Levels");
    // The length 3 in little-endian order followed by the element type byte. Matching both, with
    // the record byte five places earlier, makes a chance hit inside other data unlikely.
    const std::uint8_t pattern[] = {0x03, 0x00, 0x00, 0x00, 0x08};
    std::size_t at = 0;
    // i is the position of the length field. It starts at 5 so that b[i - 5], the record type
    // before the 4-byte id, exists, and the upper bound keeps the 5-byte comparison inside the
    // file.
    for (std::size_t i = 5; i + 5 < bytes.size(); ++i)
        if (bytes[i - 5] == 0x0f && std::memcmp(bytes.data() + i, pattern, 5) == 0) {
            at = i;
            break;
        }
    // A match is at 5 or later, so 0 can only mean that no such array was found.
    ASSERT_NE(at, 0u);
    // Two thousand million Int32 values would take 8 GB, so the length must be refused from the
    // number alone.
    putI32(bytes, at, 2000000000);
    const auto r = readAs(bytes, SaveKind::Levels);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.what.find("2000000000"), std::string::npos) << r.error.message();
    // This length gets past the cap, so a second check has to catch it: 100000 values need 400000
    // bytes, and the error must say that the input is too short for them.
    putI32(bytes, at, 100000);   // under the cap but past the input
    const auto r2 = readAs(bytes, SaveKind::Levels);
    ASSERT_FALSE(r2.ok());
    EXPECT_NE(r2.error.what.find("runs past the end"), std::string::npos) << r2.error.message();
}

TEST(NrbfHostileTest, NullRunsCannotAllocateWithoutBound) {
    // Many string arrays of a million slots each, every one a single 5-byte null run: refused by the total
    // slot budget long before memory runs out.
    std::vector<std::uint8_t> b = {0x00, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0};
    // Each array costs 14 bytes, 9 for its header and 5 for the run, yet claims 1048576 slots. All
    // 64 together claim 67108864 slots from under 1 KB of input. The ids run from 10 to 73 without
    // repeats, so the duplicate id check cannot refuse the input first.
    for (std::int32_t id = 10; id < 10 + 64; ++id) {
        b.push_back(0x11);
        // Writes the id and then the length, lowest byte first whatever the host order; 1 << 20
        // comes out as 00 00 10 00.
        for (std::int32_t v : {id, 1 << 20})
            for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
        // This run record has a 4-byte count, so a single one can fill the whole array. The 0x0d
        // form has a one-byte count and stops at 255.
        b.push_back(0x0e);
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>((1 << 20) >> (8 * k)));
    }
    b.push_back(0x0b);
    const auto r = readAs(b, SaveKind::Painfo);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.what.find("slots"), std::string::npos) << r.error.message();
}

TEST(NrbfHostileTest, WrongRootAndWrongFixedLengthsAreRefused) {
    // The Levels file is well formed, so only the comparison of its root with the class expected
    // for Achievements can refuse it.
    const auto r = readAs(fixture("Levels"), SaveKind::Achievements);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.what.find("root object is not"), std::string::npos) << r.error.message();

    // A threshold array of 4 values instead of 3, written by our own writer from a doctored graph.
    auto g = saveformat::toGraph(std::vector<ChapterDetails>{
        ChapterDetails(1, "Valley", 0, 0, false, {LevelDetails(1, 0, 0, true, {3, 2, 1}, 0)}, 3, 0)});
    // The graph holds one level, and its thresholds {3, 2, 1} become four values. The writer still
    // has to encode them, because the length check under test is the reader's.
    for (nrbf::Node& n : g.nodes)
        if (n.type == nrbf::Node::Type::Array && n.elementKind == nrbf::Kind::Int32)
            n.slots.push_back(nrbf::Value::int32(0));
    const auto bad =
        nrbf::read(nrbf::write(g, saveformat::schema()), saveformat::schema(), saveformat::rootClass(SaveKind::Levels));
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error.what.find("'scoreForEachStar' of class 'LevelDetails' holds 4 values, expected 3"),
              std::string::npos)
        << bad.error.message();
}

TEST(NrbfHostileTest, ListSizePastItsItemsIsRefused) {
    auto bytes = fixture("Painfo");
    // 0x35f is where the list's values start: a 5-byte reference to its items, then _size and
    // _version with 4 bytes each. That puts _size at 0x364 and ends at 0x36c, where the string
    // array begins.
    putI32(bytes, 0x35f + 5, 5);   // _size 5 with 4 slots
    const auto r = readAs(bytes, SaveKind::Painfo);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.what.find("_size 5"), std::string::npos) << r.error.message();
    // Overwrites the same field again. A negative size has to be refused too, though its message
    // is left open.
    putI32(bytes, 0x35f + 5, -1);
    EXPECT_FALSE(readAs(bytes, SaveKind::Painfo).ok());
}

// The save classes cannot contain themselves, so their references can never close a loop; a schema whose classes
// can nest gets the graph walked for cycles, and a record that refers to itself is refused.
TEST(NrbfHostileTest, AReferenceCycleIsRefusedWhereClassesCanNest) {
    nrbf::Schema chain("Lib");
    // The member "next" is a record of the class that declares it, which is what lets objects of
    // this schema nest. The two checks below pin that premise for both schemas, since the cycle
    // walk depends on it.
    chain.addRecordClass("Chain", {{"next", nrbf::Kind::Record, "Chain"}});
    ASSERT_TRUE(chain.classesCanNest());
    EXPECT_FALSE(saveformat::schema().classesCanNest());
    std::vector<std::uint8_t> b = {0x00, 1,   0,   0,    0,    0xff, 0xff, 0xff, 0xff, 1,   0,   0,   0,    0,
                                   0,    0,   0,   0x0c, 2,    0,    0,    0,    3,    'L', 'i', 'b', 0x05, 1,
                                   0,    0,   0,   5,    'C',  'h',  'a',  'i',  'n',  1,   0,   0,   0,    4,
                                   'n',  'e', 'x', 't',  0x04, 5,    'C',  'h',  'a',  'i', 'n', 2,   0,    0,
                                   0,    2,   0,   0,    0,    0x09, 1,    0,    0,    0,   0x0b};
    const auto r = nrbf::read(b, chain, "Chain");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.what.find("reference cycle"), std::string::npos) << r.error.message();
}
