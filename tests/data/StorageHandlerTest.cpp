// The save store on disk: paths, round trips, replacement, damaged files, failed saves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

#include "data/DefaultContent.h"
#include "data/SaveFormat.h"
#include "data/StorageHandler.h"
#include "platform/core/Log.h"
#include "platform/store/Files.h"
#include "platform/store/RandomRecords.h"
#include "platform/store/StoreTestSupport.h"

using namespace tollivex;
namespace fs = std::filesystem;

namespace {

// Runs the save store against real files and checks three things after each operation: what it
// returns, which files remain on disk and what reached the error log. The fixture points the
// static StorageHandler at a "data" folder under the test's own temporary directory and collects
// error-level messages in errors. Tests then save, load or damage files there, and use files() to
// see what a step left behind. Both the folder and the log sink are set through static calls, so
// SetUp sets them afresh for each test.
class SaveStore : public ::testing::Test {
protected:
    storetest::TempDir dir{"save-store"};
    std::vector<std::string> errors;
    void SetUp() override {
        // This only names the folder and does not create it; a test below relies on it still being
        // absent after a load.
        StorageHandler::setDataFolder(dir.path() / "data");
        // The sink captures this, so TearDown has to replace it before the fixture and its errors
        // list are destroyed.
        platform::Log::setSink([this](platform::LogLevel level, std::string_view m) {
            if (level == platform::LogLevel::Error) errors.emplace_back(m);
        });
    }
    void TearDown() override { platform::Log::setSink({}); }
    // Bare file names, sorted because directory iteration has no fixed order. A missing folder
    // gives an empty list instead of an exception.
    std::vector<fs::path> files() {
        std::vector<fs::path> out;
        if (fs::exists(dir.path() / "data"))
            for (const auto& e : fs::directory_iterator(dir.path() / "data")) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
};

}   // namespace

TEST_F(SaveStore, PathIsFolderSlashNameDotBin) {
    EXPECT_EQ(StorageHandler::filePath("Painfo"), dir.path() / "data" / "Painfo.bin");
}

TEST_F(SaveStore, LoadingANameNeverSavedYieldsNothingAndCreatesNothing) {
    EXPECT_FALSE(StorageHandler::LoadData<PlayerAccount>("Painfo"));
    // Checks the folder itself, so a load that merely prepared the directory would fail here too.
    EXPECT_FALSE(fs::exists(dir.path() / "data"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SaveStore, RoundTripsKeepEveryValue) {
    // Fixed seeds make a failure repeatable, and the seed is printed with it. The names stay the
    // same, so from the second round on each save also replaces an earlier file.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        storetest::RandomRecords r(seed);
        const auto account = r.account();
        const auto chapters = r.chapters();
        const auto achievements = r.achievements();
        const auto balls = r.balls();
        ASSERT_TRUE(StorageHandler::SaveData(account, "Painfo"));
        ASSERT_TRUE(StorageHandler::SaveData(chapters, "Levels"));
        ASSERT_TRUE(StorageHandler::SaveData(achievements, "Achievements"));
        ASSERT_TRUE(StorageHandler::SaveData(balls, "UpgBallStats"));
        // Records compare member by member: list orders, the three thresholds, the five-element arrays
        // (floats by value, so -0 and 0 compare equal; the bit patterns are checked by the codec tests).
        EXPECT_EQ(StorageHandler::LoadData<PlayerAccount>("Painfo"), account) << seed;
        EXPECT_EQ(StorageHandler::LoadData<std::vector<ChapterDetails>>("Levels"), chapters) << seed;
        EXPECT_EQ(StorageHandler::LoadData<std::vector<Achievement>>("Achievements"), achievements) << seed;
        EXPECT_EQ(StorageHandler::LoadData<std::vector<BallProperties>>("UpgBallStats"), balls) << seed;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SaveStore, DefaultsRoundTrip) {
    StorageHandler::SaveData(makeDefaultLevels(), "Levels");
    StorageHandler::SaveData(makeDefaultBalls(), "UpgBallStats");
    EXPECT_EQ(StorageHandler::LoadData<std::vector<ChapterDetails>>("Levels"), makeDefaultLevels());
    EXPECT_EQ(StorageHandler::LoadData<std::vector<BallProperties>>("UpgBallStats"), makeDefaultBalls());
}

TEST_F(SaveStore, SavingAShorterGraphLeavesNoTraceOfTheLongerOne) {
    StorageHandler::SaveData(makeDefaultLevels(), "Levels");
    const auto longSize = fs::file_size(StorageHandler::filePath("Levels"));
    const std::vector<ChapterDetails> shorter = {
        ChapterDetails(1, "Only", 0, 0, false, {LevelDetails(1, 0, 0, true, {3, 2, 1}, 0)}, 3, 0)};
    StorageHandler::SaveData(shorter, "Levels");
    EXPECT_LT(fs::file_size(StorageHandler::filePath("Levels")), longSize);
    EXPECT_EQ(storetest::readBytes(StorageHandler::filePath("Levels")), saveformat::encode(shorter));
    EXPECT_EQ(StorageHandler::LoadData<std::vector<ChapterDetails>>("Levels"), shorter);
    EXPECT_EQ(files(), (std::vector<fs::path>{"Levels.bin", "Levels.bin.bak"})) << "no temporary file is left behind";
    EXPECT_EQ(storetest::readBytes(dir.path() / "data" / "Levels.bin.bak"), saveformat::encode(makeDefaultLevels()))
        << "the replaced version is kept as the last good copy";
}

TEST_F(SaveStore, ADamagedFileIsMovedAsideLoggedAndReadsAsNothing) {
    StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
    auto bytes = storetest::readBytes(StorageHandler::filePath("Painfo"));
    // Half the file keeps a genuine beginning and loses its end, as an interrupted write would.
    bytes.resize(bytes.size() / 2);
    storetest::writeBytes(StorageHandler::filePath("Painfo"), bytes);
    EXPECT_FALSE(StorageHandler::LoadData<PlayerAccount>("Painfo"));
    const auto names = files();
    ASSERT_EQ(names.size(), 1u);
    // rfind with start position 0 can only match at 0, so this is a "starts with" test; the rest
    // of the name is left open.
    EXPECT_EQ(names[0].string().rfind("Painfo.bin.broken-", 0), 0u) << names[0];
    EXPECT_EQ(storetest::readBytes(dir.path() / "data" / names[0]), bytes) << "kept, never deleted";
    ASSERT_EQ(errors.size(), 1u);
    // The log carries the reader's own error (what and at which offset), whatever the cut lands in.
    const auto decoded = saveformat::decodeAccount(bytes);
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(errors[0].find(decoded.error.message()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Painfo.bin.broken-"), std::string::npos) << errors[0];
    // Now it is missing: the first-run setup rebuilds it, and a second damage gets a name of its own.
    StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
    storetest::writeBytes(StorageHandler::filePath("Painfo"), {0x00});
    EXPECT_FALSE(StorageHandler::LoadData<PlayerAccount>("Painfo"));
    // Both broken copies are counted; had the second reused the first one's name, only one file
    // would remain.
    EXPECT_EQ(files().size(), 2u);
}

TEST_F(SaveStore, ASaveThatCannotBeWrittenIsLoggedAndKeepsTheOldFile) {
    StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
    // Painfo.bin is a regular file, so no directory can be made beneath it, whatever rights the
    // test runs with.
    StorageHandler::setDataFolder(dir.path() / "data" / "Painfo.bin" / "sub");   // a file where a folder should be
    EXPECT_FALSE(StorageHandler::SaveData(makeDefaultAccount(), "Painfo"));
    EXPECT_EQ(errors.size(), 1u);
    // Back to the first folder, to show that the failed save left the earlier file readable.
    StorageHandler::setDataFolder(dir.path() / "data");
    EXPECT_EQ(StorageHandler::LoadData<PlayerAccount>("Painfo"), makeDefaultAccount());
}

// Each replacement keeps the version it replaces as "<name>.bin.bak"; a file that is damaged later, or gone,
// comes back from that copy instead of reading as nothing.
TEST_F(SaveStore, ADamagedOrMissingFileComesBackFromItsLastGoodCopy) {
    struct Row {
        const char* name;
        void (*harm)(const fs::path&);
    };
    const Row rows[] = {
        {"cut in half",
         [](const fs::path& p) {
             auto b = storetest::readBytes(p);
             b.resize(b.size() / 2);
             storetest::writeBytes(p, b);
         }},
        {"zeroed", [](const fs::path& p) { storetest::writeBytes(p, std::vector<std::uint8_t>(fs::file_size(p), 0)); }},
        {"emptied", [](const fs::path& p) { storetest::writeBytes(p, {}); }},
        {"deleted", [](const fs::path& p) { fs::remove(p); }},
    };
    for (const Row& r : rows) {
        errors.clear();
        PlayerAccount older = makeDefaultAccount();
        older.totalCoinCount = 300;
        PlayerAccount newer = older;
        newer.totalCoinCount = 500;
        ASSERT_TRUE(StorageHandler::SaveData(older, "Painfo"));
        ASSERT_TRUE(StorageHandler::SaveData(newer, "Painfo"));
        r.harm(StorageHandler::filePath("Painfo"));
        platform::store::takeNotices();
        EXPECT_EQ(StorageHandler::LoadData<PlayerAccount>("Painfo"), older) << r.name;
        EXPECT_EQ(StorageHandler::lastOutcome("Painfo"), StorageHandler::Outcome::Restored) << r.name;
        EXPECT_EQ(storetest::readBytes(StorageHandler::filePath("Painfo")), saveformat::encode(older))
            << r.name << ": the copy is back in the file's place";
        ASSERT_EQ(errors.size(), 1u) << r.name;
        EXPECT_NE(errors[0].find("restored its last good copy"), std::string::npos) << errors[0];
        const auto notices = platform::store::takeNotices();
        ASSERT_EQ(notices.size(), 1u) << r.name;
        EXPECT_NE(notices[0].find("account"), std::string::npos) << notices[0];
        for (const auto& f : files()) fs::remove(dir.path() / "data" / f);
    }
}

// Only a good file becomes the copy: replacing a damaged file never overwrites the last good one.
TEST_F(SaveStore, ReplacingADamagedFileKeepsTheGoodCopyAndTheDamagedBytes) {
    PlayerAccount good = makeDefaultAccount();
    good.totalCoinCount = 300;
    StorageHandler::SaveData(good, "Painfo");
    StorageHandler::SaveData(good, "Painfo");
    storetest::writeBytes(StorageHandler::filePath("Painfo"), {0x00, 0x01});
    PlayerAccount later = good;
    later.totalCoinCount = 900;
    ASSERT_TRUE(StorageHandler::SaveData(later, "Painfo"));
    EXPECT_EQ(storetest::readBytes(StorageHandler::filePath("Painfo") += ".bak"), saveformat::encode(good));
    std::size_t broken = 0;
    for (const auto& f : files()) broken += f.string().rfind("Painfo.bin.broken-", 0) == 0;
    EXPECT_EQ(broken, 1u) << "the damaged bytes are set aside, not overwritten";
}

// The account and the level map of a won level: one change. Whatever moment a crash hits, the next start finds
// both old or both new; both files are plain save files throughout.
TEST_F(SaveStore, TwoFilesSavedTogetherAreBothOldOrBothNewAfterACrashAtAnyStep) {
    namespace store = platform::store;
    const PlayerAccount oldAccount = makeDefaultAccount();
    PlayerAccount newAccount = oldAccount;
    newAccount.totalCoinCount = 42;
    const auto oldLevels = makeDefaultLevels();
    auto newLevels = oldLevels;
    newLevels[0].levels[1].isUnlocked = true;
    // A crash is a fault at the n-th file operation of the save: nothing after it happens.
    for (int crashAt = 1;; ++crashAt) {
        SCOPED_TRACE("crash at operation " + std::to_string(crashAt));
        ASSERT_TRUE(StorageHandler::SaveData(oldAccount, "Painfo"));
        ASSERT_TRUE(StorageHandler::SaveData(oldLevels, "Levels"));
        int ops = 0;
        bool crashed = false;
        store::setFaultHook([&](store::FileOp, const fs::path&) {
            if (crashed || ++ops < crashAt) return crashed ? EIO : 0;
            crashed = true;
            return EIO;
        });
        const bool saved = StorageHandler::SaveTogether(newAccount, "Painfo", newLevels, "Levels");
        store::setFaultHook({});
        StorageHandler::recoverFolder();
        const auto account = StorageHandler::LoadData<PlayerAccount>("Painfo");
        const auto levels = StorageHandler::LoadData<std::vector<ChapterDetails>>("Levels");
        ASSERT_TRUE(account && levels);
        const bool isNew = *account == newAccount;
        EXPECT_EQ(*levels, isNew ? newLevels : oldLevels) << "the account is " << (isNew ? "new" : "old");
        if (saved) EXPECT_TRUE(isNew);
        for (const auto& f : files()) {
            EXPECT_EQ(f.string().find(".pending"), std::string::npos) << f;
            EXPECT_NE(f, fs::path(store::kCommitMarkName));
        }
        if (!crashed) break;   // the save ran to its end: every step has had its crash
    }
}

TEST_F(SaveStore, StartUpRemovesTheTemporaryFilesOfInterruptedSaves) {
    StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
    const fs::path data = dir.path() / "data";
    // A pid that runs no process (pid_max is below 2^22 on Linux), and one that runs: this test's parent.
    storetest::writeBytes(data / "Painfo.bin.tmp-4999999", {1, 2});
    storetest::writeBytes(data / "settings.json.tmp-4999998", {1, 2});
    storetest::writeBytes(data / ("Levels.bin.tmp-" + std::to_string(::getppid())), {1, 2});
    storetest::writeBytes(data / "notes.txt", {1});
    StorageHandler::recoverFolder();
    EXPECT_EQ(files(),
              (std::vector<fs::path>{"Levels.bin.tmp-" + std::to_string(::getppid()), "Painfo.bin", "notes.txt"}));
}
