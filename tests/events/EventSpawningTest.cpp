// The arena fillers every event controller shares: the coin-quality draw and its luck shift, the one-diamond
// chance, the hourglass schedule and the placement it uses, and the timed and permanent freezes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "events/EventSpawning.h"
#include "objects/SimpleAIComponent.h"
#include "platform/core/World.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;
using namespace tollivex::eventspawn;

namespace {

/// Stands in for an event controller: it owns the sequences, as the real ones do.
struct Controller : Component {};

/// A headless world with a controller, an hourglass template and chasers that stand still unless told.
struct Arena {
    Arena() {
        controller = &hw.world().createObject("GameController").addComponent<Controller>();
        hourglass = &hw.world().createTemplate("hourglass");
        hourglass->tag = "hourglass";
    }
    Handle<GameObject> enemy(float speed) {
        GameObject& g = hw.world().createObject("Eenemy");
        auto& m = g.addComponent<SimpleAIComponent>();
        m.speed = speed;
        m.viewDistance = -1;   // never moves: only its speed field is watched
        return &g;
    }
    float speedOf(const Handle<GameObject>& e) { return e->getComponent<SimpleAIComponent>()->speed; }
    int hourglasses() { return static_cast<int>(hw.world().findGameObjectsWithTag("hourglass").size()); }
    testsupport::HeadlessWorld hw;
    Controller* controller = nullptr;
    GameObject* hourglass = nullptr;
};

TEST(EventSpawningTest, CoinQualityAtItsBoundsWithAndWithoutLuck) {
    struct Row {
        int a;
        float luck;
        CoinQuality quality;
    };
    const Row rows[] = {
        {0, 0, CoinQuality::Bronze},
        {599, 0, CoinQuality::Bronze},
        {600, 0, CoinQuality::Silver},
        {899, 0, CoinQuality::Silver},
        {900, 0, CoinQuality::Gold},
        {999, 0, CoinQuality::Gold},
        // a tie with a shifted bound goes to the higher quality
        {300, 300, CoinQuality::Silver},
        {299, 300, CoinQuality::Bronze},
        {599, 300, CoinQuality::Silver},
        {600, 300, CoinQuality::Gold},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(coinQualityFor(r.a, r.luck), r.quality) << "a " << r.a << " luck " << r.luck;
    }
}

TEST(EventSpawningTest, LuckStopsAtTheFirstValueAtOrAboveItsCap) {
    struct Row {
        float cap;
        int raises;       // steps of 0.6 until the cap is reached
        int lastBronze;   // the largest bronze draw once it has stopped
    };
    const Row rows[] = {{300, 500, 299}, {200, 334, 399}};
    for (const Row& r : rows) {
        float luck = 0;
        int raises = 0;
        for (int i = 0; i < 2000; ++i) {
            float before = luck;
            raiseLuck(luck, r.cap);
            if (luck != before) ++raises;
        }
        EXPECT_NEAR(raises, r.raises, 1) << "cap " << r.cap;
        EXPECT_GE(luck, r.cap) << "cap " << r.cap;
        EXPECT_LT(luck, r.cap + 0.6f) << "cap " << r.cap << ": one step past at most";
        EXPECT_EQ(coinQualityFor(r.lastBronze, luck), CoinQuality::Bronze) << "cap " << r.cap;
        EXPECT_EQ(coinQualityFor(r.lastBronze + 1, luck), CoinQuality::Silver) << "cap " << r.cap;
    }
}

TEST(EventSpawningTest, OneDiamondPerEventAndAlwaysWithAGoldDraw) {
    Arena arena;
    GameObject& diamond = arena.hw.world().createObject("Diamond");
    diamond.setActive(false);
    int maxluck = 995;
    EXPECT_FALSE(diamondChance(995, maxluck, 1001, &diamond)) << "a must pass the threshold, not reach it";
    EXPECT_FALSE(diamond.activeSelf());
    EXPECT_TRUE(diamondChance(996, maxluck, 1001, &diamond));
    EXPECT_TRUE(diamond.activeSelf());
    EXPECT_EQ(maxluck, 1001);
    diamond.setActive(false);
    EXPECT_FALSE(diamondChance(999, maxluck, 1001, &diamond)) << "a second diamond";
    EXPECT_FALSE(diamond.activeSelf());
    // The draw that shows a diamond is a gold coin at every luck an event can reach.
    for (float luck = 0; luck <= 300.6f; luck += 0.6f) EXPECT_EQ(coinQualityFor(996, luck), CoinQuality::Gold);
}

TEST(EventSpawningTest, HourglassScheduleWaitsGrowAndPlacesInsideTheSquare) {
    struct Row {
        const char* event;
        float first;
        HourglassSteps steps;
        double at[4];   // seconds from the start at which the 1st to 4th hourglass appear
    };
    const Row rows[] = {
        {"Monster Hunt / Run and Collect", 30, {5, 1}, {30, 65, 106, 154}},
        {"Survival", 20, {1, 1}, {20, 41, 64, 90}},
        {"bonus level", 4, {1, 0}, {4, 9, 15, 22}},
    };
    for (const Row& r : rows) {
        Arena arena;
        float interval = r.first;
        arena.controller->startRoutine(hourglassSchedule(arena.hw.world(), Handle<GameObject>(arena.hourglass),
                                                         interval, r.steps, {-45, 44, 1.25f}));
        double now = 0;
        for (int n = 0; n < 4; ++n) {
            arena.hw.seconds(r.at[n] - 0.1 - now);
            EXPECT_EQ(arena.hourglasses(), n) << r.event << ": just before hourglass " << n + 1;
            arena.hw.seconds(0.2);
            EXPECT_EQ(arena.hourglasses(), n + 1) << r.event << ": just after hourglass " << n + 1;
            now = r.at[n] + 0.1;
        }
        for (GameObject* h : arena.hw.world().findGameObjectsWithTag("hourglass")) {
            Vec3 p = h->transform().position();
            EXPECT_TRUE(p.x >= -45 && p.x <= 44 && p.z >= -45 && p.z <= 44) << r.event;
            EXPECT_EQ(p.x, std::floor(p.x)) << r.event << ": whole numbers";
            EXPECT_FLOAT_EQ(p.y, 1.25f) << r.event;
            EXPECT_NEAR(h->transform().eulerAngles().x, 0, 0.01f) << r.event << ": hourglasses stand";
        }
    }
}

TEST(EventSpawningTest, CoinsLieFlatAndAMissingTemplateDrawsNothing) {
    Arena arena;
    GameObject& coin = arena.hw.world().createTemplate("goldCoin");
    GameObject* placed = placeOnArena(arena.hw.world(), &coin, {-59, 58, 0.6f}, Lie::Flat);
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(placed->transform().eulerAngles().x, 90, 0.01f);
    EXPECT_EQ(placeOnArena(arena.hw.world(), nullptr, {-59, 58, 0.6f}), nullptr);
}

TEST(EventSpawningTest, TimedFreezesOverlapAsEachEventDefines) {
    struct Row {
        const char* what;
        FreezeRule rule;
        double second;       // when the second hourglass is taken
        double checkAt[3];   // times after the first hourglass
        float speeds[3];     // every enemy's speed then
    };
    const Row rows[] = {
        // the second freeze records speed 0 and, ending last, leaves them stopped
        {"Monster Hunt", {10}, 5, {9.9, 10.1, 15.1}, {0, 3, 0}},
        // the first enemy is below 0.2 when the second is taken: everyone restarts at 4
        {"Survival", {5, true}, 2, {4.9, 5.1, 7.1}, {0, 3, 4}},
    };
    for (const Row& r : rows) {
        Arena arena;
        EnemyList list{arena.enemy(3), arena.enemy(3)};
        arena.controller->startRoutine(timedFreeze(list, r.rule));
        EXPECT_EQ(arena.speedOf(list[1]), 0) << r.what << ": frozen at once";
        arena.hw.seconds(r.second);
        arena.controller->startRoutine(timedFreeze(list, r.rule));
        double now = r.second;
        for (int i = 0; i < 3; ++i) {
            arena.hw.seconds(r.checkAt[i] - now);
            now = r.checkAt[i];
            for (const auto& e : list) EXPECT_EQ(arena.speedOf(e), r.speeds[i]) << r.what << " at " << now;
        }
    }
}

TEST(EventSpawningTest, ASpawnDuringAFreezeRunsThenGetsTheRecordedSpeed) {
    Arena arena;
    EnemyList list{arena.enemy(2.5f)};
    arena.controller->startRoutine(timedFreeze(list, {10}));
    arena.hw.seconds(1);
    list.push_back(arena.enemy(7));
    arena.hw.seconds(1);
    EXPECT_EQ(arena.speedOf(list[1]), 7) << "not stopped by a freeze taken before it came";
    arena.hw.seconds(8.5);
    EXPECT_EQ(arena.speedOf(list[0]), 2.5f);
    EXPECT_EQ(arena.speedOf(list[1]), 2.5f) << "the recorded speed, not its own";

    // A destroyed first enemy does not end the freeze early or stop it from finding a speed.
    EnemyList gone{arena.enemy(3), arena.enemy(3)};
    arena.hw.world().destroy(*gone[0]);
    arena.hw.frames(1);
    arena.controller->startRoutine(timedFreeze(gone, {5}));
    EXPECT_EQ(arena.speedOf(gone[1]), 0);

    EnemyList empty;
    RoutineHandle h = arena.controller->startRoutine(timedFreeze(empty, {5}));
    EXPECT_FALSE(h.isRunning()) << "an empty list makes the freeze do nothing";
}

TEST(EventSpawningTest, PermanentFreezeStopsEverythingAndNoFreezeRestores) {
    Arena arena;
    EnemyList list{arena.enemy(3), arena.enemy(5)};
    float interval = 30;
    arena.controller->startRoutine(
        hourglassSchedule(arena.hw.world(), Handle<GameObject>(arena.hourglass), interval, {5, 1}, {-45, 44, 1.25f}));
    arena.controller->startRoutine(timedFreeze(list, {10}));
    arena.hw.seconds(3);
    freezePermanently(list, *arena.controller);
    arena.hw.seconds(40);
    for (const auto& e : list) {
        EXPECT_EQ(arena.speedOf(e), 0) << "the running freeze must not restore";
        EXPECT_EQ(e->getComponent<SimpleAIComponent>()->speedRate, 0);
    }
    EXPECT_EQ(arena.hourglasses(), 0) << "no hourglass after the portal";
}

}   // namespace
