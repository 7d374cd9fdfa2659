// Every key the game keeps in the settings store, typed, in one catalogue.
//
// Game code never spells a key: it reads and writes through these constants, so a typo is a compile error
// instead of a silent 0. Keys are case-sensitive and the names below are their stored texts letter for letter
// ("LevelCoin" and "levelcoin" are two keys). An absent key reads 0, 0.0 or "" as the store does.
//
//     settings::GameMode.set(1);
//     if (settings::showTutorial.get() == 1) ...
//
// kSettingsKeys lists every key once with its type and what a fresh installation writes; first-run setup writes
// from it and the automation scripts refuse a key that is not in it. A new screen adds its keys here, never as
// literals at the call site.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/store/SettingsStore.h"

namespace tollivex::settings {

enum class KeyType { Int, Float, String };

template <class T>
struct Key {
    std::string_view text;

    T get() const {
        if constexpr (std::is_same_v<T, int>) return platform::Settings::getInt(text);
        else if constexpr (std::is_same_v<T, float>) return platform::Settings::getFloat(text);
        else return platform::Settings::getString(text);
    }
    void set(T value) const {
        if constexpr (std::is_same_v<T, int>) platform::Settings::setInt(text, value);
        else if constexpr (std::is_same_v<T, float>) platform::Settings::setFloat(text, value);
        else platform::Settings::setString(text, std::move(value));
    }
    bool present() const { return platform::Settings::hasKey(text); }
    void erase() const { platform::Settings::deleteKey(text); }
};

using IntKey = Key<int>;
using FloatKey = Key<float>;
using StringKey = Key<std::string>;

// Options.
inline constexpr IntKey soundVolume{"soundVolume"};
inline constexpr IntKey musicVolume{"musicVolume"};
inline constexpr IntKey showTutorial{"showTutorial"};
inline constexpr IntKey cameraSpeed{"cameraSpeed"};
/// The look of the 3D world: "low" (plain) or "high" (shadows, textures, fog); absent or anything else is high.
inline constexpr StringKey graphicsQuality{"graphicsQuality"};
/// The desktop window: 1 full screen, 0 (or absent) a window.
inline constexpr IntKey fullScreen{"fullScreen"};
/// Loudness of everything the game plays, 0 to 100 per cent; absent (stores of older builds) is 100.
inline constexpr IntKey masterVolume{"masterVolume"};
/// 1 once the keys' help has been shown at the start of a level; absent (0) shows it at the next level.
inline constexpr IntKey controlsHelpShown{"controlsHelpShown"};

// Mode and map.
inline constexpr IntKey GameMode{"GameMode"};
inline constexpr IntKey SelectedChapterIndex{"SelectedChapterIndex"};

// What a finished level hands to the result screen.
inline constexpr StringKey LevelName{"LevelName"};
inline constexpr IntKey LevelSuccess{"LevelSuccess"};
inline constexpr IntKey LevelScore{"LevelScore"};
inline constexpr IntKey LevelCoin{"LevelCoin"};
inline constexpr IntKey LevelDiamond{"LevelDiamond"};
inline constexpr IntKey LevelHealth{"LevelHealth"};
inline constexpr IntKey LevelTime{"LevelTime"};

// The simple result panel's own keys (only "levelname" and "diamond" are ever written).
inline constexpr StringKey levelname{"levelname"};
inline constexpr IntKey isfailed{"isfailed"};
inline constexpr IntKey levelscore{"levelscore"};
inline constexpr IntKey levelcoin{"levelcoin"};
inline constexpr FloatKey leveltime{"leveltime"};
inline constexpr IntKey diamond{"diamond"};

// Daily counters.
inline constexpr IntKey Last_Reward_Day{"Last_Reward_Day"};
inline constexpr IntKey Constant_Login_Day_Count{"Constant_Login_Day_Count"};
inline constexpr IntKey canHaveReward{"canHaveReward"};
inline constexpr IntKey Can_Play_Daily_level{"Can_Play_Daily_level"};
inline constexpr IntKey Coin_Reward_Watch_Ads_Count{"Coin_Reward_Watch_Ads_Count"};
inline constexpr IntKey Diamond_Reward_Watch_Ads_Count{"Diamond_Reward_Watch_Ads_Count"};
inline constexpr IntKey DoubleCoin_Reward_Watch_Ads_Count{"DoubleCoin_Reward_Watch_Ads_Count"};
inline constexpr IntKey Pass_Ads_Counter{"Pass_Ads_Counter"};
// The full date ("YYYY-MM-DD") of the day "Last_Reward_Day" was written, so the daily check can tell a year
// later from the same day; absent in stores of older builds, which the check reads from the day alone.
inline constexpr StringKey Last_Reward_Date{"Last_Reward_Date"};

// One row per key. `firstRun` is what a fresh installation writes (nothing when unset); for
// "Last_Reward_Day" it is added to today's day of the year.
struct KeyRow {
    std::string_view text;
    KeyType type;
    std::optional<int> firstRun;
    bool relativeToToday = false;
};

inline constexpr KeyRow kSettingsKeys[] = {
    {soundVolume.text, KeyType::Int, 1},
    {musicVolume.text, KeyType::Int, 1},
    {showTutorial.text, KeyType::Int, 1},
    {cameraSpeed.text, KeyType::Int, 80},
    {graphicsQuality.text, KeyType::String, {}},
    {fullScreen.text, KeyType::Int, 0},
    {masterVolume.text, KeyType::Int, 100},
    {controlsHelpShown.text, KeyType::Int, {}},
    {GameMode.text, KeyType::Int, {}},
    {SelectedChapterIndex.text, KeyType::Int, {}},
    {LevelName.text, KeyType::String, {}},
    {LevelSuccess.text, KeyType::Int, {}},
    {LevelScore.text, KeyType::Int, {}},
    {LevelCoin.text, KeyType::Int, {}},
    {LevelDiamond.text, KeyType::Int, {}},
    {LevelHealth.text, KeyType::Int, {}},
    {LevelTime.text, KeyType::Int, {}},
    {levelname.text, KeyType::String, {}},
    {isfailed.text, KeyType::Int, {}},
    {levelscore.text, KeyType::Int, {}},
    {levelcoin.text, KeyType::Int, {}},
    {leveltime.text, KeyType::Float, {}},
    {diamond.text, KeyType::Int, {}},
    {Last_Reward_Day.text, KeyType::Int, -1, true},
    {Constant_Login_Day_Count.text, KeyType::Int, 0},
    {canHaveReward.text, KeyType::Int, 1},
    {Can_Play_Daily_level.text, KeyType::Int, 1},
    {Coin_Reward_Watch_Ads_Count.text, KeyType::Int, 10},
    {Diamond_Reward_Watch_Ads_Count.text, KeyType::Int, 10},
    {DoubleCoin_Reward_Watch_Ads_Count.text, KeyType::Int, 2000},
    {Pass_Ads_Counter.text, KeyType::Int, 0},
    {Last_Reward_Date.text, KeyType::String, {}},
};

// The row of a stored key's text, or null for a text that is no key of the game.
inline const KeyRow* findKey(std::string_view text) {
    for (const KeyRow& r : kSettingsKeys)
        if (r.text == text) return &r;
    return nullptr;
}

}   // namespace tollivex::settings
