// Automation scripts: the words of a line, the checks before a run, object paths, and runs on small scenes.
#include <gtest/gtest.h>

#include <sstream>

#include "app/AutomationScript.h"
#include "app/ObjectPath.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Input.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Joystick.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using tollivex::AutomationScript;
using tollivex::ScriptOutcome;
using tollivex::ScriptServices;

namespace {

/// A menu screen's script: references to its widgets, as the game's screens hold them.
class ScriptProbe : public Component {
public:
    // Reflected below under these names, so that paths such as "@ScriptProbe.buttons[1]" and the
    // command expect-field can reach them.
    Handle<GameObject> title;
    std::vector<Handle<Button>> buttons;
    int clicks = 0;
    static void declareFields(Fields<ScriptProbe>& f) {
        f.field("title", &ScriptProbe::title)
            .field("buttons", &ScriptProbe::buttons)
            .field("clicks", &ScriptProbe::clicks);
    }
    // Relies on `buttons` being filled before the component wakes, which is why the menu scene
    // builds its objects with createUnborn. Both buttons share one counter.
    void awake() override {
        for (auto& b : buttons)
            b->onClick.addListener(*this, [this] {
                ++clicks;
                // The second click loads the scene whichever buttons were pressed. Testing for
                // exactly 2 keeps a third click from asking again.
                if (clicks == 2) world().loadScene("second");
            });
    }
};

// Makes an unborn child with a RectTransform and leaves the widget component to the caller, so the
// whole scene is assembled before anything in it wakes.
GameObject& widget(World& w, const std::string& name, Transform& parent) {
    GameObject& g = w.createUnborn(name, &parent);
    g.addComponent<RectTransform>();
    return g;
}

// Starts each test in a freshly loaded "menu" scene with empty settings. Tests drive it through
// run() and then look at the outcome, the text in `out`, or the world itself.
class AutomationScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Path lookup finds component types by their registered name; without this line the
        // "@ScriptProbe" paths would fail just as "@Nobody.x" does.
        ComponentRegistry::instance().add<ScriptProbe>("ScriptProbe");
        // Stored settings are shared between tests, and one of them expects a key it never wrote
        // to read 0.
        Settings::deleteAll();
        World& w = hw.world();
        // The order of the canvas's children matters to the path tests: Title is #0, Row #1,
        // Hidden #2 and Stick #3. Adding or moving a child changes those indices and the "has 4
        // child(ren)" message.
        w.registerScene("menu", [](World& world) {
            GameObject& canvas = world.createUnborn("Canvas");
            canvas.tag = "Canvas";
            canvas.addComponent<Canvas>();
            canvas.addComponent<RectTransform>();
            GameObject& title = widget(world, "Title", canvas.transform());
            title.addComponent<Text>().text = "Welcome to Tollivex World!";
            GameObject& row = widget(world, "Row", canvas.transform());
            // Keeps the buttons until the probe exists, since the probe is created last and takes
            // them in the order Yes, No.
            Handle<Button> buttons[2];
            for (int i = 0; i < 2; ++i) {
                GameObject& b = widget(world, i == 0 ? "Yes" : "No", row.transform());
                buttons[i] = &b.addComponent<Button>();
                widget(world, "Label", b.transform()).addComponent<Text>().text = i == 0 ? "Yes" : "No";
            }
            GameObject& hidden = widget(world, "Hidden", canvas.transform());
            // Present but inactive, so tests can tell "not active" from "not there".
            hidden.setActive(false);
            widget(world, "Stick", canvas.transform()).addComponent<Joystick>();
            auto& probe = world.createUnborn("Menu").addComponent<ScriptProbe>();
            probe.title = &title;
            probe.buttons = {buttons[0], buttons[1]};
        });
        w.registerScene("second", [](World& world) { world.createUnborn("Second"); });
        hw.load("menu");
    }

    // Parses and runs a script under the name "t.script", which is the prefix of the line
    // references in the output. With the default services no advert commands can work.
    ScriptOutcome run(const std::string& source, ScriptServices services = {}) {
        std::string error;
        auto script = AutomationScript::parse(source, "t.script", error);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one. The next line does the early return instead.
        EXPECT_TRUE(script) << error;
        if (!script) return {};
        // Drops the output of an earlier run, so `out` holds only the latest one when a test runs
        // two scripts.
        out.str("");
        return script->run(hw.game(), services, out);
    }

    testsupport::HeadlessWorld hw;
    std::ostringstream out;
};

}   // namespace

TEST(ScriptWords, QuotesEscapesAndErrors) {
    struct Row {
        const char* line;
        // A row with no words and no error is a comment line: it must succeed with an empty list,
        // which is different from being refused.
        std::vector<std::string> words;   // empty with `error` for refused lines
        const char* error;
    };
    // In the raw literals a backslash reaches the tokenizer as written, so "a\nb" there is
    // backslash and n, and the expected word holds a real newline. The rows accept the escapes for
    // newline, quote and backslash, and refuse \t.
    const Row rows[] = {
        {"click Canvas/Play", {"click", "Canvas/Play"}, nullptr},
        {"  wait\t0.5  ", {"wait", "0.5"}, nullptr},
        {R"(expect-text Title "Level 1-1 Success")", {"expect-text", "Title", "Level 1-1 Success"}, nullptr},
        {R"(expect-text T "a\nb \"q\" \\")", {"expect-text", "T", "a\nb \"q\" \\"}, nullptr},
        {R"(expect-text T "")", {"expect-text", "T", ""}, nullptr},
        {R"(expect-text T "open)", {}, "unterminated string"},
        {R"(expect-text T "a\tb")", {}, "unknown escape \\t"},
        {R"(expect-text T "a"b)", {}, "a quoted word must be followed by a space"},
        // A word starting with '#' ends the line, whatever follows; a '#' inside a word is the word's.
        {R"(# the "Yes", then the "No)", {}, nullptr},
        {R"(wait 1 # one "second)", {"wait", "1"}, nullptr},
        {"click alertDialog(Clone)/#2/#0 #yes", {"click", "alertDialog(Clone)/#2/#0"}, nullptr},
    };
    for (const Row& r : rows) {
        std::string error;
        auto words = tollivex::tokenizeScriptLine(r.line, error);
        if (r.error) {
            EXPECT_FALSE(words) << r.line;
            EXPECT_EQ(error, r.error) << r.line;
        } else {
            // ASSERT stops here on a refused line, as the next check dereferences the result.
            ASSERT_TRUE(words) << r.line << ": " << error;
            EXPECT_EQ(*words, r.words) << r.line;
        }
    }
}

TEST(ScriptParse, BrokenLinesAreRefusedWithTheirLineNumber) {
    struct Row {
        const char* source;
        // Only the start is compared, so a message may go on after it. The leading "s" is the
        // script name passed to parse, followed by the line number counted from 1.
        const char* error;   // start of the message
    };
    const Row rows[] = {
        {"wait 1\nfly Title\n", "s:2: unknown command \"fly\""},
        {"wait\n", "s:1: wait takes 1 argument(s), not 0"},
        {"until-scene a 1 2\n", "s:1: until-scene takes 1 to 2 argument(s), not 3"},
        {"wait soon\n", "s:1: SECONDS must be a number"},
        {"until-scene mainpage -1\n", "s:1: TIMEOUT must be a positive number"},
        {"key q down\n", "s:1: unknown key \"q\""},
        {"key space pressed\n", "s:1: key state must be down or up"},
        {"expect-setting int LevelCoin many\n", "s:1: \"many\" is not a whole number"},
        {"set-setting bool LevelCoin 1\n", "s:1: setting type must be int, float or string"},
        // Keys are the game's own, stored under their own type: a misspelt key would read 0 and pass.
        {"set-setting int Coins 120\n", "s:1: \"Coins\" is not a settings key of the game"},
        {"expect-setting int gamemode 0\n", "s:1: \"gamemode\" is not a settings key of the game"},
        {"expect-setting string GameMode 1\n", "s:1: \"GameMode\" holds an int, not a string"},
        {"set-setting int leveltime 3\n", "s:1: \"leveltime\" holds a float, not an int"},
        {"ads watch\n", "s:1: ads takes fill, finish or close"},
        {"today 2026-02-30\n", "s:1: \"2026-02-30\" is not a date"},
        {"# fine\n\nexpect-text T \"x\ny\"\n", "s:3: unterminated string"},
        // Waits and timeouts are bounded as --seconds is, numbers are plain decimals.
        {"wait 1e300\n", "s:1: SECONDS must be a number of seconds from 0 to 3600"},
        {"wait 3601\n", "s:1: SECONDS must be a number of seconds from 0 to 3600"},
        {"wait nan\n", "s:1: SECONDS must be a number"},
        {"wait inf\n", "s:1: SECONDS must be a number"},
        {"wait 0x10\n", "s:1: SECONDS must be a number"},
        {"until-scene mainpage 1e300\n", "s:1: TIMEOUT must be a positive number of seconds up to 3600"},
        {"until-active Title 7200\n", "s:1: TIMEOUT must be a positive number of seconds up to 3600"},
        {"stick Stick +1 0\n", "s:1: X and Y must be numbers"},
        {"expect-enabled Title Text yes\n", "s:1: enabled must be on or off"},
        {"expect-playing Title Text yes\n", "s:1: expect-playing takes AudioSource or ParticleSystem"},
        {"expect-playing Title AudioSource maybe\n", "s:1: playing must be yes or no"},
        {"expect-velocity Ball 0 up 0\n", "s:1: X, Y and Z must be numbers"},
        {"expect-velocity Ball 0 0 0 -1\n", "s:1: TOLERANCE must be a positive number"},
        {"expect-scale Ball 1 1\n", "s:1: expect-scale takes 4 argument(s), not 3"},
    };
    for (const Row& r : rows) {
        std::string error;
        EXPECT_FALSE(AutomationScript::parse(r.source, "s", error)) << r.source;
        // rfind with position 0 can match only at the very start, so a result of 0 means the
        // message begins with the expected text.
        EXPECT_EQ(error.rfind(r.error, 0), 0u) << r.source << " gave: " << error;
    }
    std::string error;
    auto ok = AutomationScript::parse("# a comment\n\n  wait 0.1\n# a \"quote\", then a comma\nwait 3600 # most\nquit",
                                      "s", error);
    ASSERT_TRUE(ok) << error;
    // The size must hold before the entries are indexed below.
    ASSERT_EQ(ok->lines().size(), 3u);
    EXPECT_EQ(ok->lines()[0].number, 3);
    EXPECT_EQ(ok->lines()[1].words, (std::vector<std::string>{"wait", "3600"}));
    EXPECT_EQ(ok->lines()[2].number, 6);
}

TEST_F(AutomationScriptTest, PathsByNameTagFieldAndChildSteps) {
    struct Row {
        const char* path;
        const char* found;     // the object's path, or nullptr when nothing matches
        const char* problem;   // part of the message for no match
    };
    // Each kind of first step appears: a name, "tag:", and "@Type.field" with an optional index.
    // "tag:Canvas/#1/#0" goes from the canvas to its child 1, Row, and then to child 0, Yes.
    // "Canvas/#2" shows that inactive children are counted by index, yet cannot be the result.
    const Row rows[] = {
        {"Title", "Canvas/Title", nullptr},
        {"Canvas/Row/No/Label", "Canvas/Row/No/Label", nullptr},
        {"tag:Canvas/#1/#0", "Canvas/Row/Yes", nullptr},
        {"@ScriptProbe.title", "Canvas/Title", nullptr},
        {"@ScriptProbe.buttons[1]/Label", "Canvas/Row/No/Label", nullptr},
        {"Hidden", nullptr, "no active object \"Hidden\""},
        {"Canvas/#2", nullptr, "\"Canvas/Hidden\" is inactive"},
        {"Canvas/#9", nullptr, "has 4 child(ren)"},
        {"Canvas/Nope", nullptr, "has no active child \"Nope\""},
        {"tag:Player", nullptr, "no active object tagged \"Player\""},
        {"@ScriptProbe.buttons[2]", nullptr, "has 2 element(s)"},
        {"@ScriptProbe.clicks", nullptr, "holds no reference"},
        {"@Nobody.x", nullptr, "no component type \"Nobody\""},
        {"@ScriptProbe.nope", nullptr, "has no field \"nope\""},
    };
    for (const Row& r : rows) {
        auto res = tollivex::resolveObjectPath(hw.world(), r.path);
        if (r.found) {
            ASSERT_NE(res.object, nullptr) << r.path << ": " << res.problem;
            // Compares the full path, so the bare name "Title" must lead to "Canvas/Title" and not
            // to some other object of that name.
            EXPECT_EQ(res.object->path(), r.found) << r.path;
        } else {
            EXPECT_EQ(res.object, nullptr) << r.path;
            EXPECT_NE(res.problem.find(r.problem), std::string::npos) << r.path << " gave: " << res.problem;
        }
    }
}

TEST_F(AutomationScriptTest, FirstActiveMatchThatLeadsSomewhereWins) {
    // Two objects named "Canvas": the second holds the child the path asks for.
    World& w = hw.world();
    // The menu scene already has a "Canvas" without a child "Extra", so a resolver that settled on
    // the first match would report a missing child.
    GameObject& other = w.createObject("Canvas");
    w.createObject("Extra", &other.transform());
    auto res = tollivex::resolveObjectPath(w, "Canvas/Extra");
    ASSERT_NE(res.object, nullptr) << res.problem;
    // Compares addresses because the two parents share the name "Canvas" and a path string could
    // not tell them apart.
    EXPECT_EQ(res.object->transform().parent(), &other.transform());
}

TEST_F(AutomationScriptTest, PassesFailuresAndTheFinalLine) {
    ScriptOutcome r =
        run("expect-scene menu\n"
            "expect-text Title \"Welcome to Tollivex World!\"\n"
            "expect-text Title \"Goodbye\"\n"
            "expect-active @ScriptProbe.buttons[0]\n"
            "expect-absent Hidden\n"
            "expect-absent Title\n"
            "click Canvas/Row/Yes\n"
            "expect-field Menu ScriptProbe clicks 1\n");
    // Five of the seven expectations hold; "Goodbye" and the absence of Title do not. The click is
    // counted in neither total, and a failed expectation does not stop the run, so the last line
    // still executes and `completed` is true.
    EXPECT_EQ(r.passed, 5);
    EXPECT_EQ(r.failed, 2);
    EXPECT_TRUE(r.completed);
    std::string o = out.str();
    EXPECT_NE(o.find("t.script:3: expect-text Title \"Goodbye\"\n    expected: text \"Goodbye\"\n"
                     "    found:    text \"Welcome to Tollivex World!\""),
              std::string::npos)
        << o;
    EXPECT_NE(o.find("t.script:6:"), std::string::npos) << o;
    EXPECT_NE(o.find("2 failed"), std::string::npos);
    // "5 passed, 2 failed" and its newline make 19 characters, so this pins the summary to the
    // very end of the output. Changing the counts to two digits would change that length.
    EXPECT_EQ(o.substr(o.size() - 19), "5 passed, 2 failed\n");
}

TEST_F(AutomationScriptTest, UntilWaitsForTheSceneAndATimeoutEndsTheRun) {
    ScriptOutcome r =
        run("click Canvas/Row/No\n"
            "click @ScriptProbe.buttons[0]\n"   // the second click loads "second" at the end of a frame
            "until-scene second 1\n"
            "expect-active Second\n"
            "until-active Title 0.5\n"
            "expect-scene never-reached\n");
    // until-scene and expect-active Second pass; the clicks add nothing. Title belongs to the menu
    // scene, so until-active runs out after 0.5 seconds and is the one failure. Unlike a failed
    // expectation, a timeout leaves the rest of the script unrun.
    EXPECT_EQ(r.passed, 2);
    EXPECT_EQ(r.failed, 1);
    EXPECT_FALSE(r.completed);
    EXPECT_NE(out.str().find("t.script:5: until-active Title 0.5"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("never-reached"), std::string::npos) << "the run ends at the timeout";
}

TEST_F(AutomationScriptTest, SettingsStickKeysAndDate) {
    ScriptOutcome r =
        run("set-setting int LevelCoin 120\n"
            "set-setting float leveltime 0.25\n"
            "set-setting string LevelName \"level 1-1\"\n"
            "expect-setting int LevelCoin 120\n"
            "expect-setting float leveltime 0.25\n"
            "expect-setting string LevelName \"level 1-1\"\n"
            "expect-setting int LevelDiamond 0\n"
            "expect-setting string LevelName \"level 1-2\"\n"
            "stick Stick 2 -0.5\n"
            "key space down\n"
            "today 2027-02-01\n");
    // The passes are the three values read back and LevelDiamond, which was never set and reads 0.
    // The failure is the deliberate "level 1-2". Setting values, moving the stick, pressing the
    // key and choosing the date add to neither count.
    EXPECT_EQ(r.passed, 4);
    EXPECT_EQ(r.failed, 1);
    auto* stick = hw.find("Canvas/Stick")->getComponent<Joystick>();
    EXPECT_FLOAT_EQ(stick->horizontal(), 1.0f) << "axes are clamped";
    EXPECT_FLOAT_EQ(stick->vertical(), -0.5f);
    // The key is still down after the script ends, since nothing in it released the key.
    EXPECT_TRUE(Input::getKey("space"));
    // 31 days of January plus 1 gives 32.
    EXPECT_EQ(Clock::dayOfYear(), 32);
    // Input is static state, so a key left down would still be held in later tests.
    Input::releaseAll();
}

TEST_F(AutomationScriptTest, ServicesMissingOrPresent) {
    ScriptOutcome missing = run("ads fill on\nexpect-scene menu\n");
    EXPECT_FALSE(missing.completed) << "an advert command without the service cannot go on";
    EXPECT_NE(out.str().find("no scripted adverts"), std::string::npos);

    bool filled = false;
    std::string network;
    // The callbacks capture the locals above by reference, which works because run() finishes
    // before they go out of scope.
    ScriptServices s;
    s.adsFill = [&](bool on) { filled = on; };
    // A service that answers false makes its command fail but lets the script go on, in contrast
    // to a service that is not there at all, which ended the run above.
    s.adsFinish = [] { return false; };
    s.adsClose = [] { return true; };
    s.setNetwork = [&](std::string_view n) { network = n; };
    ScriptOutcome r = run("ads fill on\nads close\nads finish\nnet carrier\n", s);
    EXPECT_TRUE(filled);
    EXPECT_EQ(network, "carrier");
    EXPECT_EQ(r.failed, 1) << "finishing when nothing shows is a failure";
    EXPECT_TRUE(r.completed);
}

TEST_F(AutomationScriptTest, DumpAndLoad) {
    // The scene must have changed by the time the line after "load second" runs, as expect-scene
    // does not wait. That line is the single pass; dump and load are not counted as passes.
    ScriptOutcome r = run("dump Canvas/Row/Yes\nload second\nexpect-scene second\nload nowhere\n");
    EXPECT_FALSE(r.completed) << "an unknown scene ends the run";
    EXPECT_EQ(r.passed, 1);
    std::string o = out.str();
    EXPECT_NE(o.find("\"name\": \"Yes\""), std::string::npos) << o;
    EXPECT_NE(o.find("\"type\": \"Button\""), std::string::npos) << o;
    EXPECT_NE(o.find("\"interactable\": true"), std::string::npos) << o;
}

// What a script can observe beyond texts and fields: a component's switch, whether a sound or an effect plays,
// a body's velocity and an object's local scale. Each line here fails for one wrong reading.
TEST_F(AutomationScriptTest, EnabledPlayingVelocityAndScale) {
    // Two objects cover both readings: Ball has everything the script asks about, while Quiet has
    // only a disabled AudioSource and no ParticleSystem.
    hw.world().registerScene("things", [](World& world) {
        GameObject& ball = world.createUnborn("Ball");
        // Three different values, so swapped axes show up: the wrong line "2 0.5 1" has the right
        // numbers in the wrong order.
        ball.transform().setLocalScale({2, 1, 0.5f});
        auto& body = ball.addComponent<Rigidbody>();
        // With gravity on, the body would pick up downward speed each physics step and no longer
        // match (3, 0, -1).
        body.useGravity = false;
        auto& jingle = ball.addComponent<AudioSource>();
        // 8000 samples a second for 30 seconds of silence, long enough that the clip is still
        // playing when the script asks.
        jingle.clip = AudioClip::create("jingle", 8000, 1, std::vector<float>(8000 * 30, 0.0f));
        jingle.playOnAwake = true;
        ball.addComponent<ParticleSystem>();
        world.createUnborn("Quiet").addComponent<AudioSource>().setEnabled(false);
    });
    hw.load("things");
    hw.find("Ball")->getComponent<Rigidbody>()->setVelocity({3, 0, -1});
    hw.find("Ball")->getComponent<ParticleSystem>()->stop();
    ScriptOutcome r =
        run("expect-enabled Ball AudioSource on\n"
            "expect-enabled Quiet AudioSource off\n"
            "expect-playing Ball AudioSource yes\n"
            "expect-playing Ball ParticleSystem no\n"
            "expect-velocity Ball 3 0 -1\n"
            "expect-scale Ball 2 1 0.5\n"
            // each of these is wrong
            "expect-enabled Quiet AudioSource on\n"
            "expect-playing Quiet AudioSource yes\n"
            "expect-velocity Ball 3 0 1\n"
            "expect-velocity Ball 3.1 0 -1 0.05\n"
            "expect-scale Ball 2 0.5 1\n"
            "expect-enabled Ball Rigidbody off\n"
            "expect-playing Quiet ParticleSystem no\n");
    // The first six lines hold and the seven after them fail. With a tolerance of 0.05, 3.1
    // against 3 is off by 0.1 and fails; without one the message shows 0.01 in use. Asking whether
    // a ParticleSystem that Quiet lacks is not playing also fails, rather than passing as "no".
    EXPECT_EQ(r.passed, 6) << out.str();
    EXPECT_EQ(r.failed, 7);
    const std::string o = out.str();
    EXPECT_NE(o.find("expected: velocity (3, 0, 1) within 0.01\n    found:    velocity (3, 0, -1)"), std::string::npos)
        << o;
    EXPECT_NE(o.find("found:    local scale (2, 1, 0.5)"), std::string::npos) << o;
    EXPECT_NE(o.find("\"Quiet\" has no ParticleSystem"), std::string::npos) << o;
}
