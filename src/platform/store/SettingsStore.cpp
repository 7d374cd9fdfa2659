/*
 * Holds int, float and string settings in one in-memory map and keeps them in a JSON file with a
 * backup copy beside it. attach comes first: until it names a folder, both flushes write nothing.
 * The setters and deletes only change the map and raise changed_, which tells a flush that there
 * is something to save. flushInBackground hands the finished text to the shared BackgroundWriter
 * and learns the outcome at a later flush, while flushIfChanged waits for that writer and then
 * writes directly. If the file is unavailable or cannot be moved aside, unavailable_ blocks
 * writing until the next attach.
 */
#include "platform/store/SettingsStore.h"

#include <bit>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/store/BackgroundWriter.h"
#include "platform/store/Files.h"
#include "platform/store/NrbfJson.h"

namespace platform {
namespace {

constexpr std::string_view kFormat = "tollivex-settings";
constexpr int kVersion = 1;

// The replace handler puts U+FFFD in place of invalid UTF-8. With the default handler dump would
// throw, and one bad string would stop the whole save.
std::string jsonQuoted(std::string_view s) {
    return nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}   // namespace

SettingsStore& Settings::store() {
    static SettingsStore instance;
    return instance;
}

// Raises changed_ only when the stored value really differs, so setting the same value again
// causes no write. A key has one value of one type: setting a float on an int key replaces the int
// and counts as a change.
template <class T>
void SettingsStore::set(std::string_view key, T value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), Entry(std::move(value)));
        changed_ = true;
        return;
    }
    bool same = false;
    if (std::holds_alternative<T>(it->second)) {
        // Floats compare by bits, so NaN equals itself and -0 differs from 0, as the file would tell them.
        if constexpr (std::is_same_v<T, float>)
            same = std::bit_cast<std::uint32_t>(std::get<float>(it->second)) == std::bit_cast<std::uint32_t>(value);
        else same = std::get<T>(it->second) == value;
    }
    if (same) return;
    it->second = Entry(std::move(value));
    changed_ = true;
}

// A value of another type is not converted: a key set to the float 3 reads as 0 here, the same as
// a missing key.
int SettingsStore::getInt(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : 0;
}

float SettingsStore::getFloat(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : 0.0f;
}

std::string SettingsStore::getString(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                  : std::string();
}

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::setInt(std::string_view key, int value) { set(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { set(key, value); }
void SettingsStore::setString(std::string_view key, std::string value) { set(key, std::move(value)); }

void SettingsStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    changed_ = true;
}

void SettingsStore::deleteAll() {
    // Clearing an empty store still counts as a change: the file, if any, must become empty too.
    values_.clear();
    changed_ = true;
}

// The map is ordered by key, so each section comes out sorted and equal contents give identical
// text.
std::string SettingsStore::toText() const {
    std::string ints, floats, strings;
    for (const auto& [key, value] : values_) {
        std::string& section = std::holds_alternative<int>(value)     ? ints
                               : std::holds_alternative<float>(value) ? floats
                                                                      : strings;
        section += section.empty() ? "\n    " : ",\n    ";
        section += jsonQuoted(key) + ": ";
        if (std::holds_alternative<int>(value)) section += std::to_string(std::get<int>(value));
        else if (std::holds_alternative<float>(value)) section += nrbf::formatSingle(std::get<float>(value));
        else section += jsonQuoted(std::get<std::string>(value));
    }
    auto close = [](const std::string& s) { return s.empty() ? std::string("{}") : "{" + s + "\n  }"; };
    return "{\n  \"format\": " + jsonQuoted(kFormat) + ",\n  \"version\": " + std::to_string(kVersion) +
           ",\n  \"int\": " + close(ints) + ",\n  \"float\": " + close(floats) + ",\n  \"string\": " + close(strings) +
           "\n}\n";
}

// Reports at two levels. A returned text means the file as a whole is unusable; a single bad value
// goes to badKeys, with its key and a reason, and the rest is still read. values may be partly
// filled when a text is returned, so callers pass a fresh map and take it only on success.
std::optional<std::string> SettingsStore::parse(std::string_view text,
                                                std::map<std::string, Entry, std::less<>>& values,
                                                std::vector<std::pair<std::string, std::string>>& badKeys) {
    nlohmann::json j;
    if (!nrbf::parseJsonKeepingSingles(text, j)) return "not valid JSON";
    if (!j.is_object() || !j.contains("format") || j["format"] != kFormat) return "not a tollivex settings file";
    if (!j.contains("version") || !j["version"].is_number_integer()) return "no version";
    // Unsigned values are compared as such: a version past 63 bits would turn negative if read as
    // int64.
    if (j["version"].is_number_unsigned()
            ? j["version"].get<std::uint64_t>() > kVersion
            : j["version"].get<std::int64_t>() > kVersion || j["version"].get<std::int64_t>() < 1)
        return "version " + j["version"].dump() + " is not supported";
    for (const char* section : {"int", "float", "string"}) {
        if (!j.contains(section)) continue;
        const nlohmann::json& s = j[section];
        if (!s.is_object()) return std::string("\"") + section + "\" is not an object";
        for (const auto& [key, v] : s.items()) {
            const std::string where = std::string(section) + " value of \"" + key + "\"";
            auto bad = [&](const std::string& why) { badKeys.emplace_back(key, where + why); };
            // Sections are read as int, float, string, and a key may have only one value, so the
            // first readable one wins. A bad value adds no entry, so a later section can still
            // supply the key.
            if (values.contains(key)) {
                bad(": the key appears twice");
                continue;
            }
            if (section[0] == 'i') {
                if (v.is_number_float() && v.get<double>() == 0) {   // "-0"
                    values.emplace(key, Entry(0));
                    continue;
                }
                // A number past 63 bits parses as unsigned: it must not wrap into the 32-bit range.
                const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= INT32_MAX
                                  : v.is_number_integer()
                                      ? v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX
                                      : false;
                if (!fits) {
                    bad(" is not a 32-bit integer");
                    continue;
                }
                values.emplace(key, Entry(static_cast<int>(v.get<std::int64_t>())));
            } else if (section[0] == 'f') {
                float f;
                // Whole numbers such as 5 are accepted too. A value that is no string, such as
                // true or null, equals none of the three names and ends in bad.
                if (v.is_number()) f = static_cast<float>(v.get<double>());
                else if (v == "NaN") f = std::numeric_limits<float>::quiet_NaN();
                else if (v == "Infinity") f = std::numeric_limits<float>::infinity();
                else if (v == "-Infinity") f = -std::numeric_limits<float>::infinity();
                else {
                    bad(" is not a number");
                    continue;
                }
                values.emplace(key, Entry(f));
            } else {
                if (!v.is_string()) {
                    bad(" is not a string");
                    continue;
                }
                values.emplace(key, Entry(v.get<std::string>()));
            }
        }
    }
    return std::nullopt;
}

// Stricter than attach: a single bad key refuses the whole text. values_ is replaced only after
// everything has passed, so a failure leaves the current settings untouched; changed_ is not
// raised.
std::optional<std::string> SettingsStore::fromText(std::string_view text) {
    std::map<std::string, Entry, std::less<>> values;
    std::vector<std::pair<std::string, std::string>> badKeys;
    if (auto problem = parse(text, values, badKeys)) return problem;
    if (!badKeys.empty()) return badKeys.front().second;
    values_ = std::move(values);
    return std::nullopt;
}

namespace {
// The += appends to the name instead of replacing the extension: a.json becomes a.json.bak in the
// same folder.
std::filesystem::path backupOf(const std::filesystem::path& file) {
    std::filesystem::path p = file;
    p += ".bak";
    return p;
}
}   // namespace

// Starts over with the file in folder; changes not yet flushed are lost, because the map is
// cleared. A file with a few bad keys keeps its good ones, a file that is damaged or missing falls
// back to the backup copy, and without a usable copy the store starts empty.
void SettingsStore::attach(const std::filesystem::path& folder) {
    store::BackgroundWriter::instance().drain();   // the file is read as the last write left it
    handedOff_ = false;
    file_ = folder / kFileName;
    values_.clear();
    changed_ = false;
    failureLogged_ = false;
    unavailable_ = false;
    wasDamaged_ = false;
    droppedKeys_.clear();
    const store::FileRead file = store::readStoreFile(file_);
    if (file.status == store::ReadStatus::Unavailable) {
        // Never written over: every change stays in memory for this session.
        unavailable_ = true;
        Log::error("settings file " + file.error + "; it is left as it is and nothing is saved over it");
        store::addNotice(
            "Your settings cannot be read right now. The game runs with its defaults and leaves "
            "the settings file as it is.");
        return;
    }
    std::optional<std::string> problem;
    std::vector<std::pair<std::string, std::string>> badKeys;
    if (file.status == store::ReadStatus::Ok) {
        std::map<std::string, Entry, std::less<>> values;
        problem = parse(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), values,
                        badKeys);
        if (!problem) values_ = std::move(values);
    } else if (file.status == store::ReadStatus::Damaged) {
        problem = file.error;
    }
    if (!problem && badKeys.empty() && file.status == store::ReadStatus::Ok) return;

    std::string aside;
    if (file.status != store::ReadStatus::Missing) {
        // The original is kept as it was, whatever is made of it.
        std::string moveError;
        // Moving the file also protects the backup: flushIfChanged copies whatever regular file
        // stands at file_ over it, and now finds none.
        const auto moved = store::setAsideBroken(file_, moveError);
        if (!moved) {
            unavailable_ = true;   // it stays in place, so it must not be written over either
            Log::error("settings file " + file_.string() + " could not be moved aside: " + moveError +
                       "; nothing is saved over it");
            if (problem) values_.clear();
            return;
        }
        aside = moved->filename().string();
    }
    if (!problem && !badKeys.empty()) {
        for (const auto& [key, why] : badKeys) droppedKeys_.push_back(key);
        std::string list;
        for (const auto& [key, why] : badKeys) list += (list.empty() ? "" : "; ") + why;
        Log::error("settings file " + file_.string() + ": " + list +
                   "; the other keys are kept, the original is "
                   "moved aside to " +
                   aside);
        store::addNotice("Some of your settings could not be read and were set back to their defaults.");
        changed_ = true;   // the next flush writes the keys that were kept
        return;
    }
    // Damaged as a whole, or missing: the last good copy, if there is one.
    values_.clear();
    const store::FileRead copy = store::readStoreFile(backupOf(file_));
    if (copy.status == store::ReadStatus::Ok) {
        std::map<std::string, Entry, std::less<>> values;
        std::vector<std::pair<std::string, std::string>> ignored;
        // Bad keys in the copy are left out without being logged; only a copy that is unusable as
        // a whole is passed over.
        if (!parse(std::string_view(reinterpret_cast<const char*>(copy.bytes.data()), copy.bytes.size()), values,
                   ignored)) {
            values_ = std::move(values);
            changed_ = true;
            Log::error(
                "settings file " + file_.string() +
                (problem ? " cannot be read (" + *problem + "); moved aside to " + aside : std::string(" is missing")) +
                "; restored its last good copy");
            store::addNotice("Your settings could not be read. The last good copy was restored.");
            return;
        }
    }
    if (!problem) return;   // a first start
    Log::error("settings file " + file_.string() + " cannot be read (" + *problem + "); moved aside to " + aside +
               "; starting from empty settings");
    store::addNotice("Your settings could not be read and were set back to their defaults.");
    // Set only when a damaged file had no usable copy. changed_ stays false, so a new file appears
    // only after a change.
    wasDamaged_ = true;
}

void SettingsStore::takeWriterOutcome() {
    if (!handedOff_) return;
    store::BackgroundWriter::Outcome told = store::BackgroundWriter::instance().takeOutcome(file_);
    if (!told.warning.empty()) Log::warning("settings: " + told.warning);
    if (told.error.empty()) {
        failureLogged_ = false;
        return;
    }
    changed_ = true;   // the file is behind the store: written again by the next flush
    // Logged once per run of failures: an outcome without an error or a direct write that succeeds
    // clears failureLogged_ again.
    if (!failureLogged_) Log::error("settings not saved: " + told.error);
    failureLogged_ = true;
}

void SettingsStore::flushInBackground() {
    if (file_.empty()) return;
    // Must come before the test of changed_: a failed write raises the flag again, so this call
    // retries it.
    takeWriterOutcome();
    if (!changed_) return;
    if (unavailable_) {
        flushIfChanged();   // nothing is written over such a file; this only says so
        return;
    }
    // toText runs here, on the calling thread, so later changes to the map cannot mix into the
    // text being written. changed_ is lowered before the result is known and raised again if the
    // write fails.
    store::BackgroundWriter::instance().replace(file_, backupOf(file_), toText());
    changed_ = false;
    handedOff_ = true;
}

// Returns false only when changes exist and could not be saved. With nothing to save, or before
// attach, it returns true.
bool SettingsStore::flushIfChanged() {
    if (!file_.empty() && handedOff_) {
        // The write handed off earlier must finish first, or its older text could land on top of
        // the text written below.
        store::BackgroundWriter::instance().drain();
        takeWriterOutcome();
        handedOff_ = false;
    }
    if (!changed_ || file_.empty()) return true;
    if (unavailable_) {
        if (!failureLogged_) Log::error("settings not saved: " + file_.string() + " is left as it is");
        failureLogged_ = true;
        return false;
    }
    const std::string text = toText();
    std::string error;
    // The file there is one this store wrote or read whole: it becomes the last good copy.
    std::error_code ec;
    // The copy must be made before the write replaces the file. The ec overload keeps a file
    // system error from throwing, and a failed copy only warns, so saving goes on.
    if (std::filesystem::is_regular_file(file_, ec) && !store::keepCopy(file_, backupOf(file_), error))
        Log::warning("settings: no copy kept: " + error);
    if (!store::writeFileAtomically(file_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error)) {
        if (!failureLogged_) Log::error("settings not saved: " + error);
        failureLogged_ = true;
        return false;
    }
    changed_ = false;
    failureLogged_ = false;
    return true;
}

}   // namespace platform
