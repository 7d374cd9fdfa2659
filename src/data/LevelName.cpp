/*
 * Converts level scene names to LevelName values and back. parse() strips the prefix, tries the
 * two fixed names and then splits at the first dash, while sceneName() joins the same pieces by
 * kind.
 */
#include "data/LevelName.h"

#include <charconv>

namespace tollivex {
namespace {

constexpr std::string_view kPrefix = "level ";

// A plain decimal: digits only, no sign, no leading zero (so every number has one spelling).
std::optional<int> parseCount(std::string_view text) {
    // "07" is refused because it would format back as "7"; a lone "0" passes.
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A number too large for int sets ec, so it counts as no level.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}   // namespace

std::optional<LevelName> LevelName::parse(std::string_view sceneName) {
    if (!sceneName.starts_with(kPrefix)) return std::nullopt;
    std::string_view rest = sceneName.substr(kPrefix.size());
    if (rest == "test") return test();
    if (rest == "0-x") return bonus();
    auto dash = rest.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    auto chapter = parseCount(rest.substr(0, dash));
    // A second dash stays in this part and fails the digit check, so "level 1-2-3" is no level.
    auto number = parseCount(rest.substr(dash + 1));
    if (!chapter || !number) return std::nullopt;
    return *chapter == 0 ? event(*number) : chapterLevel(*chapter, *number);
}

std::string LevelName::sceneName() const {
    std::string s(kPrefix);
    switch (kind_) {
        case Kind::Test:
            return s + "test";
        case Kind::Bonus:
            return s + "0-x";
        case Kind::Event:
            return s + "0-" + std::to_string(number_);
        case Kind::Chapter:
            break;
    }
    return s + std::to_string(chapter_) + "-" + std::to_string(number_);
}

}   // namespace tollivex
