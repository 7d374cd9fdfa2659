// The level controller: the ball it creates, the items, the diamond draw, the tutorial and the write-back.
#include <gtest/gtest.h>

#include "data/StorageHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "play/ChapterLevelWorld.h"
#include "platform/fx/Renderer.h"
#include "play/StaminabarComponent.h"
#include "ui/FadingTextScript.h"

using namespace platform;
using namespace tollivex;
using leveltest::ChapterLevelWorld;
using leveltest::LevelSetup;

namespace {

// One of each item means a single use brings its count to 0. The 400 health leaves 50 after the
// 350 damage in the item test, enough room to see the healing.
PlayerAccount stocked() {
    PlayerAccount a;
    a.activeBallHealth = 400;
    a.portableSmallHourglassCount = 1;
    a.portableBigHourglassCount = 1;
    a.portableNewHourglassCount = 1;
    a.coinAttractorFruitCount = 1;
    a.smallHealFruitCount = 1;
    a.bigHealFruitCount = 1;
    a.freshHealFruitCount = 1;
    a.resurrectionFruitCount = 4;
    return a;
}

// The trailing slash matters, since a button's name is appended directly to form its path.
const char* kPanel = "Canvas/levelBar/Inventory Panel/";

TEST(PlayLogicScriptTest, ItemsAndTheirConditions) {
    enum Effect { Health, Time, Doubling };
    struct Row {
        const char* code;
        const char* button;
        int gameMode;
        bool used;
        Effect effect;
        // The nominal amount before the cap: the New Hourglass row says 60, but starting from 5
        // seconds the bar stops at 60, not 65.
        float gain;
        const char* notice;
    };
    const Row rows[] = {
        {"sf", "Small Heal Fruit", 0, true, Health, 25, "25 Health Restored"},
        {"bf", "Big Heal Fruit", 0, true, Health, 100, "100 Health Restored"},
        {"ff", "Fresh Heal Fruit", 0, true, Health, 300, "300 Health Restored"},
        {"st", "Small Hourglass", 1, true, Time, 10, "10 Seconds Recovered"},
        {"bt", "Big Hourglass", 1, true, Time, 25, "25 Seconds Recovered"},
        {"nt", "New Hourglass", 1, true, Time, 60, "All Time Recovered"},   // the level's full 60 s
        {"st", "Small Hourglass", 0, false, Time, 0, ""},                   // no clock in normal chapters
        {"nt", "New Hourglass", 0, false, Time, 0, ""},
        {"ca", "Coin Attractor Fruit", 0, true, Doubling, 0, "x2 Coin Activated"},
    };
    for (const Row& r : rows) {
        ChapterLevelWorld w({.gameMode = r.gameMode, .account = stocked()});
        // Health falls from 400 to 50, so the three fruits should give 75, 150 and 350, all below
        // the maximum. The value is read after the damage because the gain is measured from there.
        w.health().DamageHealth(350);
        w.timeBar().timeLeft = 5;
        float hp = w.health().currentHP;
        // The panel starts closed, and a path lookup passes over inactive objects, so the bag must
        // be opened before a button inside it is fetched.
        w.object("Canvas/levelBar/Inventory Button").getComponent<Button>()->simulateClick();   // open the bag
        GameObject& button = w.object(std::string(kPanel) + r.button);
        // The click succeeds even where the item is refused: the button stays usable and the
        // item's own condition decides. An unchanged count and an empty notice show the refusal.
        EXPECT_TRUE(button.getComponent<Button>()->simulateClick()) << r.code;
        std::string count = button.transform().find("Count")->gameObject().getComponent<Text>()->text;
        EXPECT_EQ(count, r.used ? "0" : "1") << r.code << " mode " << r.gameMode;
        EXPECT_EQ(w.notice(), r.notice) << r.code << " mode " << r.gameMode;
        if (r.effect == Health) { EXPECT_FLOAT_EQ(w.health().currentHP, std::min(hp + r.gain, 400.0f)) << r.code; }
        if (r.effect == Time && r.used) {
            // Starting from 5 seconds, the small and big hourglasses give 15 and 30.
            EXPECT_FLOAT_EQ(w.timeBar().timeLeft, std::min(5 + r.gain, 60.0f)) << r.code;
        }
        if (r.effect == Doubling) {
            EXPECT_TRUE(w.actions().isDoubleCount);
            EXPECT_FALSE(button.getComponent<Button>()->interactable) << "once per play";
        }
        // A second use finds the count at 0 and only clicks.
        w.level().useItem(r.code);
        // Seven counts of 1 add up to 7. One successful use leaves 6, and a second use that went
        // below zero would give 5; a refused item must still leave 7 after both attempts.
        EXPECT_EQ(w.level().pa.smallHealFruitCount + w.level().pa.bigHealFruitCount + w.level().pa.freshHealFruitCount +
                      w.level().pa.portableSmallHourglassCount + w.level().pa.portableBigHourglassCount +
                      w.level().pa.portableNewHourglassCount + w.level().pa.coinAttractorFruitCount,
                  r.used ? 6 : 7)
            << r.code;
    }
}

TEST(PlayLogicScriptTest, ResurrectionFruitAndUnknownCodes) {
    ChapterLevelWorld w({.account = stocked()});
    // The level keeps its own copy of this count beside the one in the account, and a use has to
    // lower both from 4 to 3.
    EXPECT_EQ(w.level().resurrectorFruitCount, 4);
    w.level().useItem("rf");
    EXPECT_EQ(w.level().pa.resurrectionFruitCount, 3);
    EXPECT_EQ(w.level().resurrectorFruitCount, 3);
    EXPECT_EQ(w.notice(), "") << "no notice for a resurrection fruit";
    // The whole account is compared, so an unknown code may not touch any field. The capital SF
    // shows that codes are case-sensitive.
    PlayerAccount before = w.level().pa;
    for (const char* code : {"", "SF", "xx", "psh"}) w.level().useItem(code);
    EXPECT_EQ(w.level().pa, before);
}

TEST(PlayLogicScriptTest, TheBagTogglesTheInventoryPanel) {
    ChapterLevelWorld w({.account = stocked()});
    // The search goes through the parent's transform because that reaches the panel while it is
    // inactive. The reference stays valid while the panel is switched on and off.
    GameObject& panel = w.object("Canvas/levelBar").transform().find("Inventory Panel")->gameObject();
    EXPECT_FALSE(panel.activeSelf()) << "closed at start";
    Button& bag = *w.object("Canvas/levelBar/Inventory Button").getComponent<Button>();
    bag.simulateClick();
    EXPECT_TRUE(panel.activeSelf());
    bag.simulateClick();
    EXPECT_FALSE(panel.activeSelf());

    // Open at death: the blocker closes it; after the resurrection one click opens it again.
    bag.simulateClick();
    // The blocker closes the panel without a click on the bag. A toggle that still remembered the
    // panel as open would spend the next click on closing it, so one click must be enough here.
    w.blocker().PreventClicking();
    EXPECT_FALSE(panel.activeSelf());
    w.blocker().EnableClicking();
    bag.simulateClick();
    EXPECT_TRUE(panel.activeSelf());
}

TEST(PlayLogicScriptTest, NormalChaptersPlayWithoutClockOrHourglasses) {
    struct Row {
        const char* scene;
        int gameMode;
        bool clock;
    };
    // The scene counts as well as the mode: level 0-2 has its clock even in mode 0, while level
    // 1-5 has one only in mode 1.
    const Row rows[] = {{"level 1-5", 0, false}, {"level 1-5", 1, true}, {"level 0-2", 0, true}};
    for (const Row& r : rows) {
        ChapterLevelWorld w({.scene = r.scene, .gameMode = r.gameMode});
        EXPECT_EQ(w.timeBar().enabled(), r.clock) << r.scene << " mode " << r.gameMode;
        EXPECT_EQ(w.world().find("Canvas/Time Bar") != nullptr, r.clock) << r.scene;
        EXPECT_EQ(w.world().find("hourglass") != nullptr, r.clock) << r.scene;
    }
}

TEST(PlayLogicScriptTest, TheBallOfTheActiveKindWithTheAccountsStatistics) {
    struct Row {
        const char* ball;
        const char* scene;
        // Added to the account's jump of 7, so level 0-3 expects 7.6 and level 0-4 expects 16.
        float jumpBonus;
        const char* material;
    };
    const Row rows[] = {
        {"Golf Ball", "level test", 0, "ball golf"},
        {"Brick Ball", "level 0-3", 0.6f, "ball brick"},
        {"Wooden Ball", "level 0-4", 9, "ball wooden"},
        {"Unknown Ball", "level test", 0, "ball white"},   // an unknown name plays the white ball
    };
    for (const Row& r : rows) {
        // The statistics differ from one another, so a value copied into the wrong component field
        // would show up.
        PlayerAccount a;
        a.activePlayerBall = r.ball;
        a.activeBallSpeed = 6.5f;
        a.activeBallJump = 7;
        a.activeBallHealth = 180;
        a.activeBallRushPower = 11;
        a.activeBallRushDuration = 2.5f;
        ChapterLevelWorld w({.scene = r.scene, .account = a});
        GameObject& ball = w.ball();
        EXPECT_EQ(ball.name, "Player");
        // Only the start of the name is compared, so a material whose name carries a suffix still
        // matches.
        EXPECT_TRUE(ball.getComponent<MeshRenderer>()->sharedMaterial->name.starts_with(r.material)) << r.ball;
        EXPECT_EQ(w.mover().ballSpeed, 6.5f) << r.ball;
        EXPECT_EQ(w.mover().rushSpeed, 11) << r.ball;
        EXPECT_FLOAT_EQ(w.mover().jumpPower, 7 + r.jumpBonus) << r.scene;
        // Drag and terminal rotation speed are the same for every ball and scene in the table,
        // unlike the values above that come from the account.
        EXPECT_EQ(w.mover().drag, 0.5f);
        EXPECT_EQ(w.mover().terminalRotationSpeed, 25);
        EXPECT_EQ(w.health().maxHP, 180);
        auto* stamina = ball.getComponent<StaminabarComponent>();
        EXPECT_EQ(stamina->duration, 2.5f);
        EXPECT_TRUE(stamina->actived);
        EXPECT_NEAR(ball.transform().position().x, w.level().spawnLoc.x, 1e-4);
    }
}

TEST(PlayLogicScriptTest, TheDiamondDraw) {
    // Event scenes are certain: only the daily bonus level has its diamond.
    for (const char* scene : {"level 0-1", "level 0-3", "level 0-5", "level 0-x"}) {
        // A certain outcome has to hold whatever the seed, so each scene is loaded with five of
        // them.
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            ChapterLevelWorld w({.scene = scene, .seed = seed});
            EXPECT_EQ(w.world().find("Diamond") != nullptr, std::string(scene) == "level 0-x")
                << scene << " seed " << seed;
        }
    }
    // A chapter level shows it 13 times in 100.
    int shown = 0;
    // At 13 in 100, about 8 of 60 plays should show the diamond. The bounds accept 1 to 19, and
    // the fixed seeds 1 to 60 make the result repeatable.
    const int plays = 60;
    for (std::uint64_t seed = 1; seed <= plays; ++seed) {
        ChapterLevelWorld w({.scene = "level 2-7", .seed = seed});
        shown += w.world().find("Diamond") != nullptr;
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, plays / 3);
}

// The threshold itself: a draw of 87 hides the diamond, 88 and 89 show it (13 chances in 100). Seeds are found
// whose next draw is each boundary value, then the level draws with that seed.
TEST(PlayLogicScriptTest, TheDiamondShowsFromADrawOf88) {
    ChapterLevelWorld w({.scene = "level 2-7"});
    // 1 and 100 are the ends of the draw, and 87 to 89 surround the threshold. The values 88 to
    // 100 are the 13 that show the diamond.
    for (int wanted : {1, 87, 88, 89, 100}) {
        std::uint64_t seed = 1;
        for (;; ++seed) {
            Random::seed(seed);
            if (Random::range(1, 101) == wanted) break;
            // Checked after the comparison, so a value that no seed produces ends the test instead
            // of looping forever.
            ASSERT_LT(seed, 100000u) << "no seed draws " << wanted;
        }
        // The search has already consumed the matching draw. Seeding again puts it back, so that
        // decideDiamond receives it as its next value.
        Random::seed(seed);
        w.level().decideDiamond();
        EXPECT_EQ(w.level().diamond->activeSelf(), wanted >= 88) << "a draw of " << wanted;
    }
}

TEST(PlayLogicScriptTest, TutorialSlowsTimeUntilConfirmed) {
    ChapterLevelWorld w({.scene = "level 1-1", .showTutorial = 1});
    // The time scale is global rather than part of the level, so confirming has to bring it back
    // to 1 or later play would stay slowed.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    GameObject* d = w.world().find("alertDialog(Clone)");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->transform().child(0).gameObject().getComponent<Text>()->text, "Welcome to Tollivex World!");
    EXPECT_TRUE(d->transform().child(1).gameObject().getComponent<Text>()->text.ends_with(
        "Let's Try! \n (You can close tutorial from options.)"));
    // The dialog is addressed by child order: title, message, then the group whose third child is
    // the confirming button. Reordering the prefab's children breaks this lookup.
    d->transform().child(2).child(2).gameObject().getComponent<Button>()->simulateClick();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    // Two ways to get no dialog: the option is on but the level is not 1-1, or the level is 1-1
    // and the option is left at its default.
    for (LevelSetup s : {LevelSetup{.scene = "level 1-5", .showTutorial = 1}, LevelSetup{.scene = "level 1-1"}}) {
        ChapterLevelWorld quiet(s);
        EXPECT_EQ(quiet.world().find("alertDialog(Clone)"), nullptr) << s.scene;
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    }
}

TEST(PlayLogicScriptTest, LeavingWritesBackOnlyTheEightCounts) {
    PlayerAccount start = stocked();
    start.totalCoinCount = 50;
    {
        ChapterLevelWorld w({.account = start});
        // These uses change the level's account in memory; the file still holds the counts from
        // the start.
        w.level().useItem("sf");
        w.level().useItem("bf");
        w.level().useItem("rf");
        // Meanwhile the result screen credits 300 coins and a diamond.
        PlayerAccount credited = *StorageHandler::LoadData<PlayerAccount>("Painfo");
        // The credit goes into the file while the level holds an older copy with 50 coins. Writing
        // that copy back whole would lose the 300, so leaving has to merge into what is stored.
        credited.totalCoinCount += 300;
        credited.totalDiamondCount += 1;
        credited.smallHealFruitCount = 9;   // a count the level owns: the level's value wins
        ASSERT_TRUE(StorageHandler::SaveData(credited, "Painfo"));
        // Loading another scene ends the level, and that is what triggers the write-back.
        w.world().loadSceneNow("startup");
        auto read = StorageHandler::LoadData<PlayerAccount>("Painfo");
        ASSERT_TRUE(read.has_value());
        PlayerAccount stored = *read;
        EXPECT_EQ(stored.totalCoinCount, 350);
        // The starting account leaves its diamonds at the default of 5, and the credit adds one.
        EXPECT_EQ(stored.totalDiamondCount, 6);
        EXPECT_EQ(stored.smallHealFruitCount, 0);
        EXPECT_EQ(stored.bigHealFruitCount, 0);
        EXPECT_EQ(stored.freshHealFruitCount, 1);
        EXPECT_EQ(stored.resurrectionFruitCount, 3);
        EXPECT_EQ(stored.portableSmallHourglassCount, 1);
    }
}

// Each of the eight counts the level owns is written back on its own: the level's value, never the file's, for
// every one of them, while the coins and diamonds stay as the result screen saved them.
TEST(PlayLogicScriptTest, EachOfTheEightCountsIsWrittenBack) {
    using Count = int PlayerAccount::*;
    // Pointers to members let one loop set and check all eight fields. A new count owned by the
    // level has to be added here to be covered.
    const Count counts[] = {&PlayerAccount::portableSmallHourglassCount, &PlayerAccount::portableBigHourglassCount,
                            &PlayerAccount::portableNewHourglassCount,   &PlayerAccount::coinAttractorFruitCount,
                            &PlayerAccount::smallHealFruitCount,         &PlayerAccount::bigHealFruitCount,
                            &PlayerAccount::freshHealFruitCount,         &PlayerAccount::resurrectionFruitCount};
    ChapterLevelWorld w({.account = stocked()});
    PlayerAccount credited = *StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo);
    for (std::size_t i = 0; i < std::size(counts); ++i) {
        // The level gets 11 to 18 and the file 31 to 38. With all values distinct, both a count
        // kept from the file and two swapped counts are caught; count 3, for example, must end as
        // 14 and not 34.
        w.level().pa.*counts[i] = 11 + static_cast<int>(i);   // what the play left
        credited.*counts[i] = 31 + static_cast<int>(i);       // what the file holds meanwhile
    }
    credited.totalCoinCount = 777;
    credited.totalDiamondCount = 7;
    ASSERT_TRUE(StorageHandler::SaveData(credited, SaveKind::Painfo));
    w.world().loadSceneNow("startup");
    PlayerAccount stored = StorageHandler::LoadData<PlayerAccount>(SaveKind::Painfo).value();
    for (std::size_t i = 0; i < std::size(counts); ++i)
        EXPECT_EQ(stored.*counts[i], 11 + static_cast<int>(i)) << "count " << i;
    EXPECT_EQ(stored.totalCoinCount, 777);
    EXPECT_EQ(stored.totalDiamondCount, 7);
}

TEST(PlayLogicScriptTest, LevelStartDropsTheMenuMusicAndFollowsTheOptions) {
    struct Row {
        int sound, music;
    };
    // All four combinations are tried so that a source following the wrong option cannot pass.
    for (Row r : {Row{1, 1}, Row{0, 1}, Row{1, 0}, Row{0, 0}}) {
        // This object is made before the level loads and marked to survive scene changes, as menu
        // music would be. It is therefore still there when the level starts, and the level itself
        // has to remove it.
        ChapterLevelWorld w({.soundVolume = r.sound, .musicVolume = r.music, .beforeLoad = [](World& world) {
                                 GameObject& menuMusic = world.createObject("MenuMusic");
                                 menuMusic.tag = "menuplayer";
                                 world.dontDestroyOnLoad(menuMusic);
                             }});
        EXPECT_EQ(w.world().findWithTag("menuplayer"), nullptr);
        EXPECT_EQ(w.object("Click Sound").getComponent<AudioSource>()->mute, r.sound == 0);
        // The controller's own source follows the sound option, like the click sound; only the
        // level music follows the music option.
        EXPECT_EQ(w.controllerObject().getComponent<AudioSource>()->mute, r.sound == 0);
        EXPECT_EQ(w.object("Level Music").getComponent<AudioSource>()->mute, r.music == 0);
    }
}

TEST(PlayLogicScriptTest, EventScenesLeaveTheChapterRulesOff) {
    ChapterLevelWorld w({.scene = "level 0-2"});
    w.frames(1);
    // The ball exists but carries no chapter rules component, so code shared with event scenes
    // must not expect one.
    EXPECT_EQ(w.ball().getComponent<PlayerActionScript>(), nullptr);
}

TEST(PlayLogicScriptTest, AnAccountFileGoneDuringPlayIsWrittenAgainOnLeaving) {
    ChapterLevelWorld w({.account = stocked()});
    w.level().useItem("ff");
    // With the file gone there is nothing to merge the counts into, so the level has to write the
    // account it holds in memory.
    std::filesystem::remove(StorageHandler::filePath("Painfo"));
    w.world().loadSceneNow("startup");
    auto stored = StorageHandler::LoadData<PlayerAccount>("Painfo");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->freshHealFruitCount, 0);
    // The health was set by stocked(), so finding 400 shows that the missing file was not replaced
    // by a default account.
    EXPECT_EQ(stored->activeBallHealth, 400) << "the rest as the play knew it";
}

TEST(PlayLogicScriptTest, StarBurstsByType) {
    ChapterLevelWorld w;
    GameObject& at = w.object("apple");
    // Three of these types have a colour of their own and the other three fall back to red, so all
    // six calls must leave a burst.
    for (int type : {3, 2, 1, 4, 0, 7}) w.level().createStars(at, type);
    w.frames(1);
    EXPECT_EQ(leveltest::countNamed(w.world(), "whitestar(Clone)"), 1);
    EXPECT_EQ(leveltest::countNamed(w.world(), "yellowstar(Clone)"), 1);
    EXPECT_EQ(leveltest::countNamed(w.world(), "purplestar(Clone)"), 1);
    EXPECT_EQ(leveltest::countNamed(w.world(), "redstar(Clone)"), 3) << "any other type is red";
    EXPECT_EQ(w.world().find("redstar(Clone)")->transform().position(), at.transform().position());
}

}   // namespace
