// The options screen, through the shipped scenes: the switches as stored, each one kept at once and heard or
// seen at once and in the next scene (the kept music and click, a level's tutorial, its camera's speed), the
// three camera speeds, full screen and the master volume; and the fading note of OnOffTextScript.
#include <gtest/gtest.h>

#include "data/DefaultContent.h"
#include "data/SettingsKeys.h"
#include "data/StorageHandler.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetSystem.h"
#include "play/ThirdPersonOrbitCamBasic.h"
#include "support/HeadlessWorld.h"
#include "ui/OnOffTextScript.h"
#include "ui/OptionScript.h"

using namespace platform;
using namespace tollivex;

namespace {

// Taps the shipped options screen by widget path, then compares the stored setting, the picture or
// text shown and the live object it governs, often again after another scene has loaded. SetUp
// writes first-run settings and passes through the main page first, because the music and click
// sources the tests listen to are kept from there. Settings and Application hold state outside the
// fixture, so both are reset before a test. The last test stands apart, with a small scene of its
// own for the fading note.
const Color kGreen{42 / 255.0f, 168 / 255.0f, 42 / 255.0f, 1};

class Options : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::deleteAll();
        Application::reset();
        // Keys with no first-run value, or with one relative to today, are not written and stay
        // absent after deleteAll.
        for (const auto& r : settings::kSettingsKeys)
            if (r.firstRun && !r.relativeToToday) Settings::setInt(r.text, *r.firstRun);   // a fresh installation
        StorageHandler::SaveData(makeDefaultAccount(), "Painfo");
        StorageHandler::SaveData(makeDefaultLevels(), "Levels");
        open("mainpage");   // keeps the music and the click
        open("options");
    }
    void TearDown() override { Application::reset(); }
    void open(const std::string& scene) {
        hw.load(scene);
        hw.frames(1);
    }
    // False means that the path was not found or that the widget did not take the click. Callers
    // that ignore the result rely on the checks that follow.
    bool tap(const std::string& path) {
        GameObject* g = hw.find("Canvas/" + path);
        return g && WidgetSystem::of(hw.world()).clickObject(*g);
    }
    // The path must name an object with an Image. An image without a sprite gives an empty string,
    // which equals neither "pip-on" nor "pip-off".
    std::string sprite(const std::string& path) {
        auto* image = hw.find("Canvas/" + path)->getComponent<Image>();
        return image->sprite ? image->sprite->name : "";
    }
    // A speed counts as chosen when its label has the colour kGreen; the button itself is not
    // asked.
    bool green(const char* speed) {
        return hw.find(std::string("Canvas/Camera Panel/") + speed + " Button/Label")->getComponent<Text>()->color ==
               kGreen;
    }
    // The object lives on through the menu screens, so the reference stays good from the options
    // to the main page. A level destroys the menu music, and a reference to it must not be used
    // after that.
    AudioSource& kept(const char* tag) { return *hw.world().findWithTag(tag)->getComponent<AudioSource>(); }

    testsupport::HeadlessWorld hw;
};

}   // namespace

TEST_F(Options, ANewInstallationShowsEverythingOnAndSlowChosen) {
    EXPECT_EQ(sprite("Sound Row/Sound Switch"), "pip-on");
    EXPECT_EQ(sprite("Music Row/Music Switch"), "pip-on");
    EXPECT_EQ(sprite("Tutorials Row/Tutorials Switch"), "pip-on");
    EXPECT_EQ(sprite("Full Screen Row/Full Screen Switch"), "pip-off");
    EXPECT_TRUE(green("Slow"));
    EXPECT_FALSE(green("Normal"));
    EXPECT_FALSE(green("Fast"));
    EXPECT_EQ(hw.find("Canvas/Volume Panel/Value")->getComponent<Text>()->text, "100%");
}

TEST_F(Options, EachSwitchIsKeptAtOnceAndFlipsBack) {
    struct Row {
        const char* button;
        settings::IntKey key;
    };
    const Row rows[] = {{"Sound Row/Sound Switch", settings::soundVolume},
                        {"Music Row/Music Switch", settings::musicVolume},
                        {"Tutorials Row/Tutorials Switch", settings::showTutorial},
                        {"Full Screen Row/Full Screen Switch", settings::fullScreen}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        const int before = r.key.get();
        ASSERT_TRUE(tap(r.button));
        // These settings hold 0 or 1, so 1 - before is the other state: sound goes from 1 to 0,
        // full screen from 0 to 1.
        EXPECT_EQ(r.key.get(), 1 - before);
        EXPECT_EQ(sprite(r.button), before ? "pip-off" : "pip-on");
        ASSERT_TRUE(tap(r.button));
        EXPECT_EQ(r.key.get(), before);
    }
    // The switch follows its picture, not the store: a store changed behind its back is set right by a press.
    settings::musicVolume.set(0);
    // The picture still shows on while the store already holds 0. The press turns the picture off
    // and stores 0 again; flipping the stored value would have given 1.
    tap("Music Row/Music Switch");
    EXPECT_EQ(settings::musicVolume.get(), 0);
}

TEST_F(Options, MusicAndSoundAreHeardAtOnceAndOnTheWayBack) {
    AudioSource& music = kept("menuplayer");
    ASSERT_TRUE(music.isPlaying());
    tap("Music Row/Music Switch");
    // The effective volume is what is heard, so the source may go on playing, and it is expected
    // to, while this reads 0.
    EXPECT_EQ(music.effectiveVolume(), 0) << "silent at once";
    tap("Main Menu Button");
    hw.frames(2);   // the load, then the main menu's start
    ASSERT_EQ(hw.world().activeSceneName(), "mainpage");
    EXPECT_EQ(music.effectiveVolume(), 0) << "and on the main menu";
    EXPECT_TRUE(music.isPlaying()) << "the same music, silenced";
    open("options");
    tap("Music Row/Music Switch");
    EXPECT_EQ(music.effectiveVolume(), 1) << "switched on, it plays on";

    // Sound off: that press and every later one are silent; on again, the press is heard.
    AudioSource& click = kept("audioplayer");
    click.stop();
    tap("Sound Row/Sound Switch");
    // The press may still play the clip, so the test refuses just the two together: playing and
    // louder than 0.
    EXPECT_FALSE(click.isPlaying() && click.effectiveVolume() > 0);
    tap("Camera Panel/Fast Button");
    EXPECT_FALSE(click.isPlaying() && click.effectiveVolume() > 0);
    EXPECT_EQ(hw.find("Canvas")->getComponent<AudioSource>()->volume, 0) << "the screen's own source follows";
    // Switching on has to bring the volume back in time for this same press to be heard.
    tap("Sound Row/Sound Switch");
    EXPECT_TRUE(click.isPlaying());
    EXPECT_EQ(click.effectiveVolume(), 1);
}

TEST_F(Options, TheChosenCameraSpeedIsMarkedKeptAndTurnsTheLevelCamera) {
    struct Row {
        const char* button;
        int stored;
    };
    // Fast comes first to leave the initial Slow, and again at the end so that 160 is stored for
    // the checks after the loop.
    const Row rows[] = {{"Fast", 160}, {"Normal", 120}, {"Slow", 80}, {"Fast", 160}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        tap(std::string("Camera Panel/") + r.button + " Button");
        EXPECT_EQ(settings::cameraSpeed.get(), r.stored);
        // Looks at all three labels after a press, so a mark left on the previous speed fails as
        // well as a missing new one.
        for (const char* speed : {"Slow", "Normal", "Fast"})
            EXPECT_EQ(green(speed), std::string(speed) == r.button) << speed;
    }
    hw.find("Canvas")->getComponent<OptionScript>()->setCameraSpeed(4);
    EXPECT_EQ(settings::cameraSpeed.get(), 160) << "no fourth speed";
    open("options");
    EXPECT_TRUE(green("Fast"));
    EXPECT_FALSE(green("Slow"));
    // The next level's camera turns at the chosen speed.
    open("level 1-1");
    // The camera is made with the level, so its speed comes from the stored setting and not from a
    // call by the options screen.
    EXPECT_EQ(hw.world().findObjectOfType<ThirdPersonOrbitCamBasic>()->camSpeed, 160);
}

TEST_F(Options, TutorialsSwitchedOffLeaveTheLevelWithoutItsDialog) {
    // Visits the level first with tutorials on, to prove that the dialog does appear; otherwise
    // its absence later would show nothing about the switch.
    open("level 1-1");
    EXPECT_NE(hw.find("Canvas/alertDialog(Clone)"), nullptr) << "the welcome while tutorials are on";
    open("options");
    tap("Tutorials Row/Tutorials Switch");
    open("level 1-1");
    EXPECT_EQ(hw.find("Canvas/alertDialog(Clone)"), nullptr);
}

TEST_F(Options, MasterVolumeStepsWithinItsEndsAndFullScreenIsAsked) {
    AudioMixer& mixer = AudioMixer::of(hw.world());
    // A press moves the volume by 10, so three take it from 100 to 70 and the mixer to 0.7.
    for (int i = 0; i < 3; ++i) tap("Volume Panel/Down Button");
    EXPECT_EQ(settings::masterVolume.get(), 70);
    EXPECT_FLOAT_EQ(mixer.masterVolume, 0.7f);
    EXPECT_EQ(hw.find("Canvas/Volume Panel/Value")->getComponent<Text>()->text, "70%");
    // Seven presses bring 70 down to 0 and the other three must leave it there. The twelve upward
    // presses then reach 100 after ten, with two to spare.
    for (int i = 0; i < 10; ++i) tap("Volume Panel/Down Button");
    EXPECT_EQ(settings::masterVolume.get(), 0);
    for (int i = 0; i < 12; ++i) tap("Volume Panel/Up Button");
    EXPECT_EQ(settings::masterVolume.get(), 100);
    EXPECT_FLOAT_EQ(mixer.masterVolume, 1.0f);
    // A store from before the volume existed plays at full volume, not silently.
    settings::masterVolume.erase();
    EXPECT_EQ(OptionScript::masterVolumePercent(), 100);

    // Nothing may be waiting yet: showing the switch on opening the screen must not ask for a
    // change by itself.
    EXPECT_EQ(Application::takeFullscreenRequest(), std::nullopt);
    tap("Full Screen Row/Full Screen Switch");
    EXPECT_EQ(Application::takeFullscreenRequest(), std::optional<bool>(true));
    tap("Full Screen Row/Full Screen Switch");
    EXPECT_EQ(Application::takeFullscreenRequest(), std::optional<bool>(false));
}

TEST(OnOffText, FadesInAfterItsDelayAndOutOnlyWhenTwoWay) {
    for (bool twoWay : {false, true}) {
        SCOPED_TRACE(twoWay ? "two-way" : "one-way");
        testsupport::HeadlessWorld hw;
        Handle<Text> note;
        hw.world().registerScene("note", [&](World& w) {
            GameObject& g = w.createUnborn("Note");
            // The builder runs during hw.load and fills the outer handle by reference, so note is
            // empty until then.
            note = &g.addComponent<Text>();
            // The text starts transparent, so any alpha above 0 must come from the fading script.
            note->color.a = 0;
            auto& fade = g.addComponent<OnOffTextScript>();
            fade.lightedText = note;
            fade.isTwoWay = twoWay;
            fade.delayDuration = 0.5f;
            fade.lightDuration = 1;
        });
        hw.load("note");
        hw.seconds(0.4);
        EXPECT_EQ(note->color.a, 0) << "still waiting";
        hw.seconds(1.3);   // the delay and twenty steps of 0.05 s
        EXPECT_FLOAT_EQ(note->color.a, 1);
        hw.seconds(0.8);
        EXPECT_FLOAT_EQ(note->color.a, 1) << "shown for its light duration";
        hw.seconds(1.5);
        EXPECT_FLOAT_EQ(note->color.a, twoWay ? 0 : 1);
    }
}
