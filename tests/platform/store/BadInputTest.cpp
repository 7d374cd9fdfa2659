// What the stores do with each kind of bad file in a save's or the settings' place, and with a disk that refuses
// to write. A damaged file (not ours, or far too large) is set aside and its last good copy comes back; one that
// cannot be read now is left exactly as it is and never saved over; a refused write leaves the old file whole.
// Permissions and full disks are injected through the store's fault seam: the tests run as root.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "data/DefaultContent.h"
#include "data/SaveFormat.h"
#include "data/StorageHandler.h"
#include "platform/core/Log.h"
#include "platform/store/Files.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTestSupport.h"

using namespace tollivex;
namespace fs = std::filesystem;
namespace store = platform::store;

namespace {

enum class Then { Restored, LeftAlone, WriteRefused };

struct BadInput {
    const char* name;
    // Puts the bad thing at `file`; may return a fault to inject for the file's path.
    std::function<void(const fs::path& file)> make;
    store::FileOp faultOp = store::FileOp::OpenForReading;
    int faultErrno = 0;
    Then then;
};

const std::vector<BadInput>& badInputs() {
    static const std::vector<BadInput> rows = {
        {"damaged",
         [](const fs::path& f) {
             storetest::writeBytes(f, {0x00, 0x01, 0x00, 0x0b});
         },
         {},
         0,
         Then::Restored},
        {"oversized",
         [](const fs::path& f) { storetest::writeBytes(f, std::vector<std::uint8_t>((2u << 20), 0x11)); },
         {},
         0,
         Then::Restored},
        {"a folder", [](const fs::path& f) { fs::remove(f), fs::create_directory(f); }, {}, 0, Then::LeftAlone},
        {"a FIFO", [](const fs::path& f) { fs::remove(f), ::mkfifo(f.c_str(), 0644); }, {}, 0, Then::LeftAlone},
        {"unreadable", [](const fs::path&) {}, store::FileOp::OpenForReading, EACCES, Then::LeftAlone},
        {"an I/O error", [](const fs::path&) {}, store::FileOp::Read, EIO, Then::LeftAlone},
        {"a read-only disk", [](const fs::path&) {}, store::FileOp::Create, EROFS, Then::WriteRefused},
        {"a full disk", [](const fs::path&) {}, store::FileOp::Write, ENOSPC, Then::WriteRefused},
    };
    return rows;
}

// What is at `p` now, to tell that it was left exactly as it was.
std::string fingerprint(const fs::path& p) {
    std::error_code ec;
    const auto st = fs::symlink_status(p, ec);
    if (fs::is_directory(st)) return "folder";
    if (fs::is_fifo(st)) return "fifo";
    if (!fs::exists(st)) return "none";
    const auto b = storetest::readBytes(p);
    return "file:" + std::string(b.begin(), b.end());
}

class BadInputs : public ::testing::Test {
protected:
    storetest::TempDir dir{"bad-input"};
    void SetUp() override {
        platform::Log::setSink([](platform::LogLevel, std::string_view) {});
        StorageHandler::setDataFolder(dir.path());
    }
    void TearDown() override {
        store::setFaultHook({});
        store::takeNotices();
        platform::Log::setSink({});
    }
    // The fault of `row`, for operations on `file` (and its temporary files) only.
    void injectFor(const BadInput& row, const fs::path& file) {
        if (row.faultErrno == 0) return;
        const std::string name = file.filename().string();
        store::setFaultHook([&row, name](store::FileOp op, const fs::path& p) {
            const std::string n = p.filename().string();
            return op == row.faultOp && (n == name || n.rfind(name + ".tmp-", 0) == 0 || n == name + ".pending")
                       ? row.faultErrno
                       : 0;
        });
    }
    void clean() {
        store::setFaultHook({});
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    }
};

}   // namespace

TEST_F(BadInputs, ASaveFile) {
    PlayerAccount copy = makeDefaultAccount();
    copy.totalCoinCount = 300;
    PlayerAccount last = copy;
    last.totalCoinCount = 500;
    PlayerAccount next = copy;
    next.totalCoinCount = 900;
    const fs::path file = StorageHandler::filePath("Painfo");
    for (const BadInput& row : badInputs()) {
        SCOPED_TRACE(row.name);
        clean();
        ASSERT_TRUE(StorageHandler::SaveData(copy, "Painfo"));
        ASSERT_TRUE(StorageHandler::SaveData(last, "Painfo"));   // `copy` is the last good copy
        row.make(file);
        injectFor(row, file);
        const std::string before = fingerprint(file);
        const auto loaded = StorageHandler::LoadData<PlayerAccount>("Painfo");
        switch (row.then) {
            case Then::Restored:
                EXPECT_EQ(loaded, copy);
                EXPECT_EQ(StorageHandler::lastOutcome("Painfo"), StorageHandler::Outcome::Restored);
                break;
            case Then::LeftAlone:
                EXPECT_FALSE(loaded);
                EXPECT_EQ(StorageHandler::lastOutcome("Painfo"), StorageHandler::Outcome::Unavailable);
                EXPECT_EQ(fingerprint(file), before) << "never moved aside or replaced";
                EXPECT_FALSE(StorageHandler::SaveData(next, "Painfo")) << "no save over it";
                EXPECT_EQ(fingerprint(file), before);
                EXPECT_FALSE(StorageHandler::SaveTogether(next, "Painfo", makeDefaultLevels(), "Levels"));
                EXPECT_EQ(fingerprint(file), before);
                EXPECT_FALSE(fs::exists(StorageHandler::filePath("Levels"))) << "nothing of the pair is written";
                break;
            case Then::WriteRefused:
                EXPECT_EQ(loaded, last);
                EXPECT_FALSE(StorageHandler::SaveData(next, "Painfo"));
                EXPECT_FALSE(StorageHandler::SaveTogether(next, "Painfo", makeDefaultLevels(), "Levels"));
                EXPECT_EQ(fingerprint(file), before) << "the old file stays whole";
                break;
        }
        store::setFaultHook({});
        std::size_t leftovers = 0;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string n = e.path().filename().string();
            leftovers += n.find(".tmp-") != std::string::npos || n.find(".pending") != std::string::npos ||
                         n == store::kCommitMarkName;
        }
        EXPECT_EQ(leftovers, 0u) << "no half-made file stays behind: " << [&] {
            std::string all;
            for (const auto& e : fs::directory_iterator(dir.path())) all += e.path().filename().string() + " ";
            return all;
        }();
        EXPECT_FALSE(store::takeNotices().empty() && row.then != Then::WriteRefused) << "the player is told";
        // Once the file can be read again, saving works again.
        if (row.then == Then::LeftAlone) {
            fs::remove_all(file);
            EXPECT_TRUE(StorageHandler::SaveData(next, "Painfo"));
            EXPECT_EQ(StorageHandler::LoadData<PlayerAccount>("Painfo"), next);
        }
    }
}

TEST_F(BadInputs, TheSettingsFile) {
    const fs::path file = dir.path() / platform::SettingsStore::kFileName;
    for (const BadInput& row : badInputs()) {
        SCOPED_TRACE(row.name);
        clean();
        {
            platform::SettingsStore s;
            s.attach(dir.path());
            s.setInt("cameraSpeed", 120);
            ASSERT_TRUE(s.flushIfChanged());
            s.setInt("cameraSpeed", 160);
            ASSERT_TRUE(s.flushIfChanged());   // 120 is the last good copy
        }
        row.make(file);
        injectFor(row, file);
        const std::string before = fingerprint(file);
        platform::SettingsStore s;
        s.attach(dir.path());
        switch (row.then) {
            case Then::Restored:
                EXPECT_EQ(s.getInt("cameraSpeed"), 120);
                break;
            case Then::LeftAlone:
                EXPECT_FALSE(s.hasKey("cameraSpeed"));
                s.setInt("cameraSpeed", 80);
                EXPECT_FALSE(s.flushIfChanged()) << "never written over";
                EXPECT_EQ(fingerprint(file), before);
                break;
            case Then::WriteRefused:
                EXPECT_EQ(s.getInt("cameraSpeed"), 160);
                s.setInt("cameraSpeed", 80);
                EXPECT_FALSE(s.flushIfChanged());
                EXPECT_EQ(fingerprint(file), before) << "the old file stays whole";
                break;
        }
    }
}
