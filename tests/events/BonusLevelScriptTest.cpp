// The daily bonus level's shower on its own: what falls at the start, the rain's growth, the hourglass
// waits, and that everything falls inside the field.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "events/BonusLevelScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "play/PlayerEventActionScript.h"
#include "platform/core/World.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

// Runs BonusLevelScript in a headless world and checks the drops by tag, place and rotation.
// Shower wires four tagged templates into the script before a frame has run; the tests then let
// simulated time pass and count the copies by tag. Since the schedule counts from the start, a
// test about timing needs a fresh Shower and has to keep track of the time it has already run. The
// last test uses the shipped level instead and follows two pickups from the drop through the
// landing to the ball.
struct Shower {
    Shower() {
        World& w = hw.world();
        auto make = [&](const char* name) {
            // Copies are counted by this tag, so it must match the strings in count() and coins();
            // the template itself is not among the counted objects.
            GameObject& t = w.createTemplate(name);
            t.tag = name;
            return &t;
        };
        script = &w.createObject("GameController").addComponent<BonusLevelScript>();
        script->bronzeCoin = make("coppercoin");
        script->silverCoin = make("silvercoin");
        script->goldCoin = make("goldcoin");
        script->hourGlass = make("hourglass");
    }
    int count(const char* tag) { return static_cast<int>(hw.world().findGameObjectsWithTag(tag).size()); }
    int coins() { return count("coppercoin") + count("silvercoin") + count("goldcoin"); }

    testsupport::HeadlessWorld hw;
    BonusLevelScript* script = nullptr;
};

// Only the x angle is judged. Adding 360 before the remainder brings small negative angles into
// range: -0.2 becomes 359.8, which is why upright accepts values near 360 as well as near 0.
bool lies(const GameObject& g, bool flat) {
    Vec3 e = g.transform().eulerAngles();
    float x = std::fmod(e.x + 360.0f, 360.0f);
    return flat ? std::fabs(x - 90) < 0.5f : std::fabs(x) < 0.5f || std::fabs(x - 360) < 0.5f;
}

}   // namespace

TEST(BonusLevelScriptTest, TwelveThingsFallAtTheStartTwoHourglassesNearTheMiddleAndTenFlatCoins) {
    Shower s;
    s.hw.frames(1);
    EXPECT_EQ(s.count("coppercoin"), 5);
    EXPECT_EQ(s.count("silvercoin"), 3);
    EXPECT_EQ(s.count("goldcoin"), 2);
    ASSERT_EQ(s.count("hourglass"), 2);
    for (GameObject* h : s.hw.world().findGameObjectsWithTag("hourglass")) {
        Vec3 p = h->transform().position();
        EXPECT_GE(p.x, -22);
        EXPECT_LE(p.x, 21);
        EXPECT_GE(p.z, 30);
        EXPECT_LE(p.z, 69);
        // The templates made here have no body, so the height after one frame is still the one the
        // script gave.
        EXPECT_FLOAT_EQ(p.y, 14);
        EXPECT_EQ(p.x, std::round(p.x)) << "whole-number places";
        EXPECT_TRUE(lies(*h, false)) << "hourglasses stand upright";
    }
    for (const char* tag : {"coppercoin", "silvercoin", "goldcoin"}) {
        for (GameObject* c : s.hw.world().findGameObjectsWithTag(tag))
            EXPECT_TRUE(lies(*c, true)) << tag << " lies flat";
    }
}

TEST(BonusLevelScriptTest, TheRainStartsAtTwoSecondsAndTheHourglassesComeAtFourNineFifteenAndTwentyTwo) {
    Shower s;
    // 1.95 s and then 0.1 s more put the two checks on either side of the first rain step at 2 s.
    s.hw.seconds(1.95);
    EXPECT_EQ(s.coins(), 10) << "nothing before the first rain step";
    s.hw.seconds(0.1);
    EXPECT_EQ(s.coins(), 11);
    EXPECT_EQ(s.count("coppercoin"), 6) << "the early rain is bronze";
    // (time, hourglasses fallen by then, the two of the start included)
    struct {
        // The rows come in pairs 0.05 s before and after a drop. The waits are 4, 5, 6, 7 and 8 s,
        // which puts the drops at 4, 9, 15, 22 and 30 s.
        double at;
        int hourglasses;
    } table[] = {{3.95, 2},  {4.05, 3},  {8.95, 3},  {9.05, 4}, {14.95, 4},
                 {15.05, 5}, {21.95, 5}, {22.05, 6}, {30.05, 7}};
    // The checks above have already used 1.95 + 0.1 s. seconds() takes a duration, so each row
    // runs only the difference from this value.
    double now = 2.05;
    for (auto row : table) {
        s.hw.seconds(row.at - now);
        now = row.at;
        EXPECT_EQ(s.count("hourglass"), row.hourglasses) << "at " << row.at << " s";
    }
    // Five waits from 4 to 8 s are over by 30 s, so the next one is 9.
    EXPECT_EQ(s.script->spawnRate, 9) << "the wait grows by one second and never faster";
}

TEST(BonusLevelScriptTest, EachRainStepBringsMoreAndBetterCoinsAsTheStepsAddUp) {
    // (steps done before, bronze, silver, gold): one coin up to 34 s, twelve from 604 s on.
    struct {
        // Neighbouring rows sit on the last step of one amount and the first of the next, such as
        // 15 and 16 for the second bronze coin. With a step every 2 s, the one that has n before
        // it falls at 2(n + 1) s: 16 gives 34 s and 301 gives 604 s. The last row shows that the
        // amounts stop growing.
        int n, bronze, silver, gold;
    } table[] = {{0, 1, 0, 0},   {15, 1, 0, 0},  {16, 2, 0, 0},  {30, 2, 0, 0},    {31, 3, 0, 0},
                 {45, 3, 0, 0},  {46, 3, 1, 0},  {60, 3, 1, 0},  {61, 3, 1, 1},    {120, 3, 1, 1},
                 {121, 3, 1, 2}, {300, 3, 1, 2}, {301, 3, 1, 8}, {100000, 3, 1, 8}};
    for (auto row : table) {
        auto step = BonusLevelScript::rainStep(row.n);
        EXPECT_EQ(step.bronze, row.bronze) << "after " << row.n << " steps";
        EXPECT_EQ(step.silver, row.silver) << "after " << row.n << " steps";
        EXPECT_EQ(step.gold, row.gold) << "after " << row.n << " steps";
    }
}

TEST(BonusLevelScriptTest, AfterTenMinutesOneDropBringsTwelveCoinsAllInsideTheField) {
    Shower s;
    s.hw.seconds(603.5);   // 301 steps are done by 602 s
    EXPECT_EQ(s.script->coinRate, 301);
    int before = s.coins();
    // This ends at 604.5 s, before the step at 606 s, so exactly one step is measured: 3 bronze, 1
    // silver and 8 gold.
    s.hw.seconds(1.0);   // the step at 604 s
    EXPECT_EQ(s.coins() - before, 12);
    for (const char* tag : {"coppercoin", "silvercoin", "goldcoin", "hourglass"}) {
        for (GameObject* g : s.hw.world().findGameObjectsWithTag(tag)) {
            Vec3 p = g->transform().position();
            ASSERT_TRUE(p.x >= -66 && p.x <= 65 && p.z >= -19 && p.z <= 118) << tag << " at " << p.x << ", " << p.z;
        }
    }
}

TEST(BonusLevelScriptTest, AMissingTemplateDropsNothingAndTheRestStillFalls) {
    Shower s;
    // This must come before the first frame, when the opening coins fall.
    s.script->silverCoin = nullptr;
    s.hw.frames(1);
    // 5 bronze and 2 gold: the three silver coins are left out, not replaced by another kind.
    EXPECT_EQ(s.coins(), 7);
    EXPECT_EQ(s.count("hourglass"), 2);
}

TEST(SettleOnLandingTest, AFallingPickupLandsOnItsFootThenLiesThereAsAPlainTriggerTheBallStillTakes) {
    testsupport::HeadlessWorld hw;
    hw.load("level 0-x");   // the shipped falling templates and the meadow they land on
    World& w = hw.world();
    for (const char* name : {"falling coppercoin", "falling hourglass"}) {
        GameObject* tmpl = w.findTemplate(name);
        ASSERT_NE(tmpl, nullptr) << name;
        const bool coin = std::string(name) == "falling coppercoin";
        GameObject& drop = w.instantiate(*tmpl, {30, 14, 100}, coin ? Quat::euler(90, 0, 0) : Quat::identity());
        hw.seconds(1);
        // The body is the sign of falling. Once landed, both it and the "Foot" child must be gone.
        ASSERT_NE(drop.getComponent<Rigidbody>(), nullptr) << name << ": still falling after a second";
        hw.seconds(4);
        EXPECT_EQ(drop.getComponent<Rigidbody>(), nullptr) << name << ": landed, no body any more";
        EXPECT_EQ(drop.transform().find("Foot"), nullptr) << name;
        const float y = drop.transform().position().y;
        EXPECT_GT(y, 0.1f) << name << ": on the meadow, not in it";
        EXPECT_LT(y, 1.0f) << name;
        hw.seconds(2);
        EXPECT_FLOAT_EQ(drop.transform().position().y, y) << name << ": it stays where it landed";
        // The level's ball rolled into it takes it: the trigger is left.
        GameObject* ball = hw.find("Player");
        ASSERT_NE(ball, nullptr);
        auto* rules = ball->getComponent<PlayerEventActionScript>();
        const int before = rules->score;
        const Vec3 at = drop.transform().position();
        // From 3 units away at 4 units per second the ball reaches the pickup after about 0.75 s,
        // half of the time allowed below.
        ball->transform().setPosition({at.x, 0.5f, at.z - 3});
        ball->getComponent<Rigidbody>()->setVelocity({0, 0, 4});
        // The pickup may be destroyed during the next run, so its fate is read through a handle
        // and not through the drop reference.
        Handle<GameObject> taken(&drop);
        hw.seconds(1.5);
        EXPECT_FALSE(taken) << name << ": taken";
        if (coin) EXPECT_EQ(rules->score, before + 100);
        hw.frames(1);
    }
}
