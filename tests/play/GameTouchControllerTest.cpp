// The in-level controller's sounds, the closing of a lost play up to the resurrection offer, and the click
// blocker.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "play/ChapterLevelWorld.h"

using namespace platform;
using namespace tollivex;
using leveltest::ChapterLevelWorld;
using leveltest::LevelSetup;

namespace {

PlayerAccount withFruits(int resurrection) {
    PlayerAccount a;
    a.resurrectionFruitCount = resurrection;
    return a;
}

// Instantiated copies carry the "(Clone)" suffix. The result is null when no dialog is open, so
// tests check it before using dialogText or dialogButton.
GameObject* dialog(ChapterLevelWorld& w) { return w.world().find("alertDialog(Clone)"); }
// Child 0 holds the title and child 1 the message.
std::string dialogText(ChapterLevelWorld& w, int child) {
    return dialog(w)->transform().child(child).gameObject().getComponent<Text>()->text;
}
// Child 2 holds the buttons: index 0 is yes, index 1 is no.
Button& dialogButton(ChapterLevelWorld& w, int index) {
    return *dialog(w)->transform().child(2).child(index).gameObject().getComponent<Button>();
}
// The lookup finds active objects, so a panel that exists but is hidden counts as not shown.
bool panelShown(ChapterLevelWorld& w) { return w.world().find("Canvas/gameCompletePanel") != nullptr; }

TEST(GameTouchControllerTest, SoundsByName) {
    struct Row {
        const char* name;
        const char* clip;
    };
    // Names are matched with case, so "Coin" selects nothing, and an unknown or empty name leaves
    // the player without a clip. "enemy" shares the spike sound.
    const Row rows[] = {
        {"coin", "coin"},
        {"diamond", "diamond"},
        {"fruit", "fruit"},
        {"hourglass", "hourglass"},
        {"checkpoint", "checkpoint"},
        {"arrow", "arrow"},
        {"spike", "spike"},
        {"enemy", "spike"},
        {"ammotouch", "ammotouch"},
        {"faillevel", "faillevel"},
        {"successlevel", "successlevel"},
        {"Coin", ""},
        {"", ""},
        {"jingle", ""},
    };
    for (const Row& r : rows) {
        // A fresh world per row keeps the last clip, or music stopped by the success jingle, from
        // affecting the next row.
        ChapterLevelWorld w;
        w.sounds().checkAndPlaySelected(r.name);
        EXPECT_EQ(w.playingClip(), r.clip) << r.name;
        bool musicOn = w.object("Level Music").getComponent<AudioSource>()->isPlaying();
        EXPECT_EQ(musicOn, std::string(r.name) != "successlevel")
            << r.name << ": only the success jingle stops the music";
    }
}

TEST(GameTouchControllerTest, ANewSoundCutsOffTheLastOne) {
    ChapterLevelWorld w;
    w.sounds().checkAndPlaySelected("coin");
    // Three frames move the clip on by about 0.05 s, so a time of 0 after the second call shows a
    // restart.
    w.frames(3);
    w.sounds().checkAndPlaySelected("coin");
    EXPECT_EQ(w.controllerObject().getComponent<AudioSource>()->time(), 0) << "played from the start";
}

TEST(GameTouchControllerTest, DeathWithFruitsOffersAResurrection) {
    ChapterLevelWorld w({.account = withFruits(3)});
    w.health().DamageHealth(1000);
    EXPECT_EQ(w.playingClip(), "faillevel");
    EXPECT_EQ(Settings::getInt("LevelSuccess"), 0);
    EXPECT_EQ(Settings::getString("levelname"), "level test");
    EXPECT_FALSE(w.blocker().menuBtn->interactable);
    // The offer waits for the failure jingle to end. The extra frame gives the controller a chance
    // to see that the player has gone quiet.
    w.untilQuiet();
    w.frames(1);
    ASSERT_NE(dialog(w), nullptr);
    EXPECT_EQ(dialogText(w, 0), "You Are Dead. A Second Wing?");
    EXPECT_EQ(dialogText(w, 1),
              "Do you want to eat Resurrection Fruit and continue? \n You will keep all coins but your score will be "
              "reset. \n Resurrection Fruit Left: 3");
    // Half a second more with the player still quiet would expose an offer that is repeated each
    // frame.
    w.frames(30);
    int dialogs = 0;
    w.world().forEachObject([&](GameObject& g) { dialogs += g.name == "alertDialog(Clone)"; });
    EXPECT_EQ(dialogs, 1) << "offered once";
    EXPECT_FALSE(panelShown(w));
}

TEST(GameTouchControllerTest, YesResurrectsAtTheLastSafeGroundWithTheScoreReset) {
    ChapterLevelWorld w({.account = withFruits(3)});
    // The pickups give the ball coins and a score, so the checks below can tell the score being
    // reset from the coins being kept.
    w.enterTrigger(w.object("goldcoin"));
    w.enterTrigger(w.object("apple"));
    GameObject& point = w.object("checkpoint");
    // This calls the trigger handler without moving the ball, so finding the ball at the
    // checkpoint later proves that the resurrection put it there.
    w.enterTrigger(point);
    w.health().DamageHealth(1000);
    w.untilQuiet();
    w.frames(1);
    ASSERT_NE(dialog(w), nullptr);
    // Spin is added by hand so that there is something for the resurrection to clear.
    w.ball().getComponent<Rigidbody>()->setAngularVelocity({0, 0, 5});
    EXPECT_TRUE(dialogButton(w, 0).simulateClick());
    // Position and velocities are checked before another frame runs, because gravity is back on
    // and would soon change them.
    EXPECT_EQ(w.ball().transform().position(), point.transform().position()) << "the checkpoint itself";
    EXPECT_EQ(w.ball().getComponent<Rigidbody>()->velocity(), Vec3::zero());
    EXPECT_EQ(w.ball().getComponent<Rigidbody>()->angularVelocity(), Vec3::zero()) << "no spin carried over";
    w.frames(1);

    EXPECT_EQ(dialog(w), nullptr);
    // One fruit is spent, 3 - 1 = 2, and both the level's counter and the account must show it.
    EXPECT_EQ(w.level().resurrectorFruitCount, 2);
    EXPECT_EQ(w.level().pa.resurrectionFruitCount, 2);
    EXPECT_EQ(w.actions().score, 0);
    EXPECT_EQ(w.actions().coin, 10) << "coins are kept";
    EXPECT_EQ(w.object("Canvas/Score Text").getComponent<Text>()->text, "0");
    EXPECT_FALSE(w.health().isDead);
    EXPECT_FLOAT_EQ(w.health().getCurrentHealth(), 1);
    EXPECT_TRUE(w.mover().enabled());
    EXPECT_TRUE(w.ball().getComponent<SphereCollider>()->enabled());
    EXPECT_TRUE(w.ball().getComponent<Rigidbody>()->useGravity);
    EXPECT_EQ(w.mover().ballSpeed, w.level().pa.activeBallSpeed);
    EXPECT_TRUE(w.blocker().menuBtn->interactable);
    EXPECT_EQ(w.notice(), "Extra Life");
    EXPECT_TRUE(w.object("Level Music").getComponent<AudioSource>()->isPlaying());
    // Well past the one-second jingle, so a failure sequence still running after the resurrection
    // would have shown its panel by now.
    w.seconds(3);
    EXPECT_FALSE(panelShown(w));
}

TEST(GameTouchControllerTest, ResurrectionBeforeAnyCheckpointIsOneUnitAboveTheSpawn) {
    ChapterLevelWorld w({.account = withFruits(1)});
    w.health().DamageHealth(1000);
    w.untilQuiet();
    w.frames(1);
    dialogButton(w, 0).simulateClick();
    // With no checkpoint touched, the level's spawn point is used, raised by 1 on y. It is
    // compared at once, before the ball can fall.
    EXPECT_EQ(w.ball().transform().position(), (w.level().spawnLoc + Vec3{0, 1, 0}));
}

TEST(GameTouchControllerTest, NoShowsTheFailedResult) {
    ChapterLevelWorld w({.account = withFruits(3)});
    w.health().DamageHealth(1000);
    w.untilQuiet();
    w.frames(1);
    dialogButton(w, 1).simulateClick();
    w.frames(1);
    EXPECT_TRUE(panelShown(w));
    EXPECT_EQ(Settings::getInt("LevelSuccess"), 0);
    // Refusing costs nothing: the count stays at 3.
    EXPECT_EQ(w.level().resurrectorFruitCount, 3);
}

TEST(GameTouchControllerTest, NoOfferWithoutFruitsOrInEvents) {
    struct Row {
        const char* scene;
        int fruits;
    };
    // The first row lacks fruits. The others have 3, so there the refusal comes from the scene
    // name; "level 0-x" shows that the part after the dash need not be a number.
    const Row rows[] = {{"level test", 0}, {"level 0-1", 3}, {"level 0-5", 3}, {"level 0-x", 3}};
    for (const Row& r : rows) {
        ChapterLevelWorld w({.scene = r.scene, .account = withFruits(r.fruits)});
        w.health().DamageHealth(1000);
        w.untilQuiet();
        w.frames(1);
        EXPECT_EQ(dialog(w), nullptr) << r.scene;
        EXPECT_TRUE(panelShown(w)) << r.scene;
        EXPECT_EQ(Settings::getInt("LevelSuccess"), 0) << r.scene;
    }
}

TEST(GameTouchControllerTest, AKillingHitStillEndsInTheFailureJingle) {
    for (const char* hazard : {"spike", "laserammo", "laserbar"}) {
        PlayerAccount frail = withFruits(1);
        // 10 health is little enough for one touch of each hazard to kill, and the single fruit
        // lets the offer follow.
        frail.activeBallHealth = 10;
        ChapterLevelWorld w({.account = frail});
        w.enterTrigger(w.object(hazard));
        EXPECT_TRUE(w.health().isDead) << hazard;
        // Damage and the hazard's own sound come from the same handler call, so the jingle started
        // by the death must still be the assigned clip when that call returns.
        EXPECT_EQ(w.playingClip(), "faillevel") << hazard << ": its own sound must not cut the jingle off";
        w.untilQuiet();
        w.frames(1);
        EXPECT_NE(dialog(w), nullptr) << hazard;
    }
}

TEST(GameTouchControllerTest, TimeUpEndsInTheOfferToo) {
    ChapterLevelWorld w({.gameMode = 1, .account = withFruits(2)});
    // Cutting the clock to 0.2 s lets it run out within the half second below, without waiting for
    // the full time.
    w.timeBar().timeLeft = 0.2f;
    w.seconds(0.5);
    EXPECT_TRUE(w.health().isDead);
    EXPECT_EQ(w.notice(), "Time's Up..");
    w.untilQuiet();
    w.frames(1);
    ASSERT_NE(dialog(w), nullptr);
    EXPECT_TRUE(dialogText(w, 1).ends_with("Resurrection Fruit Left: 2"));
    dialogButton(w, 0).simulateClick();
    // The time is compared right after the click, before a frame can take some of it away; the
    // second that follows shows the countdown was started again too.
    EXPECT_FLOAT_EQ(w.timeBar().timeLeft, w.timeBar().timeCounter) << "back to full time";
    w.seconds(1);
    EXPECT_LT(w.timeBar().timeLeft, w.timeBar().timeCounter) << "and counting again";
}

TEST(GameControllerTest, PreventAndEnableClicking) {
    ChapterLevelWorld w;
    GameController& b = w.blocker();
    // The inventory panel is opened first so that its closing here can be seen.
    b.InventoryContainer->setActive(true);
    b.PreventClicking();
    for (Button* button : {b.menuBtn.get(), b.restartBtn.get(), b.pauseBtn.get(), b.InventoryBtn.get()}) {
        // simulateClick() returns whether the button took the click, so a blocked button answers
        // false while its object stays active.
        EXPECT_FALSE(button->simulateClick()) << button->gameObject().name;
        EXPECT_TRUE(button->gameObject().activeSelf()) << "still visible";
    }
    EXPECT_FALSE(b.InventoryContainer->activeSelf());
    b.EnableClicking();
    for (Button* button : {b.menuBtn.get(), b.restartBtn.get(), b.pauseBtn.get()}) {
        EXPECT_TRUE(button->simulateClick()) << button->gameObject().name;
    }
    // EnableClicking() gives the buttons back but does not restore the panel that
    // PreventClicking() closed.
    EXPECT_FALSE(b.InventoryContainer->activeSelf()) << "the panel stays closed";
}

}   // namespace
