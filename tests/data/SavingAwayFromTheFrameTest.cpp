// Saves written by the background writer: told only once on disk, in the order asked, a newer save of a file
// taking the place of one not started, a load waiting for its file, frames of the window not waiting at all,
// and the game's end waiting for what is in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "app/Game.h"
#include "data/DefaultContent.h"
#include "data/SaveFormat.h"
#include "data/StorageHandler.h"
#include "platform/core/Log.h"
#include "platform/store/Files.h"
#include "platform/store/StoreTestSupport.h"

using namespace tollivex;
namespace fs = std::filesystem;
namespace store = platform::store;

namespace {

/// Holds the writer at its first write of a file whose name holds `name` until opened: a disk that is slow.
class SlowDisk {
public:
    // Every file operation of the store passes through the hook; returning 0 lets it go ahead,
    // while an errno value would make it fail. The hook keeps a pointer to this object, so it must
    // be gone before the object is.
    explicit SlowDisk(std::string name) : name_(std::move(name)) {
        store::setFaultHook([this](store::FileOp op, const fs::path& p) {
            if (op == store::FileOp::Create) {
                // The hook runs on the writer's thread while the test reads the list from its own,
                // hence the lock.
                std::lock_guard lock(mutex_);
                created_.push_back(p.filename().string());
            }
            // The name is searched anywhere in the file name, so "Painfo" also catches the
            // temporary "Painfo.bin.tmp..." that a save writes first.
            if (op != store::FileOp::Write || p.filename().string().find(name_) == std::string::npos) return 0;
            std::unique_lock lock(mutex_);
            held_ = true;
            changed_.notify_all();
            // Waiting releases the mutex, so the test can still call created() and open(). Once
            // open_ is set, later writes pass straight through.
            changed_.wait(lock, [this] { return open_; });
            return 0;
        });
    }
    ~SlowDisk() {
        // The order matters: settling before opening would wait forever for the held writer, and
        // removing the hook before settling could leave the writer inside an object being
        // destroyed.
        open();
        tollivex::StorageHandler::settle();
        store::setFaultHook({});
    }
    /// Returns once the writer is held at the write.
    void waitUntilHeld() {
        std::unique_lock lock(mutex_);
        // held_ is never reset, so this returns at once if the writer got there first.
        changed_.wait(lock, [this] { return held_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    /// The files created so far whose names start with `prefix`.
    int created(const std::string& prefix) {
        std::lock_guard lock(mutex_);
        // Counts creations, not distinct names: a file created twice counts twice.
        return static_cast<int>(std::count_if(created_.begin(), created_.end(),
                                              [&](const std::string& n) { return n.starts_with(prefix); }));
    }

private:
    std::string name_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false, open_ = false;
    std::vector<std::string> created_;
};

// The coin count marks an account, so a test can tell which of several saves reached the disk.
PlayerAccount withCoins(int coins) {
    PlayerAccount pa = makeDefaultAccount();
    pa.totalCoinCount = coins;
    return pa;
}

class BackgroundSaves : public ::testing::Test {
protected:
    storetest::TempDir dir{"background-saves"};
    std::vector<std::string> errors;
    platform::Object owner;   // what asks for the saves, as a component would
    void SetUp() override {
        StorageHandler::setDataFolder(dir.path() / "data");
        platform::Log::setSink([this](platform::LogLevel level, std::string_view m) {
            if (level == platform::LogLevel::Error) errors.emplace_back(m);
        });
    }
    void TearDown() override {
        // Settling comes first so that errors of late saves still reach the sink, and no save is
        // in flight when the temporary folder goes.
        StorageHandler::settle();
        platform::Log::setSink({});
    }
    int storedCoins() {
        // Reads the bytes directly, because LoadData waits for a pending save and would never
        // return while this same thread holds the disk. A file that does not decode gives -1.
        const auto bytes = storetest::readBytes(StorageHandler::filePath("Painfo"));
        auto account = saveformat::decodeAccount(bytes);
        return account.ok() ? account.value->totalCoinCount : -1;
    }
};

}   // namespace

TEST_F(BackgroundSaves, OutcomesAreToldOnlyOnceOnDiskAndInTheOrderAsked) {
    ASSERT_TRUE(StorageHandler::Save(SaveChange().add(withCoins(1))));
    std::vector<std::string> told;
    {
        SlowDisk disk("Painfo");
        StorageHandler::Save(SaveChange().add(withCoins(2)), owner, [&](bool ok) { told.push_back(ok ? "2" : "!2"); });
        // Once the save of 2 coins is held it has started, so the later save of 3 cannot take its
        // place and both outcomes are seen.
        disk.waitUntilHeld();
        StorageHandler::Save(SaveChange().add(makeDefaultLevels()), owner,
                             [&](bool ok) { told.push_back(ok ? "levels" : "!levels"); });
        StorageHandler::Save(SaveChange().add(withCoins(3)), owner, [&](bool ok) { told.push_back(ok ? "3" : "!3"); });
        // Gives an outcome reported too early the chance to show up before the check.
        StorageHandler::deliverSaved();
        EXPECT_TRUE(told.empty()) << "nothing is told while its bytes are not on disk";
        EXPECT_TRUE(StorageHandler::saving());
        EXPECT_EQ(storedCoins(), 1) << "the file is the old one, whole, until the new one is in place";
    }
    // Leaving the block opened the disk and settled, which also delivered the outcomes.
    EXPECT_EQ(told, (std::vector<std::string>{"2", "levels", "3"}));
    EXPECT_EQ(storedCoins(), 3);
    EXPECT_FALSE(StorageHandler::saving());
}

TEST_F(BackgroundSaves, ANewerSaveOfAFileTakesThePlaceOfOneNotStarted) {
    std::vector<bool> told;
    {
        // Holding a different file keeps the writer busy, so the three account saves stay queued:
        // 10 gives way to 20, and 20 to 30.
        SlowDisk disk("Achievements");
        StorageHandler::Save(SaveChange().add(makeDefaultAchievements()), owner, nullptr);
        disk.waitUntilHeld();
        for (int coins : {10, 20, 30})
            StorageHandler::Save(SaveChange().add(withCoins(coins)), owner, [&](bool ok) { told.push_back(ok); });
        disk.open();
        // Without settling here, the count below could be taken before the account is written.
        StorageHandler::settle();
        EXPECT_EQ(disk.created("Painfo.bin.tmp"), 1) << "only the newest account is written";
    }
    EXPECT_EQ(told, (std::vector<bool>{true, true, true})) << "and every asker hears it was kept";
    EXPECT_EQ(storedCoins(), 30);
}

TEST_F(BackgroundSaves, AFailureIsToldAsFailedAndLoggedOnTheMainThread) {
    ASSERT_TRUE(StorageHandler::Save(SaveChange().add(withCoins(1))));
    // Only writes fail, as on a full disk; creating the temporary file still succeeds.
    store::setFaultHook([](store::FileOp op, const fs::path&) { return op == store::FileOp::Write ? ENOSPC : 0; });
    std::optional<bool> told;
    // Two files in one change share one outcome and one log line, which names both.
    StorageHandler::Save(SaveChange().add(withCoins(2)).add(makeDefaultLevels()), owner, [&](bool ok) { told = ok; });
    // The hook must stay until the save has been tried, or the write could succeed after its
    // removal.
    StorageHandler::settle();
    store::setFaultHook({});
    ASSERT_TRUE(told.has_value());
    EXPECT_FALSE(*told);
    EXPECT_EQ(storedCoins(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Painfo and Levels not saved"), std::string::npos) << errors[0];
}

TEST_F(BackgroundSaves, AnOwnerGoneBeforeTheOutcomeIsNotCalledButTheSaveIsKept) {
    bool called = false;
    {
        SlowDisk disk("Painfo");
        auto screen = std::make_unique<platform::Object>();
        StorageHandler::Save(SaveChange().add(withCoins(7)), *screen, [&](bool) { called = true; });
        disk.waitUntilHeld();
        // The owner goes while the write is held, so its outcome cannot have been delivered yet.
        screen.reset();
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(storedCoins(), 7);
}

TEST_F(BackgroundSaves, ALoadWaitsForThePendingSaveOfItsFile) {
    ASSERT_TRUE(StorageHandler::Save(SaveChange().add(withCoins(1))));
    SlowDisk disk("Painfo");
    StorageHandler::Save(SaveChange().add(withCoins(5)), owner, nullptr);
    disk.waitUntilHeld();
    // The load blocks this thread, so another one has to open the disk. The pause lets the load
    // begin waiting first; should it start later, it still has to return 5.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        disk.open();
    });
    const auto account = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo);
    // Joined before the assertion, which may leave the test: destroying a thread still joinable
    // ends the program.
    opener.join();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->totalCoinCount, 5);
}

// The window's frames run on while the disk is busy; the outcome comes with the first frame after it is done.
// The game's end waits for a save still being written.
TEST_F(BackgroundSaves, FramesOfTheWindowDoNotWaitAndTheGameEndWaitsForTheDisk) {
    storetest::TempDir data{"background-saves-game"};
    GameOptions options;
    options.dataDir = data.path();
    options.today = platform::Date{2026, 6, 15};
    // A frame that waited for the disk would never return below, since this same thread opens it
    // afterwards.
    options.framesWaitForSaves = false;
    auto game = std::make_unique<Game>(options);
    game->world().registerScene("blank", [](platform::World&) {});
    ASSERT_TRUE(game->world().loadSceneNow("blank"));
    std::optional<bool> told;
    {
        SlowDisk disk("Painfo");
        StorageHandler::Save(SaveChange().add(withCoins(11)), owner, [&](bool ok) { told = ok; });
        disk.waitUntilHeld();
        for (int i = 0; i < 3; ++i) game->frame(1.0f / 60);
        EXPECT_FALSE(told) << "three frames ran while the disk was held";
        disk.open();
        // No settle() here: the outcome has to arrive through the frames alone, however long the
        // writer takes.
        while (!told) {
            game->frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(*told);
    }
    // A save being written as the game ends.
    SlowDisk disk("Painfo");
    StorageHandler::Save(SaveChange().add(withCoins(12)), owner, nullptr);
    disk.waitUntilHeld();
    // Destroying the game blocks this thread until the save is done, so the disk is opened from
    // another.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        disk.open();
    });
    game.reset();
    opener.join();
    EXPECT_FALSE(StorageHandler::saving()) << "the end waited for it";
    EXPECT_EQ(storedCoins(), 12);
}
