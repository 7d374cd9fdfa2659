// The settings store and its file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/store/Files.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTestSupport.h"

using platform::SettingsStore;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder and collects the messages logged at Error level, so a test can
// check both that a problem was told and how often.
class Settings : public ::testing::Test {
protected:
    storetest::TempDir dir{"settings"};
    std::vector<std::string> errors;
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed; a later log call would otherwise reach a dead object.
        platform::Log::setSink([this](platform::LogLevel level, std::string_view m) {
            if (level == platform::LogLevel::Error) errors.emplace_back(m);
        });
    }
    void TearDown() override { platform::Log::setSink({}); }
    fs::path file() const { return dir.path() / "settings.json"; }
};

}   // namespace

TEST_F(Settings, AbsentKeysReadZeroAndEmpty) {
    SettingsStore s;
    EXPECT_EQ(s.getInt("LevelSuccess"), 0);
    EXPECT_EQ(s.getFloat("leveltime"), 0.0f);
    EXPECT_EQ(s.getString("LevelName"), "");
    // A stored 0 and an absent key read the same through the getters, so hasKey is what tells them
    // apart.
    EXPECT_FALSE(s.hasKey("LevelSuccess"));
}

TEST_F(Settings, WritesAreVisibleAtOnceAndKeysAreCaseSensitive) {
    // The store is never attached to a folder here: reads and writes work in memory alone.
    SettingsStore s;
    s.setInt("LevelScore", 1200);
    s.setString("LevelName", "level 1-3");
    s.setFloat("leveltime", 12.5f);
    EXPECT_EQ(s.getInt("LevelScore"), 1200);
    EXPECT_EQ(s.getInt("levelscore"), 0);
    EXPECT_EQ(s.getString("LevelName"), "level 1-3");
    EXPECT_EQ(s.getString("levelname"), "");
    EXPECT_EQ(s.getFloat("leveltime"), 12.5f);
    s.setFloat("LevelScore", 2.0f);   // one value per key: another type replaces it
    EXPECT_EQ(s.getInt("LevelScore"), 0);
    EXPECT_EQ(s.getFloat("LevelScore"), 2.0f);
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("LevelName"));
    EXPECT_EQ(s.getFloat("leveltime"), 0.0f);
}

TEST_F(Settings, FlushWritesOnlyWhenChangedAndTheFileReadsBack) {
    SettingsStore s;
    s.attach(dir.path());
    // A flush with nothing to write counts as success, so false is kept for a write that failed.
    EXPECT_TRUE(s.flushIfChanged());
    EXPECT_FALSE(fs::exists(file())) << "nothing changed, nothing written";
    // Infinity and NaN have no JSON number form, and -0.0 loses its sign if read as an integer,
    // yet all must come back from the file.
    const float values[] = {0.1f, 1e-7f, -0.0f, 3.4028235e38f, INFINITY, NAN};
    for (std::size_t i = 0; i < std::size(values); ++i) s.setFloat("f" + std::to_string(i), values[i]);
    s.setInt("min", INT32_MIN);
    s.setString("text", "Bällchen \"⚽\"\n\t\\");
    EXPECT_TRUE(s.changed());
    EXPECT_TRUE(s.flushIfChanged());
    EXPECT_FALSE(s.changed());
    // A second store has no memory of the first, so what it returns can only have come from the
    // file.
    SettingsStore again;
    again.attach(dir.path());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // Floats are compared by their bits because -0.0 == 0.0 would hide a lost sign. NaN has
        // many bit patterns, so for it only being NaN counts.
        const float f = again.getFloat("f" + std::to_string(i));
        if (std::isnan(values[i])) EXPECT_TRUE(std::isnan(f));
        else EXPECT_EQ(std::bit_cast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(values[i])) << i;
    }
    EXPECT_EQ(again.getInt("min"), INT32_MIN);
    EXPECT_EQ(again.getString("text"), "Bällchen \"⚽\"\n\t\\");
    EXPECT_TRUE(errors.empty());
    // Setting a value to what it is already is no change.
    again.setInt("min", INT32_MIN);
    EXPECT_FALSE(again.changed());
}

// The format of version 1, kept as a golden file (STYLE: every version of a format we own keeps one).
TEST_F(Settings, VersionOneGoldenFile) {
    const std::string golden = storetest::readText(storetest::goldenDir() / "../settings-v1.json");
    SettingsStore s;
    // fromText returns an empty optional on success and a value when it refuses the text.
    ASSERT_FALSE(s.fromText(golden).has_value());
    EXPECT_EQ(s.getInt("cameraSpeed"), 80);
    EXPECT_EQ(s.getFloat("leveltime"), 12.5f);
    EXPECT_EQ(s.getString("LevelName"), "level 1-3");
    // Writing must give back the golden text to the byte, so a change in key order, spacing or
    // number layout fails here even if the file still loads.
    EXPECT_EQ(s.toText(), golden);
}

TEST_F(Settings, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    struct Row {
        const char* name;
        const char* text;
    };
    // Each text is refused as a whole, in contrast to a single bad key, which costs only that key.
    // The last version is 2^64 - 1, which does not fit a signed 64-bit integer.
    const Row rows[] = {
        {"not JSON", "{\"format\": \"tollivex-settings\", "},
        {"another format", "{\"format\": \"other\", \"version\": 1}"},
        {"a future version", "{\"format\": \"tollivex-settings\", \"version\": 2}"},
        {"a section that is no object", "{\"format\": \"tollivex-settings\", \"version\": 1, \"int\": [1]}"},
        {"a version past 63 bits", "{\"format\": \"tollivex-settings\", \"version\": 18446744073709551615}"},
    };
    for (const Row& r : rows) {
        storetest::TempDir d{"settings-broken"};
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // attach reads it.
        std::ofstream(d.path() / "settings.json") << r.text;
        errors.clear();
        SettingsStore s;
        s.attach(d.path());
        EXPECT_FALSE(s.hasKey("a")) << r.name;
        // Exactly one error per damaged file; the list is cleared for each row because the
        // fixture's sink keeps collecting across rows.
        ASSERT_EQ(errors.size(), 1u) << r.name;
        EXPECT_NE(errors[0].find("moved aside"), std::string::npos) << errors[0];
        EXPECT_FALSE(fs::exists(d.path() / "settings.json")) << r.name;
        std::size_t aside = 0;
        // The name after the prefix varies, so the set-aside file is found by prefix, and the
        // count proves there is just one.
        for (const auto& e : fs::directory_iterator(d.path()))
            aside += e.path().filename().string().rfind("settings.json.broken-", 0) == 0;
        EXPECT_EQ(aside, 1u) << r.name;
        // The store must stay usable after the damage: a new value is flushed to the freed name
        // and read back by another store.
        s.setInt("soundVolume", 1);
        EXPECT_TRUE(s.flushIfChanged());
        SettingsStore again;
        again.attach(d.path());
        EXPECT_EQ(again.getInt("soundVolume"), 1);
    }
}

TEST_F(Settings, TheProcessWideStoreIsOne) {
    // The qualified name means the static interface of the platform, not the test fixture of the
    // same name. A value set there must be visible through store().
    platform::Settings::setInt("GameMode", 1);
    EXPECT_EQ(platform::Settings::store().getInt("GameMode"), 1);
    platform::Settings::deleteAll();
    EXPECT_EQ(platform::Settings::getInt("GameMode"), 0);
    // The shared store outlives this test, so it is replaced by an empty one to keep its state
    // from reaching other tests in the process.
    platform::Settings::store() = SettingsStore();
}

TEST_F(Settings, OneBadKeyKeepsTheOtherKeysAndSetsTheOriginalAside) {
    // `ints` opens the int section; `floats` is added to the float section.
    struct Row {
        const char* name;
        const char* ints;
        const char* floats;
    };
    // The two 32-bit rows lie one step outside the range, at 2147483647 + 1 and -2147483648 - 1.
    // 18446744073709551536 is 2^64 - 80, which turns into -80 when cut to a signed 64-bit value
    // and would then look like a valid setting.
    const Row rows[] = {
        {"a wrong type", "\"cameraSpeed\": \"fast\"", ""},
        {"past 32 bits", "\"cameraSpeed\": 2147483648", ""},
        {"below 32 bits", "\"cameraSpeed\": -2147483649", ""},
        {"past 63 bits, which wrapped to -80", "\"cameraSpeed\": 18446744073709551536", ""},
        {"a fraction", "\"cameraSpeed\": 1.5", ""},
        {"in two sections", "\"cameraSpeed\": 7", ", \"cameraSpeed\": 2"},
    };
    for (const Row& r : rows) {
        storetest::TempDir d{"settings-bad-key"};
        // The good keys sit after the bad one in its own section and in the other two, so the
        // checks show that reading carries on past it.
        const std::string text = std::string("{\"format\": \"tollivex-settings\", \"version\": 1, \"int\": {") +
                                 r.ints + ", \"musicVolume\": 1}, \"float\": {\"leveltime\": 2.5" + r.floats +
                                 "}, \"string\": {\"LevelName\": \"level 1-3\"}}";
        std::ofstream(d.path() / "settings.json") << text;
        errors.clear();
        SettingsStore s;
        s.attach(d.path());
        EXPECT_EQ(s.getInt("musicVolume"), 1) << r.name;
        EXPECT_EQ(s.getFloat("leveltime"), 2.5f) << r.name;
        EXPECT_EQ(s.getString("LevelName"), "level 1-3") << r.name;
        if (std::string(r.name) == "in two sections") {
            // The int value 7 stays and the float value 2 is dropped, but the key is still listed
            // in droppedKeys, since one of its values was lost.
            EXPECT_EQ(s.getInt("cameraSpeed"), 7) << "the first section holding a key keeps it";
        } else {
            EXPECT_FALSE(s.hasKey("cameraSpeed")) << r.name << ": read as " << s.getInt("cameraSpeed");
        }
        EXPECT_EQ(s.droppedKeys(), std::vector<std::string>{"cameraSpeed"}) << r.name;
        ASSERT_EQ(errors.size(), 1u) << r.name;
        EXPECT_NE(errors[0].find("cameraSpeed"), std::string::npos) << errors[0];
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(d.path()))
            if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u) << r.name;
        EXPECT_EQ(storetest::readText(aside[0]), text) << "the original is kept as it was";
        // The kept keys are written back at the next flush, without the bad one.
        EXPECT_TRUE(s.flushIfChanged());
        // Reading the rewritten file must drop nothing, which shows that the bad key does not come
        // back at each start.
        SettingsStore again;
        again.attach(d.path());
        EXPECT_EQ(again.getInt("musicVolume"), 1) << r.name;
        EXPECT_TRUE(again.droppedKeys().empty()) << r.name;
    }
}

TEST_F(Settings, AFileDamagedAsAWholeFallsBackToItsLastGoodCopy) {
    {
        SettingsStore s;
        s.attach(dir.path());
        s.setInt("soundVolume", 0);
        s.setInt("cameraSpeed", 120);
        ASSERT_TRUE(s.flushIfChanged());
        // The copy is made from the previous file when a new one is written, so it takes a second
        // change and flush to have one. It then holds 120 while the main file holds 160.
        s.setInt("cameraSpeed", 160);
        ASSERT_TRUE(s.flushIfChanged());   // the first file is now the last good copy
    }
    std::ofstream(file(), std::ios::trunc) << "{\"format\": \"tollivex-set";   // cut off by a failing disk
    SettingsStore s;
    s.attach(dir.path());
    // The copy is one flush behind: 120 comes back and the 160 written last is lost.
    EXPECT_EQ(s.getInt("cameraSpeed"), 120);
    EXPECT_TRUE(s.hasKey("soundVolume")) << "a readable copy is never replaced by empty settings";
    // Recovering from the copy does not count as damage, although the error log still tells of it.
    EXPECT_FALSE(s.wasDamaged());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("restored its last good copy"), std::string::npos) << errors[0];
}

// The end-of-frame flush goes to a writer thread; what it writes lands in order, is read back by the next
// reader, and a failure there is still told and the write retried.
TEST_F(Settings, BackgroundFlushesLandInOrderAndAreReadBack) {
    SettingsStore s;
    s.attach(dir.path());
    // The store counts as unchanged as soon as the text is handed over, not when it reaches the
    // disk. Were the writes to land out of order, a number below 50 could be left in the file.
    for (int i = 1; i <= 50; ++i) {
        s.setInt("frame", i);
        s.flushInBackground();   // returns before the disk
        EXPECT_FALSE(s.changed()) << "handed over at frame " << i;
    }
    SettingsStore reader;
    reader.attach(dir.path());   // waits for the writer, then reads
    EXPECT_EQ(reader.getInt("frame"), 50) << "the newest text is the one left on disk";
    s.setString("after", "read");
    s.flushInBackground();
    // Nothing has changed since the handover, so the result must come from the pending write and
    // not from a shortcut for unchanged stores.
    EXPECT_TRUE(s.flushIfChanged()) << "a flush on the spot waits for the writer and reports";
    reader.attach(dir.path());
    EXPECT_EQ(reader.getString("after"), "read");
    EXPECT_TRUE(errors.empty());
}

TEST_F(Settings, ABackgroundWriteThatFailsIsToldOnceAndRetried) {
    SettingsStore s;
    s.attach(dir.path());
    // A non-zero errno from the hook makes that file operation fail. Only Create is hit; the other
    // operations get 0 and go ahead.
    platform::store::setFaultHook([](platform::store::FileOp op, const fs::path&) {
        return op == platform::store::FileOp::Create ? ENOSPC : 0;   // a full disk
    });
    s.setInt("coins", 5);
    s.flushInBackground();
    // This call waits for the writer, learns of its failure, marks the store changed again and
    // tries on the spot, which fails in the same way.
    EXPECT_FALSE(s.flushIfChanged()) << "the background failure makes the store changed again; the retry fails too";
    EXPECT_TRUE(s.changed());
    s.flushInBackground();
    EXPECT_FALSE(s.flushIfChanged());
    // Both background writes and both retries failed, yet only one message was logged; otherwise a
    // full disk would add one at every frame.
    EXPECT_EQ(errors.size(), 1u) << "told once until a write succeeds";
    // The hook is set through a free function, not on the store, so it has to be cleared before a
    // write can succeed here or in later tests.
    platform::store::setFaultHook({});   // room on the disk again
    s.setInt("coins", 6);
    s.flushInBackground();
    SettingsStore reader;
    reader.attach(dir.path());
    EXPECT_EQ(reader.getInt("coins"), 6);
}
