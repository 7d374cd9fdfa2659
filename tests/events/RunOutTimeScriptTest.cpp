// The Don't Let the Time End controller on its own: the keys at their places and times, the coins as the
// period shrinks, the hourglass places in use and the restored time, one diamond, the doors.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "events/RunOutTimeScript.h"
#include "platform/core/World.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

// Steps RunOutTimeScript through its event second by second and compares what has been placed with
// tables of expected counts and places. Corridors supplies tagged templates and two doors, and its
// toSecond() moves to a time measured from the start, remembering in now how far it has come.
// Targets therefore have to rise within a test, and time run directly through hw is not recorded.
// Keys drive the rest: each one shortens the coin period and opens another hourglass place.
struct Corridors {
    Corridors() {
        World& w = hw.world();
        auto make = [&](const char* tag) {
            GameObject& t = w.createTemplate(tag);
            t.tag = tag;
            return &t;
        };
        script = &w.createObject("GameController").addComponent<RunOutTimeScript>();
        // The order matters: the gold key comes first, and the two then take turns.
        script->keys = {make("goldkey"), make("silverkey")};
        script->bronzeCoin = make("coppercoin");
        script->silverCoin = make("silvercoin");
        script->goldCoin = make("goldcoin");
        script->hourGlass = make("hourglass");
        script->diamond = make("diamond");
        for (int i = 0; i < 2; ++i) {
            doors.push_back(&w.createObject("Door " + std::to_string(i + 1)));
            // The script gets the doors in the order in which they are to open.
            script->doors.emplace_back(doors.back());
        }
    }
    int count(const char* tag) { return static_cast<int>(hw.world().findGameObjectsWithTag(tag).size()); }
    /// Runs to just after the event's second `s` (its first second ends 1 s after the start).
    void toSecond(int s) {
        // Stopping half a second after the tick leaves room for a stray frame. From 30.5,
        // toSecond(60) runs exactly 30 s.
        hw.seconds(s + 0.5 - now);
        now = s + 0.5;
    }

    testsupport::HeadlessWorld hw;
    RunOutTimeScript* script = nullptr;
    std::vector<GameObject*> doors;
    double now = 0;
};

}   // namespace

TEST(RunOutTimeScriptTest, KeysComeEveryThirtySecondsAtPlacesOneToSixInTurnAndNoSeventh) {
    Corridors c;
    c.toSecond(29);
    EXPECT_EQ(c.count("goldkey") + c.count("silverkey"), 0);
    // (second, gold keys, silver keys, place of the newest)
    struct {
        int at, gold, silver;
        Vec3 place;
    } table[] = {{30, 1, 0, {43, 2, 0}},    {60, 1, 1, {48, 2, -24}}, {90, 2, 1, {36, 2, 40}},
                 {120, 2, 2, {75, 2, -24}}, {150, 3, 2, {36, 2, 65}}, {180, 3, 3, {115, 2, -24}}};
    for (auto row : table) {
        c.toSecond(row.at);
        EXPECT_EQ(c.count("goldkey"), row.gold) << row.at << " s";
        EXPECT_EQ(c.count("silverkey"), row.silver) << row.at << " s";
        // Gold leads only right after a gold key; equal counts mean that a silver one came last.
        // back() takes the last object found as the newest.
        auto newest = c.hw.world().findGameObjectsWithTag(row.gold > row.silver ? "goldkey" : "silverkey");
        Vec3 p = newest.back()->transform().position();
        EXPECT_EQ(p, row.place) << row.at << " s";
    }
    c.toSecond(210);
    EXPECT_EQ(c.script->keyCount, 6);
    EXPECT_EQ(c.count("goldkey") + c.count("silverkey"), 6);
    // Two places at the start and one more for each of the six keys.
    EXPECT_EQ(c.script->hourglasslocationRange, 8);
    // The period starts at 12 s and loses one second per key: 12 - 6 = 6.
    EXPECT_EQ(c.script->coinSpawnRate, 6);
}

TEST(RunOutTimeScriptTest, CoinsComeAsTheirPeriodShrinksWithEachKey) {
    Corridors c;
    c.hw.frames(1);
    EXPECT_EQ(c.count("coppercoin") + c.count("silvercoin") + c.count("goldcoin"), 9) << "nine at the start";
    auto coins = [&] { return std::array<int, 3>{c.count("coppercoin"), c.count("silvercoin"), c.count("goldcoin")}; };
    // (second, bronze, silver, gold so far)
    struct {
        // Coins come in seconds that the current period divides: 12 and 24, then 33, 44 and 55
        // with a period of 11, then 60 with 10. At 60 the second key must already count, since 11
        // does not divide 60. A bronze and a silver coin come each time, and a gold one every
        // second time.
        int at;
        std::array<int, 3> have;
    } table[] = {{11, {3, 3, 3}}, {12, {4, 4, 3}}, {24, {5, 5, 4}}, {32, {5, 5, 4}},
                 {33, {6, 6, 4}}, {44, {7, 7, 5}}, {55, {8, 8, 5}}, {60, {9, 9, 6}}};
    for (auto row : table) {
        c.toSecond(row.at);
        EXPECT_EQ(coins(), row.have) << row.at << " s";
    }
}

TEST(RunOutTimeScriptTest, HourglassesUseOnlyTheOpenPlacesAndEachRestoresALittleLessDownToTen) {
    Corridors c;
    c.toSecond(14);
    EXPECT_EQ(c.count("hourglass"), 0);
    c.toSecond(15);
    EXPECT_EQ(c.count("hourglass"), 1);
    EXPECT_GE(c.script->hourglassRestorationRate, 24.7f);
    EXPECT_LE(c.script->hourglassRestorationRate, 24.8f);
    c.toSecond(24);
    EXPECT_EQ(c.count("hourglass"), 1);
    c.toSecond(25);
    EXPECT_EQ(c.count("hourglass"), 2);
    // The last second before the first key, which opens a third place at 30 s.
    c.toSecond(29);
    for (GameObject* h : c.hw.world().findGameObjectsWithTag("hourglass")) {
        Vec3 p = h->transform().position();
        EXPECT_TRUE(p == Vec3(-1, 0.5f, 0) || p == Vec3(43, 0.5f, 0)) << "before the first key only places 0 and 1";
    }
    c.toSecond(2600);   // some sixty hourglasses: the gaps grow by a second each
    EXPECT_LE(c.script->hourglassRestorationRate, 10.0f);
    // The last cut starts from above 10, so this bound leaves room for a cut of up to 0.3.
    EXPECT_GT(c.script->hourglassRestorationRate, 9.7f) << "it stops shrinking at 10 or less";
    // Repeated places collapse into one entry, so the size is the number of different places. This
    // needs fixed points, as the coordinates are compared exactly.
    std::set<std::pair<float, float>> used;
    for (GameObject* h : c.hw.world().findGameObjectsWithTag("hourglass")) {
        Vec3 p = h->transform().position();
        used.insert({p.x, p.z});
    }
    EXPECT_EQ(used.size(), 8u) << "all eight places once every key is out";
}

TEST(RunOutTimeScriptTest, EveryCoinZoneIsUsedAndNoneOutsideIt) {
    std::set<int> hit;
    // A zone returns a varying point, so it is asked many times and the bounds must hold for every
    // answer.
    for (int i = 0; i < 400; ++i) {
        for (int zone = 1; zone <= 8; ++zone) {
            Vec3 p = RunOutTimeScript::coinSpawnVectorSelection(zone);
            if (zone == 1) EXPECT_TRUE(p.x >= 2 && p.x <= 37.5f && p.z >= -2.5f && p.z <= 1.5f);
            if (zone == 7) EXPECT_TRUE(p.x >= 87 && p.x <= 110 && p.y >= 0.5f && p.y <= 2 && p.z >= -26 && p.z <= -23);
            hit.insert(zone);
        }
    }
    EXPECT_EQ(hit.size(), 8u);
    // Zones run from 1 to 8; a number on either side gives the zero vector.
    for (int bad : {0, 9, -1}) EXPECT_EQ(RunOutTimeScript::coinSpawnVectorSelection(bad), Vec3()) << bad;
}

TEST(RunOutTimeScriptTest, TwoKeysOpenTheFirstAndTheSecondDoorAQuarterTurnEachAndAThirdNothing) {
    Corridors c;
    c.hw.frames(1);
    c.script->openDoor();
    c.hw.frames(10);
    c.script->openDoor();   // taken while the first door still swings
    c.script->openDoor();   // no door left
    // Long enough for both swings to end, as the angles are read only at rest.
    c.hw.seconds(3);
    EXPECT_EQ(c.script->doorCount, 2);
    // 270 is a quarter turn backwards, -90 + 360. Both doors stopping there also shows that the
    // third call turned neither of them further.
    for (GameObject* d : c.doors)
        EXPECT_NEAR(std::fmod(d->transform().eulerAngles().y + 360.0f, 360.0f), 270, 0.5) << d->name;
}
