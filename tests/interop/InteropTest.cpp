// Our save files against the standard .NET serialiser (Mono's BinaryFormatter, run by tests/interop/SavePeer.cs):
// graphs the peer writes read to equal values here, and files we write read to equal values there. Both ways
// also compare bytes: our writer reproduces the peer's files, and the peer writing back what it read from ours
// gives our bytes again. Skipped, saying so, only when the Mono runtime is not installed.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/DefaultContent.h"
#include "data/SaveFormat.h"
#include "interop/Values.h"
#include "platform/store/RandomRecords.h"
#include "platform/store/StoreTestSupport.h"

using namespace tollivex;
namespace fs = std::filesystem;
namespace nrbf = platform::nrbf;

namespace {

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct PeerRun {
    int status = -1;
    std::string output;
};

// Runs the peer with `args`, stdout and stderr together.
PeerRun runPeer(const std::string& args) {
    PeerRun r;
    const std::string cmd = quoted(TOLLIVEX_MONO) + " " + quoted(TOLLIVEX_SAVE_PEER) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// "<case>.<Kind>.bin" -> Kind.
std::optional<SaveKind> kindOfFile(const fs::path& file) {
    return saveKindFromName(fs::path(file.stem()).extension().string().substr(1));
}

// The values text of a file as our reader reads it, or the reader's error.
std::string ourValues(SaveKind kind, const std::vector<std::uint8_t>& bytes) {
    auto text = [](auto result) {
        return result.ok() ? interop::valuesOf(*result.value) : "error: " + result.error.message();
    };
    switch (kind) {
        case SaveKind::Painfo:
            return text(saveformat::decodeAccount(bytes));
        case SaveKind::Levels:
            return text(saveformat::decodeChapters(bytes));
        case SaveKind::Achievements:
            return text(saveformat::decodeAchievements(bytes));
        case SaveKind::UpgBallStats:
            return text(saveformat::decodeBalls(bytes));
    }
    return {};
}

class Interop : public ::testing::Test {
protected:
    void SetUp() override {
        const bool mono = std::string(TOLLIVEX_MONO).size() && fs::exists(TOLLIVEX_MONO);
        if (!mono)
            GTEST_SKIP() << "Mono is not installed (Debian packages mono-runtime and mono-mcs, installed by "
                            "tools/install-deps.sh): the .NET interop is NOT checked";
        ASSERT_TRUE(std::string(TOLLIVEX_SAVE_PEER).size() && fs::exists(TOLLIVEX_SAVE_PEER))
            << "mono is installed but the peer was not built: is mcs (mono-mcs) missing? Re-run cmake after "
               "installing it";
    }
    storetest::TempDir dir{"interop"};
};

// A file of each kind written by us, with the values we expect the peer to see.
struct Written {
    fs::path file;
    std::string values;
    std::vector<std::uint8_t> bytes;
};

template <class T>
Written writeOurs(const fs::path& dir, const std::string& name, SaveKind kind, const T& records) {
    Written w{dir / (name + "." + std::string(saveKindName(kind)) + ".bin"), interop::valuesOf(records),
              saveformat::encode(records)};
    storetest::writeBytes(w.file, w.bytes);
    return w;
}

}   // namespace

TEST_F(Interop, GraphsThePeerWritesReadToEqualValuesAndWriteBackToTheSameBytes) {
    const PeerRun r = runPeer("write " + quoted(dir.path().string()));
    ASSERT_EQ(r.status, 0) << r.output;
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        if (e.path().extension() != ".bin") continue;
        ++files;
        const auto kind = kindOfFile(e.path());
        ASSERT_TRUE(kind) << e.path();
        const auto bytes = storetest::readBytes(e.path());
        fs::path txt = e.path();
        txt.replace_extension(".txt");
        EXPECT_EQ(ourValues(*kind, bytes), storetest::readText(txt)) << e.path().filename();
        // The graph as read (identity, capacities, versions kept) encodes to the peer's bytes exactly.
        const auto g = nrbf::read(bytes, saveformat::schema(), saveformat::rootClass(*kind));
        ASSERT_TRUE(g.ok()) << e.path().filename() << ": " << g.error.message();
        EXPECT_EQ(nrbf::write(*g.value, saveformat::schema()), bytes) << e.path().filename();
    }
    EXPECT_EQ(files, 24 * 4);
}

TEST_F(Interop, FilesWeWriteReadToEqualValuesInThePeer) {
    std::vector<Written> ours = {
        writeOurs(dir.path(), "defaults", SaveKind::Painfo, makeDefaultAccount()),
        writeOurs(dir.path(), "defaults", SaveKind::Levels, makeDefaultLevels()),
        writeOurs(dir.path(), "defaults", SaveKind::Achievements, makeDefaultAchievements()),
        writeOurs(dir.path(), "defaults", SaveKind::UpgBallStats, makeDefaultBalls()),
        // The records after an empty account list, a map without chapters and a ball without anything set.
        writeOurs(dir.path(), "empty", SaveKind::Painfo,
                  [] {
                      PlayerAccount a;
                      a.ownBallList.clear();
                      return a;
                  }()),
        writeOurs(dir.path(), "empty", SaveKind::Levels, std::vector<ChapterDetails>{ChapterDetails{}}),
        writeOurs(dir.path(), "empty", SaveKind::Achievements, std::vector<Achievement>{}),
        writeOurs(dir.path(), "empty", SaveKind::UpgBallStats, std::vector<BallProperties>{BallProperties{}}),
    };
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        storetest::RandomRecords r(seed);
        const std::string name = "varied-" + std::to_string(seed);
        ours.push_back(writeOurs(dir.path(), name, SaveKind::Painfo, r.account()));
        ours.push_back(writeOurs(dir.path(), name, SaveKind::Levels, r.chapters()));
        ours.push_back(writeOurs(dir.path(), name, SaveKind::Achievements, r.achievements()));
        ours.push_back(writeOurs(dir.path(), name, SaveKind::UpgBallStats, r.balls()));
    }
    const PeerRun r = runPeer("readall " + quoted(dir.path().string()));
    ASSERT_EQ(r.status, 0) << r.output;
    for (const Written& w : ours) {
        fs::path base = w.file;
        base.replace_extension(".mono");
        const std::string err = storetest::readText(base.string() + ".err");
        EXPECT_TRUE(err.empty()) << w.file.filename() << ": " << err;
        EXPECT_EQ(storetest::readText(base.string() + ".txt"), w.values) << w.file.filename();
        EXPECT_EQ(storetest::readBytes(base.string() + ".bin"), w.bytes)
            << w.file.filename() << ": the peer writes the graph it read from our file differently";
    }
}
