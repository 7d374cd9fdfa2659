// The chapter contact rules, driven through the rule callbacks on the test level's own objects.
#include <gtest/gtest.h>

#include <cmath>

#include "objects/SimpleAIComponent.h"
#include "objects/SlideDoorOpen.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "play/ChapterLevelWorld.h"
#include "play/SpawnEffect.h"
#include "play/ThirdPersonOrbitCamBasic.h"
#include "platform/audio/AudioSource.h"
#include "platform/widgets/Text.h"
#include "ui/FadingTextScript.h"

using namespace platform;
using namespace tollivex;
using leveltest::ChapterLevelWorld;
using leveltest::countNamed;
using leveltest::LevelSetup;

namespace {

// Holds the star bursts of one world by colour, so that a test can compare all four counts at once
// and a failure prints them together.
struct Bursts {
    int white = 0, yellow = 0, purple = 0, red = 0;
    bool operator==(const Bursts&) const = default;
};

// Counts the clones present at the moment of the call, so a test lets a frame pass first. The
// initialisers are positional and must keep the field order white, yellow, purple, red.
Bursts countBursts(World& w) {
    return {countNamed(w, "whitestar(Clone)"), countNamed(w, "yellowstar(Clone)"), countNamed(w, "purplestar(Clone)"),
            countNamed(w, "redstar(Clone)")};
}

// googletest finds this operator through the type's namespace and uses it for failure messages;
// without it a mismatch would be shown as raw bytes.
std::ostream& operator<<(std::ostream& o, const Bursts& b) {
    return o << "{white " << b.white << ", yellow " << b.yellow << ", purple " << b.purple << ", red " << b.red << "}";
}

TEST(PlayerActionScriptTest, FruitPickups) {
    struct Row {
        const char* tag;
        int score;
        Bursts bursts;
    };
    const Row rows[] = {
        {"apple", 100, {1, 0, 0, 0}}, {"banana", 500, {0, 1, 0, 0}}, {"strawberry", 400, {1, 1, 0, 0}},
        {"kiwi", 300, {0, 1, 1, 0}},  {"pear", 200, {1, 0, 1, 0}},
    };
    for (const Row& r : rows) {
        // A new level for every row keeps score and stars from adding up across fruits.
        ChapterLevelWorld w;
        GameObject& fruit = w.spawn(r.tag, {20, 0.6f, 0});
        w.enterTrigger(fruit);
        EXPECT_EQ(w.actions().score, r.score) << r.tag;
        EXPECT_EQ(w.actions().coin, 0) << r.tag;
        EXPECT_EQ(w.playingClip(), "fruit") << r.tag;
        EXPECT_EQ(w.object("Canvas/Score Text").getComponent<Text>()->text, std::to_string(r.score)) << r.tag;
        // Score, clip and text change inside the contact call itself. The stars and the fruit's
        // removal are checked after a frame has passed.
        w.frames(1);
        EXPECT_EQ(countBursts(w.world()), r.bursts) << r.tag;
        EXPECT_EQ(countNamed(w.world(), std::string(r.tag) + "(Clone)"), 0) << r.tag << " is eaten";
    }
}

TEST(PlayerActionScriptTest, CoinPickups) {
    struct Row {
        const char* tag;
        bool doubled;
        int score;
        int coins;
    };
    const Row rows[] = {
        {"coppercoin", false, 100, 1}, {"silvercoin", false, 250, 5}, {"goldcoin", false, 500, 10},
        {"coppercoin", true, 100, 2},  {"silvercoin", true, 250, 10}, {"goldcoin", true, 500, 20},   // never score
    };
    for (const Row& r : rows) {
        ChapterLevelWorld w;
        // The flag is set directly, without using the fruit that normally turns it on. It doubles
        // the coins alone: a silver coin goes from 5 to 10 while its score stays 250.
        w.actions().isDoubleCount = r.doubled;
        w.enterTrigger(w.spawn(r.tag, {20, 0.6f, 0}));
        EXPECT_EQ(w.actions().score, r.score) << r.tag << (r.doubled ? " doubled" : "");
        EXPECT_EQ(w.actions().coin, r.coins) << r.tag << (r.doubled ? " doubled" : "");
        EXPECT_EQ(w.object("Canvas/Coin Text").getComponent<Text>()->text, std::to_string(r.coins));
        EXPECT_EQ(w.playingClip(), "coin");
    }
}

TEST(PlayerActionScriptTest, HourglassRestoresFifteenSecondsInTimeAttack) {
    ChapterLevelWorld w({.gameMode = 1});
    // Starting at 10 keeps the result of 25 well below the full 60 seconds, so the cap cannot hide
    // a wrong amount.
    w.timeBar().timeLeft = 10;
    w.enterTrigger(w.object("hourglass"));
    EXPECT_FLOAT_EQ(w.timeBar().timeLeft, 25);
    EXPECT_EQ(w.playingClip(), "hourglass");
    w.frames(1);
    EXPECT_EQ(w.world().find("hourglass"), nullptr);
}

TEST(PlayerActionScriptTest, DiamondLightsTheIndicatorAndTakesItsHolder) {
    ChapterLevelWorld w;
    GameObject& holder = w.spawn("Diamond", {20, 1, 0});
    // The indicator is inactive here, so it is reached through its parent's transform. The path
    // lookup after the contact skips inactive objects, and finding it there proves that it was
    // switched on.
    EXPECT_FALSE(w.object("Canvas").transform().find("Diamond Indicator")->gameObject().activeSelf());
    // The ball touches the child, yet the whole holder has to go. Removing just the touched object
    // would leave an empty Diamond(Clone) behind.
    w.enterTrigger(holder.transform().child(0).gameObject());
    EXPECT_NE(w.world().find("Canvas/Diamond Indicator"), nullptr);
    EXPECT_EQ(w.playingClip(), "diamond");
    w.frames(1);
    EXPECT_EQ(countNamed(w.world(), "Diamond(Clone)"), 0);
    EXPECT_EQ(countBursts(w.world()), (Bursts{1, 1, 1, 0}));
}

TEST(PlayerActionScriptTest, KeysOpenTheDoorsOfTheirChapter) {
    struct Row {
        const char* scene;
        Vec3 door1Moved;
        float door1Turned;
    };
    // The same key object gives three results depending on the chapter in the scene name: chapter
    // 2 turns the door, chapter 3 slides it and chapter 1 leaves it alone.
    const Row rows[] = {
        {"level 2-4", {0, 0, 0}, 90},      // swings a quarter turn
        {"level 3-2", {0, 0, -2.7f}, 0},   // slides back along the parent's z (type off)
        {"level 1-6", {0, 0, 0}, 0},       // the key is taken and opens nothing
    };
    for (const Row& r : rows) {
        ChapterLevelWorld w({.scene = r.scene});
        GameObject& door = w.object("Door 1");
        // The door's place is remembered before the key is taken, since the table gives a movement
        // and not a final position.
        Vec3 before = door.transform().position();
        GameObject& key = w.object("key 1");
        w.enterTrigger(key);
        EXPECT_EQ(w.playingClip(), "coin") << r.scene;
        // The door moves over time, so the wait has to be long enough for it to reach its end
        // position.
        w.seconds(2.5);
        EXPECT_EQ(w.world().find("key 1"), nullptr) << r.scene;
        Vec3 moved = door.transform().position() - before;
        EXPECT_NEAR(moved.x, r.door1Moved.x, 1e-3) << r.scene;
        EXPECT_NEAR(moved.z, r.door1Moved.z, 1e-3) << r.scene;
        EXPECT_NEAR(door.transform().localEulerAngles().y, r.door1Turned, 1e-2) << r.scene;
        EXPECT_NEAR(w.object("Door 2").transform().localEulerAngles().y, 0, 1e-3) << r.scene << ": only key 1's door";
    }
}

// The default 70 health would not survive the 75 points of a spike, and the tests that go on after
// the stab need a living ball.
PlayerAccount tough() {
    PlayerAccount a;
    a.activeBallHealth = 1000;
    return a;
}

TEST(PlayerActionScriptTest, SpikePinsTheBallAndReleasesToTheStartSpeeds) {
    ChapterLevelWorld w({.account = tough()});
    GameObject& spike = w.object("spike");
    float hp = w.health().currentHP;
    // Both speeds are read before the contact because staying on the spike sets them to 0. Leaving
    // must bring back these values.
    float startSpeed = w.mover().ballSpeed, startRush = w.mover().rushSpeed;
    w.enterTrigger(spike);
    EXPECT_FLOAT_EQ(w.health().currentHP, hp - 75);
    EXPECT_EQ(w.notice(), "Stabbed!");
    EXPECT_EQ(w.playingClip(), "diamond") << "a spike has always sounded like a diamond";
    w.stayTrigger(spike, 5);
    // Each stay call costs 0.2, so five cost 1 on top of the stab: 1000 - 75 - 1 = 924.
    EXPECT_NEAR(w.health().currentHP, hp - 75 - 5 * 0.2f, 1e-3);
    EXPECT_EQ(w.mover().ballSpeed, 0);
    EXPECT_EQ(w.mover().rushSpeed, 0);
    w.exitTrigger(spike);
    EXPECT_EQ(w.mover().ballSpeed, startSpeed);
    EXPECT_EQ(w.mover().rushSpeed, startRush);
    EXPECT_NE(w.world().find("spike"), nullptr) << "spikes stay";
}

TEST(PlayerActionScriptTest, LaserBarCutsTheBallInTwo) {
    ChapterLevelWorld w;
    w.enterTrigger(w.object("laserbar"));
    EXPECT_TRUE(w.health().isDead);
    EXPECT_EQ(w.notice(), "Cut in Two!");
    EXPECT_EQ(w.playingClip(), "faillevel");
}

TEST(PlayerActionScriptTest, LaserShotPushesAwayAndHurts) {
    ChapterLevelWorld w;
    // The shot sits one unit to the negative x side of the ball, so a push from shot to ball
    // points along positive x.
    GameObject& shot = w.spawn("laserammo", w.ball().transform().position() + Vec3{-1, 0, 0});
    float hp = w.health().currentHP;
    w.enterTrigger(shot);
    EXPECT_FLOAT_EQ(w.health().currentHP, hp - 25);
    EXPECT_EQ(w.notice(), "Ouch");
    EXPECT_EQ(w.playingClip(), "ammotouch");
    // The push shows in the velocity once a physics step has run, so a frame must pass before it
    // is read.
    w.frames(1);
    EXPECT_GT(w.ball().getComponent<Rigidbody>()->velocity().x, 0.5f) << "pushed along shot-to-ball";
    EXPECT_EQ(countNamed(w.world(), "laserammo(Clone)"), 0);
    EXPECT_EQ(countBursts(w.world()), (Bursts{0, 0, 0, 1}));
}

TEST(PlayerActionScriptTest, CheckpointShowsItsNoticeOnceButSoundsEveryTime) {
    ChapterLevelWorld w;
    GameObject& point = w.object("checkpoint");
    auto* sparks = point.transform().child(0).gameObject().getComponent<ParticleSystem>();
    for (int entry = 0; entry < 2; ++entry) {
        // Sparks, clip and notice are all reset before each entry. Otherwise the second pass could
        // succeed on what the first one left behind.
        sparks->stop();
        w.sounds().checkAndPlaySelected("coin");
        w.controllerObject().getComponent<FadingTextScript>()->showFadingText("", 0.1f, Color::green());
        w.enterTrigger(point);
        EXPECT_EQ(w.notice(), entry == 0 ? "Checkpoint.." : "") << "entry " << entry;
        EXPECT_EQ(w.playingClip(), "checkpoint") << "entry " << entry;
        EXPECT_TRUE(sparks->isPlaying()) << "entry " << entry;
        // The checkpoint's exact position is stored as the last safe ground, with no height added.
        EXPECT_EQ(w.actions().getLastSafeGround(), point.transform().position()) << "no lift at a checkpoint";
    }
}

TEST(PlayerActionScriptTest, AcidBuildsUpUntilTheFinishResetsIt) {
    ChapterLevelWorld w;
    GameObject& acid = w.object("acid");
    float hp = w.health().currentHP;
    w.stayTrigger(acid, 3);
    // Each stay adds 0.01 to acidDamage, so three give 0.03, while the health lost over the three
    // is 0.6.
    EXPECT_NEAR(w.health().acidDamage, 0.03f, 1e-6);
    EXPECT_NEAR(w.health().currentHP, hp - 0.6f, 1e-4);
    w.exitTrigger(acid);
    EXPECT_EQ(w.notice(), "Acid!!");
    // The particle hit comes after the exit and still builds on 0.03, which shows that leaving the
    // acid does not reset the value.
    w.actions().onParticleCollision(acid);
    EXPECT_NEAR(w.health().acidDamage, 0.04f, 1e-6) << "acid drops count too";
    w.enterTrigger(w.object("successportal"));
    EXPECT_EQ(w.health().acidDamage, 0);
}

TEST(PlayerActionScriptTest, CursedPortalHurtsWhileInside) {
    ChapterLevelWorld w;
    GameObject& portal = w.object("cursedportal");
    float hp = w.health().currentHP;
    w.stayTrigger(portal, 10);
    // Ten stays at 0.3 each.
    EXPECT_NEAR(w.health().currentHP, hp - 3, 1e-3);
    EXPECT_EQ(w.playingClip(), "spike") << "the enemy sound";
    w.exitTrigger(portal);
    EXPECT_EQ(w.notice(), "Wrong Portal!");
}

TEST(PlayerActionScriptTest, BodyContactHurtsAndAKillingOneSwallows) {
    ChapterLevelWorld w;
    GameObject& slime = w.object("slime");
    float hp = w.health().currentHP;   // 70 by the default account
    w.collide(slime, "Body");
    // With 70 health the 80 points would give -10, so the expected value stops at 0.
    EXPECT_FLOAT_EQ(w.health().currentHP, hp - 80 > 0 ? hp - 80 : 0);
    EXPECT_EQ(w.playingClip(), hp > 80 ? "arrow" : "faillevel");
    EXPECT_TRUE(w.health().isDead);
    EXPECT_EQ(w.notice(), "Swallowed!") << "after Hurt!";
    // A killing contact doubles the slime's size; the survivor's case below leaves the scale at
    // one.
    EXPECT_EQ(slime.transform().localScale(), (Vec3{2, 2, 2}));

    // With 300 health the ball survives the 80 points, so the outcome of a plain hit can be
    // checked: a different notice and an unchanged slime.
    ChapterLevelWorld strong({.account = [] {
        PlayerAccount a;
        a.activeBallHealth = 300;
        return a;
    }()});
    GameObject& other = strong.object("slime");
    strong.collide(other, "Body");
    EXPECT_EQ(strong.notice(), "Hurt!");
    EXPECT_EQ(other.transform().localScale(), Vec3::one());
    strong.collide(other, "Body", /*stay=*/true);
    // The first contact takes 80 and the following stay 0.5, which leaves 219.5.
    EXPECT_FLOAT_EQ(strong.health().currentHP, 300 - 80 - 0.5f);
    // Renaming the child keeps the same object and collider but fails the name check, so neither
    // contact nor stay may take more health.
    other.transform().find("Body")->gameObject().name = "Head";   // only a "Body" hurts
    strong.collide(other, "Head");
    strong.collide(other, "Head", /*stay=*/true);
    EXPECT_FLOAT_EQ(strong.health().currentHP, 300 - 80 - 0.5f);
}

TEST(PlayerActionScriptTest, TurtleSpikesForFortyToAHundred) {
    PlayerAccount tough;
    // 200 hits of at most 100 cost no more than 20000, so the ball cannot die during the loop.
    // Whole numbers of this size are exact in a float, which lets the damage be compared without a
    // tolerance.
    tough.activeBallHealth = 100000;
    ChapterLevelWorld w({.account = tough});
    float lowest = 1e9, highest = 0;
    for (int i = 0; i < 200; ++i) {
        float before = w.health().currentHP;
        w.collide(w.object("turtle"));
        float dealt = before - w.health().currentHP;
        lowest = std::min(lowest, dealt);
        highest = std::max(highest, dealt);
        EXPECT_EQ(dealt, std::floor(dealt)) << "whole points";
    }
    // Both limits are included: 40 and 100 must each turn up among the 200 hits.
    EXPECT_EQ(lowest, 40);
    EXPECT_EQ(highest, 100);
    EXPECT_EQ(w.notice(), "Spiked!");
    EXPECT_EQ(w.playingClip(), "arrow");
}

TEST(PlayerActionScriptTest, GeneratorTurnsGravityAndBack) {
    ChapterLevelWorld w;
    w.collide(w.object("generator"));
    // Gravity is a global of the physics, while GravityChanged is the mover's own flag; the two
    // have to change together.
    EXPECT_EQ(Physics::gravity(), (Vec3{0, 0, 9.81f}));
    EXPECT_TRUE(w.mover().GravityChanged);
    EXPECT_EQ(w.notice(), "Gravity Changed!");
    EXPECT_EQ(w.playingClip(), "ammotouch");
    w.frames(1);
    EXPECT_EQ(w.world().find("generator"), nullptr);
    EXPECT_EQ(countBursts(w.world()), (Bursts{1, 1, 1, 1}));
    // The first generator is destroyed by its contact, so a second one is needed to show that the
    // next touch turns gravity back to normal.
    w.collide(w.spawn("generator", {30, 0.5f, 0}));
    EXPECT_EQ(Physics::gravity(), (Vec3{0, -9.81f, 0}));
    EXPECT_FALSE(w.mover().GravityChanged);
}

TEST(PlayerActionScriptTest, FlamesBurnFiftyOneTimes) {
    ChapterLevelWorld w({.account = [] {
        PlayerAccount a;
        a.activeBallHealth = 100;
        return a;
    }()});
    w.actions().onParticleCollision(w.object("Flames"));
    EXPECT_EQ(w.notice(), "Burn!");
    // The first hit takes 1 point at once. The burning that follows takes 51 times 0.8, which is
    // 40.8, and leaves 58.2 of the 100.
    EXPECT_FLOAT_EQ(w.health().currentHP, 99);
    EXPECT_EQ(w.health().dotType, "flames");
    // The burning effect is found as the ball's third child, so the order of the ball's children
    // matters.
    GameObject& burning = w.ball().transform().child(2).gameObject();
    EXPECT_TRUE(burning.getComponent<ParticleSystem>()->isPlaying()) << "the flames show from the first hit";
    // Seven seconds outlast the burning; after that dotType has to be empty again.
    w.seconds(7);
    EXPECT_NEAR(w.health().currentHP, 99 - 51 * 0.8f, 1e-3);
    EXPECT_EQ(w.health().dotType, "");
}

TEST(PlayerActionScriptTest, RespawnZoneFlattensItsLandingOnce) {
    ChapterLevelWorld w;
    GameObject& zone = w.object("respawnPad/Respawn Zone");
    Transform& landing = w.object("respawnPad/Landing").transform();
    w.enterTrigger(zone);
    EXPECT_EQ(landing.localScale(), (Vec3{12, 0.001f, 12}));
    // Losing its tag is what makes the zone work once, since a later entry no longer matches the
    // rule.
    EXPECT_EQ(zone.tag, "Untagged");
    // The landing is put back to full size so that a second flattening would be visible.
    landing.setLocalScale(Vec3::one());
    w.enterTrigger(zone);
    EXPECT_EQ(landing.localScale(), Vec3::one());
}

TEST(PlayerActionScriptTest, OtherEnemiesDoNothingOnEntry) {
    ChapterLevelWorld w;
    float hp = w.health().currentHP;
    // The slime hurts through contact with its body, so merely entering its trigger must cost
    // nothing.
    w.enterTrigger(w.object("slime"));
    EXPECT_EQ(w.health().currentHP, hp);
    EXPECT_EQ(w.actions().score, 0);
}

// ============================================================================================ endings =====

TEST(PlayerActionScriptTest, SuccessFreezesTheBallAndStoresTheSixResults) {
    struct Row {
        int gameMode;
        bool diamondTaken;
        int expectedTime;
    };
    // Without a clock the stored time is 0. In time attack the 42.9 seconds left are cut to 42,
    // not rounded to 43.
    const Row rows[] = {{0, false, 0}, {1, true, 42}};
    for (const Row& r : rows) {
        ChapterLevelWorld w({.gameMode = r.gameMode});
        w.enterTrigger(w.object("goldcoin"));
        if (r.diamondTaken) {
            // The diamond has to be active to be found by its path in the next line.
            w.level().diamond->setActive(true);   // whatever the draw said
            w.enterTrigger(w.object("Diamond/diamond"));
        }
        // A quarter of the maximum is taken because LevelHealth is stored as a percentage: 52.5 of
        // 70 gives 75.
        w.health().DamageHealth(w.health().maxHP * 0.25f);
        if (r.gameMode == 1) w.timeBar().timeLeft = 42.9f;
        GameObject& portal = w.object("successportal");
        w.enterTrigger(portal);

        // The gold coin gives 500 and finishing adds 1000. The row with the diamond expects the
        // same score, so the diamond adds none.
        EXPECT_EQ(Settings::getInt("LevelScore"), 1500);
        EXPECT_EQ(Settings::getInt("LevelCoin"), 10);
        EXPECT_EQ(Settings::getInt("LevelDiamond"), r.diamondTaken ? 1 : 0);
        EXPECT_EQ(Settings::getString("LevelName"), "level test");
        EXPECT_EQ(Settings::getInt("LevelHealth"), 75);
        EXPECT_EQ(Settings::getInt("LevelTime"), r.expectedTime) << "game mode " << r.gameMode;
        EXPECT_EQ(w.notice(), "Well Done");
        EXPECT_EQ(w.playingClip(), "successlevel");

        // From here on the ball must stay out of play: its mover, collider and gravity are off,
        // and so is the portal's collider.
        EXPECT_FALSE(w.mover().enabled());
        EXPECT_EQ(w.mover().ballSpeed, 0);
        EXPECT_FALSE(w.ball().getComponent<SphereCollider>()->enabled());
        EXPECT_FALSE(w.ball().getComponent<Rigidbody>()->useGravity);
        EXPECT_FALSE(portal.getComponent<SphereCollider>()->enabled());
        EXPECT_TRUE(portal.transform().child(0).gameObject().activeSelf());
        EXPECT_FALSE(w.object("Main Camera").getComponent<ThirdPersonOrbitCamBasic>()->enabled());
        EXPECT_FALSE(w.blocker().pauseBtn->interactable);
        EXPECT_FALSE(w.object("Level Music").getComponent<AudioSource>()->isPlaying());

        // The panel must not open at the touch itself. It and the success flag are checked after
        // untilQuiet and one more frame.
        EXPECT_FALSE(w.object("Canvas").transform().find("gameCompletePanel")->gameObject().activeSelf());
        w.untilQuiet();
        w.frames(1);
        EXPECT_NE(w.world().find("Canvas/gameCompletePanel"), nullptr);
        EXPECT_EQ(Settings::getInt("LevelSuccess"), 1);
    }
}

TEST(PlayerActionScriptTest, SuccessStopsTheChasingEnemiesWhereTheyAre) {
    ChapterLevelWorld w;
    // Makes two enemies that differ only in name and tag, both already aimed at the ball from 12
    // units away, so any difference at the portal comes from the tag.
    auto chaser = [&](const char* name, const char* tag) -> SimpleAIComponent& {
        GameObject& enemy = w.world().createObject(name);
        enemy.tag = tag;
        enemy.transform().setPosition(w.ball().transform().position() + Vec3{0, 0, 12});
        auto& ai = enemy.addComponent<SimpleAIComponent>();
        ai.AItarget = w.ball();
        return ai;
    };
    SimpleAIComponent& enemy = chaser("Chaser", "enemy");
    SimpleAIComponent& boss = chaser("Run Boss", "eventboss");   // not a chapter enemy: not the portal's to stop
    w.frames(5);
    w.enterTrigger(w.object("successportal"));
    // The target converts to false once it has been cleared; the boss must keep its own.
    EXPECT_FALSE(enemy.AItarget);
    EXPECT_TRUE(boss.AItarget);
    // The position is taken after the finish and compared a second later, so an enemy that found
    // the ball again would be seen moving.
    Vec3 stopped = enemy.transform().position();
    w.seconds(1);
    EXPECT_EQ(enemy.transform().position(), stopped) << "and its search does not pick the ball up again";
}

TEST(PlayerActionScriptTest, SuccessWhilePinnedStopsTheBallInsteadOfDividingByZero) {
    ChapterLevelWorld w;
    // The stay leaves ballSpeed at 0 while the body is then given a velocity of length 5, the
    // combination in which a division by the ball's speed would fail.
    w.stayTrigger(w.object("spike"));
    w.ball().getComponent<Rigidbody>()->setVelocity({3, 0, 4});
    w.enterTrigger(w.object("successportal"));
    Vec3 v = w.ball().getComponent<Rigidbody>()->velocity();
    // isfinite rejects both infinity and NaN, and each component is checked because a division by
    // zero can spoil one alone.
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST(PlayerActionScriptTest, FallLineKillsAndStopsTheClock) {
    ChapterLevelWorld w({.gameMode = 1});
    // The three components differ so that the rule can be seen to touch just the fall: y goes from
    // -8 to -0.5 while x keeps its 2.
    w.ball().getComponent<Rigidbody>()->setVelocity({2, -8, 1});
    w.enterTrigger(w.object("deathline"));
    EXPECT_TRUE(w.health().isDead);
    EXPECT_EQ(w.notice(), "Fell Down!");
    Vec3 v = w.ball().getComponent<Rigidbody>()->velocity();
    EXPECT_FLOAT_EQ(v.y, -0.5f);
    EXPECT_FLOAT_EQ(v.x, 2);
    // Read after the death, so the second that follows must leave it unchanged.
    float left = w.timeBar().timeLeft;
    w.seconds(1);
    EXPECT_FLOAT_EQ(w.timeBar().timeLeft, left) << "the countdown stopped";
    EXPECT_EQ(Settings::getInt("LevelSuccess"), 0);
}

}   // namespace
