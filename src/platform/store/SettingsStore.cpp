/*
 * Keeps typed values by key in memory and mirrors them to a JSON file. Writes go through one
 * template that sets a changed flag when the content really differs, and flushIfChanged turns that
 * flag into an atomic file write. Loading runs the other way: attach reads the file and fromText
 * checks it completely before its values replace the current ones. Number text is shared with the
 * graph code, so a float survives a save and a load with the same single-precision value. Attach
 * should come before the first writes that are meant to last, because it drops what was set
 * earlier.
 */
#include "platform/store/SettingsStore.h"

#include <bit>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/store/Files.h"
#include "platform/store/NrbfJson.h"

namespace platform {
namespace {

// toText writes this mark and fromText demands it, so changing it makes existing files unreadable
// to the store.
constexpr std::string_view kFormat = "tollivex-settings";
// Written to new files, and also the highest version that fromText accepts.
constexpr int kVersion = 1;

// Invalid UTF-8 is replaced by U+FFFD; with nlohmann's default handler dump would throw, and one
// bad string would stop the whole save. Valid non-ASCII text is written as it is, not escaped.
std::string jsonQuoted(std::string_view s) {
    return nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

SettingsStore& Settings::store() {
    // Built on the first call, so code that runs during static initialisation can use it too. It
    // lives in memory until someone attaches it to a folder.
    static SettingsStore instance;
    return instance;
}

// Shared by the three setters. Storing an equal value leaves changed_ alone, so a game that sets
// the same setting each frame does not cause a file write each frame.
template <class T>
void SettingsStore::set(std::string_view key, T value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), Entry(std::move(value)));
        changed_ = true;
        return;
    }
    bool same = false;
    // With another type in place, same stays false and the entry is replaced: float 1 over int 1
    // counts as a change.
    if (std::holds_alternative<T>(it->second)) {
        // Floats compare by bits, so NaN equals itself and -0 differs from 0, as the file would tell them.
        if constexpr (std::is_same_v<T, float>)
            same = std::bit_cast<std::uint32_t>(std::get<float>(it->second)) == std::bit_cast<std::uint32_t>(value);
        else
            same = std::get<T>(it->second) == value;
    }
    if (same) return;
    it->second = Entry(std::move(value));
    changed_ = true;
}

int SettingsStore::getInt(std::string_view key) const {
    const auto it = values_.find(key);
    // The type is tested first because std::get throws when the variant holds something else. The
    // other getters do the same.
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
    // Deleting an absent key is no change, so it triggers no write.
    if (it == values_.end()) return;
    values_.erase(it);
    changed_ = true;
}

void SettingsStore::deleteAll() {
    // Clearing an empty store still counts as a change: the file, if any, must become empty too.
    values_.clear();
    changed_ = true;
}

// One pass over the sorted map deals the entries out to three section texts, so keys stay sorted
// within their section and equal content gives equal text.
std::string SettingsStore::toText() const {
    std::string ints, floats, strings;
    for (const auto& [key, value] : values_) {
        std::string& section = std::holds_alternative<int>(value) ? ints
                               : std::holds_alternative<float>(value) ? floats
                                                                        : strings;
        // The separator goes before an entry, so the first one gets no comma and no trailing comma
        // can arise.
        section += section.empty() ? "\n    " : ",\n    ";
        section += jsonQuoted(key) + ": ";
        if (std::holds_alternative<int>(value)) section += std::to_string(std::get<int>(value));
        else if (std::holds_alternative<float>(value)) section += nrbf::formatSingle(std::get<float>(value));
        else section += jsonQuoted(std::get<std::string>(value));
    }
    // An empty section becomes {} on one line; otherwise the closing brace gets its own line.
    auto close = [](const std::string& s) { return s.empty() ? std::string("{}") : "{" + s + "\n  }"; };
    return "{\n  \"format\": " + jsonQuoted(kFormat) + ",\n  \"version\": " + std::to_string(kVersion) +
           ",\n  \"int\": " + close(ints) + ",\n  \"float\": " + close(floats) + ",\n  \"string\": " +
           close(strings) + "\n}\n";
}

// Leaves changed_ as it was, which suits attach: content just loaded already matches the file and
// needs no write.
std::optional<std::string> SettingsStore::fromText(std::string_view text) {
    nlohmann::json j;
    if (!nrbf::parseJsonKeepingSingles(text, j)) return "not valid JSON";
    // The order of the tests matters: on a non-const Json, operator[] throws for most non-objects
    // and inserts a null for a missing key.
    if (!j.is_object() || !j.contains("format") || j["format"] != kFormat) return "not a tollivex settings file";
    if (!j.contains("version") || !j["version"].is_number_integer()) return "no version";
    if (j["version"].get<std::int64_t>() > kVersion || j["version"].get<std::int64_t>() < 1)
        return "version " + j["version"].dump() + " is not supported";
    std::map<std::string, Entry, std::less<>> values;
    for (const char* section : {"int", "float", "string"}) {
        // A missing section counts as empty, and members with other names are never looked at, so
        // a file with additional members still loads.
        if (!j.contains(section)) continue;
        const nlohmann::json& s = j[section];
        if (!s.is_object()) return std::string("\"") + section + "\" is not an object";
        for (const auto& [key, v] : s.items()) {
            const std::string where = std::string(section) + " value of \"" + key + "\"";
            // Keys within one parsed object are unique, so this catches a key that stands in two
            // sections, such as int and float. The store could hold just one of them.
            if (values.contains(key)) return "key \"" + key + "\" appears twice";
            // The first letter is enough to tell the three section names apart.
            if (section[0] == 'i') {
                if (v.is_number_float() && v.get<double>() == 0) {   // "-0"
                    values.emplace(key, Entry(0));
                    continue;
                }
                if (!v.is_number_integer() || v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX)
                    return where + " is not a 32-bit integer";
                values.emplace(key, Entry(static_cast<int>(v.get<std::int64_t>())));
            } else if (section[0] == 'f') {
                float f;
                // Fractions within float's range were rounded to a single while parsing, so the
                // cast keeps them exactly. Whole numbers such as 80 are welcome here too.
                if (v.is_number()) f = static_cast<float>(v.get<double>());
                else if (v == "NaN") f = std::numeric_limits<float>::quiet_NaN();
                else if (v == "Infinity") f = std::numeric_limits<float>::infinity();
                else if (v == "-Infinity") f = -std::numeric_limits<float>::infinity();
                else return where + " is not a number";
                values.emplace(key, Entry(f));
            } else {
                if (!v.is_string()) return where + " is not a string";
                values.emplace(key, Entry(v.get<std::string>()));
            }
        }
    }
    // Reached after all sections have passed, so a failure at the last value still leaves the old
    // content whole.
    values_ = std::move(values);
    return std::nullopt;
}

void SettingsStore::attach(const std::filesystem::path& folder) {
    file_ = folder / kFileName;
    values_.clear();
    changed_ = false;
    failureLogged_ = false;
    std::error_code ec;
    // Without a file the store is empty and unchanged, so no file appears until something is set.
    if (!std::filesystem::exists(file_, ec)) return;
    std::string error;
    const auto bytes = store::readWholeFile(file_, error);
    std::optional<std::string> problem;
    // A file that cannot be read and one with bad content take the same path from here on.
    if (!bytes) problem = error;
    else problem = fromText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!problem) return;
    values_.clear();
    std::string moveError;
    // Moving the file away keeps its content for inspection; the next flush writes to the same
    // path and would replace it.
    const auto aside = store::setAsideBroken(file_, moveError);
    Log::error("settings file " + file_.string() + " cannot be read (" + *problem + "); " +
               (aside ? "moved aside to " + aside->string() : "could not move it aside: " + moveError) +
               "; starting from empty settings");
}

bool SettingsStore::flushIfChanged() {
    // A store without a file reports success and keeps its changed flag set.
    if (!changed_ || file_.empty()) return true;
    const std::string text = toText();
    std::string error;
    if (!store::writeFileAtomically(file_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error)) {
        // A lasting failure, such as a full disk, would otherwise log a line on each frame.
        if (!failureLogged_) Log::error("settings not saved: " + error);
        failureLogged_ = true;
        // changed_ is still true here, which is what makes the next call try again.
        return false;
    }
    changed_ = false;
    // Cleared after a success, so a later failure is logged anew.
    failureLogged_ = false;
    return true;
}

}  // namespace platform
