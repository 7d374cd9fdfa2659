// The scene name of a level, as the game composes and reads it:
//
//     "level C-N"   chapter C's level N (C ≥ 1; a Time Attack chapter plays its normal chapter's scenes)
//     "level 0-N"   event N
//     "level 0-x"   the daily bonus level
//     "level test"  the test level
//
// One parse and one format: parse(format(x)) == x, and a name that parses formats back letter for letter
// (numbers are plain decimals without a sign or a leading zero), so a scene name is never composed or picked
// apart by hand. Scenes that are no level ("mainpage", "levels") parse as nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollivex {

class LevelName {
public:
    enum class Kind { Chapter, Event, Bonus, Test };

    static constexpr LevelName chapterLevel(int chapter, int number) { return {Kind::Chapter, chapter, number}; }
    static constexpr LevelName event(int number) { return {Kind::Event, 0, number}; }
    static constexpr LevelName bonus() { return {Kind::Bonus, 0, 0}; }
    static constexpr LevelName test() { return {Kind::Test, 0, 0}; }

    /// The level a scene name names, or nothing for a scene that is no level.
    static std::optional<LevelName> parse(std::string_view sceneName);
    /// The scene name.
    std::string sceneName() const;

    constexpr Kind kind() const { return kind_; }
    /// The chapter of a chapter level (1, 2, 3); 0 for the events, the bonus level and the test level.
    constexpr int chapter() const { return chapter_; }
    /// The level's number in its chapter, or the event's number; 0 for the bonus and the test level.
    constexpr int number() const { return number_; }
    /// The events and the daily bonus level: the "level 0" scenes.
    constexpr bool isEventOrBonus() const { return kind_ == Kind::Event || kind_ == Kind::Bonus; }

    bool operator==(const LevelName&) const = default;

private:
    constexpr LevelName(Kind kind, int chapter, int number) : kind_(kind), chapter_(chapter), number_(number) {}
    Kind kind_;
    int chapter_;
    int number_;
};

/// Whether a scene name is one of the events or the daily bonus level.
inline bool isEventOrBonusScene(std::string_view sceneName) {
    auto level = LevelName::parse(sceneName);
    return level && level->isEventOrBonus();
}

}   // namespace tollivex
