// The values layout the .NET peer prints (tests/interop/SavePeer.cs): one "path=value" line per scalar, Int32 in
// decimal, Single as "f" + eight hex digits of its bits, Boolean as true/false, String as "s" + the hex of its
// UTF-8 bytes, lists as "path#=count" and then their elements. Exact for every value, NaN payloads included.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data/Achievement.h"
#include "data/BallProperties.h"
#include "data/ChapterDetails.h"
#include "data/PlayerAccount.h"

namespace interop {

// Flattens save records into text so that two programs' readings of a file can be compared as
// plain strings. `valuesOf` starts an empty `Values`, overload resolution picks the `of` for the
// record type, and that walks the fields while building up paths such as "[0].levels[2].xAxis".
// The scalar writers turn each value into an exact form, and all output is appended to `text`
// through `line`. Because the whole text is compared, the field names and the order of the calls
// are part of the format: changing either here without the peer makes the interop tests fail.
class Values {
public:
    std::string text;

    void I(const std::string& p, int v) { line(p, std::to_string(v)); }
    void F(const std::string& p, float v) {
        // Ten bytes are needed: the "f", eight digits and the terminator.
        char b[16];
        // Printing the bits avoids any rounding or formatting difference between the two sides.
        // 1.0 becomes f3f800000, and 0.0 and -0.0 stay distinct.
        std::snprintf(b, sizeof b, "f%08x", std::bit_cast<std::uint32_t>(v));
        line(p, b);
    }
    void B(const std::string& p, bool v) { line(p, v ? "true" : "false"); }
    void S(const std::string& p, const std::string& v) {
        static const char* hex = "0123456789abcdef";
        // The leading "s" keeps an empty string visible as a value. Hex also keeps line breaks and
        // "=" inside a string from upsetting the line layout: "A=" becomes s413d.
        std::string h = "s";
        // The bytes must be unsigned. As a signed char, a byte above 127 would be negative, and
        // the shift below would give an index before the start of `hex`.
        for (unsigned char c : v) {
            h += hex[c >> 4];
            h += hex[c & 15];
        }
        line(p, h);
    }
    // Written before the elements, so an empty list still leaves a line. For a list at the top
    // level the path is empty and the line reads "#=2".
    void count(const std::string& p, std::size_t n) { line(p + "#", std::to_string(n)); }
    // Takes any container with `size()` and indexing, so vectors and fixed arrays share it. Three
    // costs under "[0].upgradeCosts" give a count line and then "[0].upgradeCosts[0]=" to "[2]=".
    template <class A>
    void ints(const std::string& p, const A& a) {
        count(p, a.size());
        for (std::size_t i = 0; i < a.size(); ++i) I(p + "[" + std::to_string(i) + "]", a[i]);
    }
    // Kept apart from `ints` because the elements must go through `F`; passed to `I` they would be
    // cut to whole numbers.
    template <class A>
    void floats(const std::string& p, const A& a) {
        count(p, a.size());
        for (std::size_t i = 0; i < a.size(); ++i) F(p + "[" + std::to_string(i) + "]", a[i]);
    }

    // An account is a single record, so its paths have no index in front.
    void of(const tollivex::PlayerAccount& a) {
        I("totalCoinCount", a.totalCoinCount);
        I("totalDiamondCount", a.totalDiamondCount);
        S("activePlayerBall", a.activePlayerBall);
        F("activeBallSpeed", a.activeBallSpeed);
        F("activeBallJump", a.activeBallJump);
        F("activeBallHealth", a.activeBallHealth);
        F("activeBallRushPower", a.activeBallRushPower);
        F("activeBallRushDuration", a.activeBallRushDuration);
        I("portableSmallHourglassCount", a.portableSmallHourglassCount);
        I("portableBigHourglassCount", a.portableBigHourglassCount);
        I("portableNewHourglassCount", a.portableNewHourglassCount);
        I("coinAttractorFruitCount", a.coinAttractorFruitCount);
        I("smallHealFruitCount", a.smallHealFruitCount);
        I("bigHealFruitCount", a.bigHealFruitCount);
        I("freshHealFruitCount", a.freshHealFruitCount);
        I("resurrectionFruitCount", a.resurrectionFruitCount);
        count("ownBallList", a.ownBallList.size());
        // The list helpers handle only numbers, so the strings are written out here in the same
        // count-then-elements layout.
        for (std::size_t i = 0; i < a.ownBallList.size(); ++i)
            S("ownBallList[" + std::to_string(i) + "]", a.ownBallList[i]);
    }
    void of(const std::vector<tollivex::ChapterDetails>& list) {
        count("", list.size());
        for (std::size_t c = 0; c < list.size(); ++c) {
            const auto& ch = list[c];
            const std::string p = "[" + std::to_string(c) + "].";
            I(p + "ChapterNumber", ch.ChapterNumber);
            S(p + "ChapterName", ch.ChapterName);
            I(p + "xAxis", ch.xAxis);
            I(p + "yAxis", ch.yAxis);
            B(p + "isUnlocked", ch.isUnlocked);
            count(p + "levels", ch.levels.size());
            for (std::size_t l = 0; l < ch.levels.size(); ++l) {
                const auto& lv = ch.levels[l];
                // The chapter's prefix is extended for each level, so the second star score of
                // level 2 in chapter 0 is "[0].levels[2].scoreForEachStar[1]".
                const std::string q = p + "levels[" + std::to_string(l) + "].";
                I(q + "LevelNumber", lv.LevelNumber);
                I(q + "xAxis", lv.xAxis);
                I(q + "yAxis", lv.yAxis);
                B(q + "isUnlocked", lv.isUnlocked);
                ints(q + "scoreForEachStar", lv.scoreForEachStar);
                I(q + "completionScore", lv.completionScore);
                I(q + "achievedStarCount", lv.achievedStarCount);
            }
            // The two star counts come after all the level lines, not beside the chapter's other
            // numbers; moving them up would change the text.
            I(p + "totalStarCount", ch.totalStarCount);
            I(p + "collectedStarCount", ch.collectedStarCount);
        }
    }
    void of(const std::vector<tollivex::Achievement>& list) {
        count("", list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& a = list[i];
            const std::string p = "[" + std::to_string(i) + "].";
            I(p + "type", a.type);
            S(p + "header", a.header);
            S(p + "title", a.title);
            I(p + "requiredCount", a.requiredCount);
            B(p + "isCompleted", a.isCompleted);
            S(p + "reward", a.reward);
            S(p + "rewardType", a.rewardType);
            I(p + "rewardCount", a.rewardCount);
        }
    }
    // The path comes without a trailing dot, unlike the prefixes in the `of` methods, because the
    // dot is added here: "[0].statValues" gives "[0].statValues.speed".
    void stats(const std::string& p, const tollivex::Stats& s) {
        F(p + ".speed", s.speed);
        F(p + ".jump", s.jump);
        F(p + ".health", s.health);
        F(p + ".rushPower", s.rushPower);
        F(p + ".rushDuration", s.rushDuration);
    }
    void of(const std::vector<tollivex::BallProperties>& list) {
        count("", list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& b = list[i];
            const std::string p = "[" + std::to_string(i) + "].";
            S(p + "name", b.name);
            I(p + "maxUpgradeLevel", b.maxUpgradeLevel);
            I(p + "ultimateCost", b.ultimateCost);
            stats(p + "statValues", b.statValues);
            stats(p + "currentStatValues", b.currentStatValues);
            floats(p + "upgradeValues", b.upgradeValues);
            ints(p + "upgradeCosts", b.upgradeCosts);
            ints(p + "currentLevels", b.currentLevels);
            floats(p + "ultimatePower", b.ultimatePower);
            B(p + "hasUltimatePower", b.hasUltimatePower);
        }
    }

private:
    // Ends every line with a line break, the last one included, so the peer's text has to end with
    // one too.
    void line(const std::string& p, const std::string& v) { text += p + "=" + v + "\n"; }
};

// A record type without a matching `of` fails to compile. A fresh `Values` for each call matters
// because `text` only grows, and a reused one would still hold the previous records.
template <class T>
std::string valuesOf(const T& records) {
    Values v;
    v.of(records);
    return v.text;
}

}   // namespace interop
