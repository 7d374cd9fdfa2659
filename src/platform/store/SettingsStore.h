// The settings store: integers, floats and strings by key, kept in a human-readable file.
//
// File: "<data folder>/settings.json", UTF-8 JSON, keys sorted:
//     {
//       "format": "tollivex-settings",
//       "version": 1,
//       "int": {"cameraSpeed": 80, "soundVolume": 1},
//       "float": {"leveltime": 12.5},
//       "string": {"LevelName": "level 1-3"}
//     }
// A key holds one value of one type; writing it with another type replaces it. Floats are written as the shortest
// decimal that reads back to the same single-precision value ("NaN", "Infinity", "-Infinity" as strings). Future
// versions only add members. The file is read without blocking, regular files only, at most 1 MiB. A good file
// is kept as "settings.json.bak" before each replacement. On reading:
//   - a key whose value is bad (wrong type, an integer outside 32 bits, twice) is dropped and the others kept;
//     the original file is moved aside to "settings.json.broken-<time>" and droppedKeys() names what went;
//   - a file that is not this as a whole (bad JSON, other format, a version from the future, too large) is moved
//     aside, and its last good copy is read instead, else the store starts empty (wasDamaged());
//   - a file that cannot be read now (no permission, I/O error, a folder or FIFO in its place) is left as it
//     is: the store starts empty and never writes over it this session.
// Each of these is logged and told to the player (platform::store notices).
//
// A write is visible at once; the file is replaced atomically by flushIfChanged(), which the engine calls at the
// end of every frame that changed the store (on the background writer) and at exit. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class SettingsStore {
public:
    static constexpr std::string_view kFileName = "settings.json";

    // An empty store kept in memory only, until attach().
    SettingsStore() = default;

    // Backs the store by "<folder>/settings.json": loads it if it exists (a damaged file is set aside, see
    // above). Values set before are dropped. Does not create the folder or the file; the first flush does.
    void attach(const std::filesystem::path& folder);
    // The settings file, or an empty path while in memory only.
    const std::filesystem::path& file() const { return file_; }

    // Absent keys, and keys holding another type, read 0, 0.0 and "".
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // The keys that attach() dropped for a bad value.
    const std::vector<std::string>& droppedKeys() const { return droppedKeys_; }
    // True when attach() found a file that could not be read as a whole and had no good copy.
    bool wasDamaged() const { return wasDamaged_; }

    // True when something changed since the last flush (or attach).
    bool changed() const { return changed_; }
    // Writes the file if the store changed and is attached, after whatever the background writer still has
    // (so writes land in order). A failure is logged (once until a write succeeds) and retried by the next
    // call; returns false then.
    bool flushIfChanged();
    // The same replacement, handed to the background writer (store/BackgroundWriter.h): returns at once.
    // What went wrong there is logged at the next flush of either kind, and the store counts as changed
    // again, so the write is retried. The engine calls this at the end of every frame.
    void flushInBackground();

    // The file's text for the current content (what flushIfChanged writes).
    std::string toText() const;
    // Replaces the content by the text of a settings file; on failure returns the reason and changes nothing.
    std::optional<std::string> fromText(std::string_view text);

private:
    using Entry = std::variant<int, float, std::string>;
    // The values of a settings text; a bad key goes to `badKeys` (key, reason). Returns the reason the text
    // cannot be read as a whole.
    static std::optional<std::string> parse(std::string_view text, std::map<std::string, Entry, std::less<>>& values,
                                            std::vector<std::pair<std::string, std::string>>& badKeys);
    template <class T>
    void set(std::string_view key, T value);

    // Logs what the background writer reported for this file since the last look.
    void takeWriterOutcome();

    std::map<std::string, Entry, std::less<>> values_;
    std::filesystem::path file_;
    bool changed_ = false;
    bool failureLogged_ = false;
    bool handedOff_ = false;   // a text went to the background writer since its last report was taken
    bool unavailable_ = false;
    bool wasDamaged_ = false;
    std::vector<std::string> droppedKeys_;
};

// The process-wide settings store that the game reaches, e.g. platform::Settings::getInt("soundVolume").
class Settings {
public:
    static SettingsStore& store();

    static int getInt(std::string_view key) { return store().getInt(key); }
    static float getFloat(std::string_view key) { return store().getFloat(key); }
    static std::string getString(std::string_view key) { return store().getString(key); }
    static bool hasKey(std::string_view key) { return store().hasKey(key); }
    static void setInt(std::string_view key, int value) { store().setInt(key, value); }
    static void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
    static void setString(std::string_view key, std::string value) { store().setString(key, std::move(value)); }
    static void deleteKey(std::string_view key) { store().deleteKey(key); }
    static void deleteAll() { store().deleteAll(); }
    // The engine calls this at the end of every frame and at exit.
    static bool flushIfChanged() { return store().flushIfChanged(); }
};

}   // namespace platform
