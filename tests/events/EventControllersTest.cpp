// The three arena controllers on their own: what each places at the start and over time, the monster names
// the contact rules read, the kill list, the enemy count and the distance display.
#include <gtest/gtest.h>

#include <string>

#include "events/MonsterHuntScript.h"
#include "events/RunAndCollectScript.h"
#include "events/SurvivalGameScript.h"
#include "objects/SimpleAIComponent.h"
#include "platform/core/World.h"
#include "platform/widgets/Text.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

/// Tagged templates for every thing an event places; monsters carry a chaser that never moves.
struct Templates {
    explicit Templates(World& w) : world(w) {}
    GameObject* make(const char* name, const char* tag, bool chaser = false) {
        GameObject& t = world.createTemplate(name);
        t.tag = tag;
        if (chaser) {
            // The monster stays where it was placed, so a position read later is still its spawn
            // place.
            auto& m = t.addComponent<SimpleAIComponent>();
            m.viewDistance = -1;
        }
        return &t;
    }
    int count(const char* tag) { return static_cast<int>(world.findGameObjectsWithTag(tag).size()); }
    World& world;
};

// What the three events have in common. Controller must have the fields playerObject, diamond and
// hourglassObject. A derived fixture fills in the rest in its constructor, so everything is wired
// before the test runs the first frame.
template <class Controller>
struct EventWorld {
    EventWorld() : things(hw.world()) {
        ball = &hw.world().createObject("Player");
        diamond = &hw.world().createObject("Diamond");
        diamond->setActive(false);
        controller = &hw.world().createObject("GameController").addComponent<Controller>();
        controller->playerObject = ball;
        controller->diamond = diamond;
        controller->hourglassObject = things.make("hourglass", "hourglass");
    }
    // hw must stay declared before things: members are built in this order, and things takes its
    // world from hw.
    testsupport::HeadlessWorld hw;
    Templates things;
    GameObject* ball = nullptr;
    GameObject* diamond = nullptr;
    Controller* controller = nullptr;
};

struct MonsterHunt : EventWorld<MonsterHuntScript> {
    MonsterHunt() {
        controller->bronzeCoin = things.make("bronzeCoin", "coppercoin");
        controller->silverCoin = things.make("silverCoin", "silvercoin");
        controller->goldCoin = things.make("goldCoin", "goldcoin");
        controller->easyEnemy = things.make("easy", "enemy", true);
        controller->normalEnemy = things.make("normal", "enemy", true);
        controller->hardEnemy = things.make("hard", "enemy", true);
        controller->invincibleEnemy = things.make("invincible", "enemy", true);
        // Both rates are set here so that the tests have a known pace; a test that needs another
        // one overwrites them before its first frame.
        controller->coinSpawnRate = 1;
        controller->enemySpawnRate = 1;
    }
    int coins() { return things.count("coppercoin") + things.count("silvercoin") + things.count("goldcoin"); }
};

TEST(MonsterHuntScriptTest, StartsWithOneCoinAndTheFirstEasyMonsterAndNoHourglassBeforeThirtySeconds) {
    MonsterHunt mh;
    mh.hw.frames(1);
    EXPECT_EQ(mh.coins(), 1);
    ASSERT_EQ(mh.controller->enemyList.size(), 1u);
    // The first letter stands for the strength (E, N, H or I) and the number is the spawn's place
    // in the sequence. killEnemy() matches this exact text, so the odd spelling matters.
    EXPECT_EQ(mh.controller->enemyList[0]->name, "Eenemy1");
    EXPECT_EQ(mh.controller->enemyList[0]->getComponent<SimpleAIComponent>()->AItarget.get(), mh.ball)
        << "every monster chases the ball it was given";
    EXPECT_FLOAT_EQ(mh.controller->enemyList[0]->transform().position().y, 0.6f);
    // Together with the first frame this stays just short of 30 s, and the 0.3 s below goes past
    // it.
    mh.hw.seconds(29.8);
    EXPECT_EQ(mh.things.count("hourglass"), 0);
    mh.hw.seconds(0.3);
    EXPECT_EQ(mh.things.count("hourglass"), 1);
}

TEST(MonsterHuntScriptTest, MonstersGrowStrongerAndEveryEightiethBringsAnInvincibleOne) {
    MonsterHunt mh;
    // A very short wait for monsters fills the list quickly, while a very long one for coins keeps
    // them out of the way.
    mh.controller->enemySpawnRate = 0.02f;
    mh.controller->coinSpawnRate = 1000;
    mh.hw.frames(1);
    while (mh.controller->enemyList.size() < 80) mh.hw.frames(1);
    // A reference to the controller's own list, so the sizes read after killEnemy() are the
    // current ones.
    const auto& list = mh.controller->enemyList;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(list[i]->name, "Eenemy" + std::to_string(i + 1)) << "only easy ones first";
    bool normal = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        // Nothing has been killed yet, so index i holds spawn i + 1, and i < 50 covers the first
        // fifty. The invincible monster does not shift this, as it is not listed and shares the
        // number of a listed one.
        if (i < 50) EXPECT_NE(e->name[0], 'H') << "a hard monster before the 51st: " << e->name;
        EXPECT_NE(e->name[0], 'I') << "invincible monsters are never listed";
        normal = normal || e->name[0] == 'N';
    }
    EXPECT_TRUE(normal) << "normal monsters come from the 17th on";
    // It has to be looked up by name in the world because the list does not hold it.
    GameObject* invincible = mh.hw.find("Ienemy80");
    ASSERT_NE(invincible, nullptr) << "the 80th spawn shares its number with an invincible monster";
    EXPECT_FLOAT_EQ(invincible->transform().position().y, 20) << "it falls in";
    EXPECT_EQ(mh.hw.find("Ienemy79"), nullptr);

    // A kill takes the exact name off the list, and only the first of it; the invincible one is not there.
    std::size_t before = list.size();
    // "Eenemy" is only the beginning of listed names and must not match; "Ienemy80" exists in the
    // world but not in the list. Neither call may change the size.
    mh.controller->killEnemy("Eenemy");
    mh.controller->killEnemy("Ienemy80");
    EXPECT_EQ(list.size(), before);
    // A copy, because after the kill list[1] is a different monster: the second was "Eenemy2", and
    // the next one moves up into its place.
    std::string second = list[1]->name;
    mh.controller->killEnemy(second);
    EXPECT_EQ(list.size(), before - 1);
    EXPECT_NE(list[1]->name, second);
}

TEST(MonsterHuntScriptTest, PortalStopsTheRainOfCoinsAndMonsters) {
    MonsterHunt mh;
    mh.hw.frames(1);
    mh.controller->freezeThemPermanently();
    int coins = mh.coins();
    // 40 s would be enough for many coins and monsters at a rate of 1, and goes past the first
    // hourglass at 30 s.
    mh.hw.seconds(40);
    EXPECT_EQ(mh.coins(), coins);
    EXPECT_EQ(mh.controller->enemyList.size(), 1u);
    EXPECT_EQ(mh.things.count("hourglass"), 0);
}

struct Survival : EventWorld<SurvivalGameScript> {
    Survival() {
        controller->enemyObject = things.make("enemyBall", "enemy", true);
        GameObject& count = hw.world().createObject("EnemyCount");
        counter = &count.addComponent<Text>();
        // Stands in for the text the scene shows before the script first writes to it.
        counter->text = "1";
        controller->enemtCountTxt = counter;
    }
    Text* counter = nullptr;
};

TEST(SurvivalGameScriptTest, FirstEnemyAtFourSecondsThenTheCountAndEverShorterWaits) {
    Survival s;
    s.hw.seconds(3.9);
    EXPECT_TRUE(s.controller->enemyBalls.empty());
    EXPECT_EQ(s.counter->text, "1") << "the scene's own text until the first spawn";
    s.hw.seconds(0.2);
    ASSERT_EQ(s.controller->enemyBalls.size(), 1u);
    EXPECT_EQ(s.counter->text, "2");
    // The count is one ahead of the list: it reads 2 when the first enemy has been placed.
    EXPECT_EQ(s.controller->enemyCount, 2);
    EXPECT_NEAR(s.controller->spawnRate, 3.95f, 1e-4f);
    Vec3 p = s.controller->enemyBalls[0]->transform().position();
    EXPECT_TRUE(p.x >= -60 && p.x <= 59 && p.z >= -60 && p.z <= 59);
    EXPECT_FLOAT_EQ(p.y, 0.05f);
    // At 0.05 s less per spawn, the 65 waits from 4 s down to 0.8 s average 2.4 s and add up to
    // 156 s, so 200 s more are enough to reach the lowest wait.
    s.hw.seconds(200);
    EXPECT_NEAR(s.controller->spawnRate, 0.75f, 1e-3f) << "the wait settles just below 0.8";
    // Compared with the controller's own count, so the test does not depend on how many enemies
    // came in that time.
    EXPECT_EQ(s.counter->text, std::to_string(s.controller->enemyCount));
}

struct RunAndCollect : EventWorld<RunAndCollectScript> {
    RunAndCollect() {
        controller->bronzeCoin = things.make("bronzeCoin", "coppercoin");
        controller->silverCoin = things.make("silverCoin", "silvercoin");
        controller->goldCoin = things.make("goldCoin", "goldcoin");
        controller->apple = things.make("apple", "apple");
        controller->pear = things.make("pear", "pear");
        slime = &hw.world().createObject("Slime");
        // Makes a 3-4-5 triangle with the ball at the origin, so the display has a round value to
        // show.
        slime->transform().setPosition({3, 0, 4});
        controller->enemyObject = slime;
        GameObject& d = hw.world().createObject("Distance");
        distance = &d.addComponent<Text>();
        controller->distanceTxt = distance;
        // Above the half second at which the wait stops changing, so the long test can see it
        // shrink.
        controller->spawnRate = 2;
    }
    GameObject* slime = nullptr;
    Text* distance = nullptr;
};

TEST(RunAndCollectScriptTest, EachStepPlacesTwoCoinsAndTheFruitOfTheirQuality) {
    RunAndCollect rc;
    rc.hw.frames(1);
    // The quality is drawn by chance, so the checks compare the counts with each other and expect
    // no particular coin.
    int bronze = rc.things.count("coppercoin"), silver = rc.things.count("silvercoin"),
        gold = rc.things.count("goldcoin");
    EXPECT_EQ(bronze + silver + gold, 2) << "two coins at once";
    // Both coins of a step have the same quality. Two silver coins therefore mean one apple and no
    // pear, and two bronze ones mean no fruit.
    EXPECT_EQ(rc.things.count("apple"), silver / 2);
    EXPECT_EQ(rc.things.count("pear"), gold / 2);
    rc.hw.seconds(120);
    EXPECT_EQ(rc.things.count("apple"), rc.things.count("silvercoin") / 2) << "an apple with every silver pair";
    EXPECT_EQ(rc.things.count("pear"), rc.things.count("goldcoin") / 2) << "a pear with every gold pair";
    EXPECT_LT(rc.controller->spawnRate, 2);
    EXPECT_EQ(rc.distance->text, "5.00") << "ball at the origin, slime at (3, 0, 4)";
    rc.hw.world().destroy(*rc.ball);
    // Lets the removal of the ball take effect before the slime moves, so that no update sees the
    // ball together with the new place.
    rc.hw.frames(1);
    // From the origin this would read 50.00, so a text that still says 5.00 shows that nothing was
    // recalculated.
    rc.slime->transform().setPosition({30, 0, 40});
    rc.hw.frames(2);
    EXPECT_EQ(rc.distance->text, "5.00") << "without the ball the display keeps its last value";
}

TEST(RunAndCollectScriptTest, ASpawnRateAtOrBelowHalfASecondNeverChanges) {
    RunAndCollect rc;
    // The bound itself is tried. 0.5 is exact as a float, so the plain comparison below would
    // catch even a tiny change.
    rc.controller->spawnRate = 0.5f;
    rc.hw.seconds(10);
    EXPECT_EQ(rc.controller->spawnRate, 0.5f);
}

}   // namespace
