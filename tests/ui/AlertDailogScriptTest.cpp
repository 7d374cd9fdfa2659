// The alert dialog made from the shipped "alertDialog" template: layout by type, answers, removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetSystem.h"
#include "support/HeadlessWorld.h"
#include "ui/AlertDailogScript.h"

using namespace platform;
using tollivex::AlertDailogScript;

namespace {

// Opens the alert dialog on a bare canvas in a headless world, then reads the clone's children by
// position, presses its buttons and checks what ran and what is left in the scene. SetUp builds
// that scene and finds the dialog component and the click source, which the helpers and tests then
// share. A pressed dialog is looked for again after at least one frame has run, so a test that
// checks removal must step the world between the press and the lookup.
constexpr const char* kDialogName = "alertDialog(Clone)";
// The values are child positions under the dialog's third child, so they must follow the order of
// the buttons in the template: kConfirm leads to child(2).child(2).
enum ButtonSlot { kYes = 0, kNo = 1, kConfirm = 2 };

/// A screen with the dialog component on its "Canvas", as the menus have it.
class AlertDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        hw.world().registerScene("dialogscreen", [](World& w) {
            GameObject& canvas = w.createUnborn("Canvas");
            canvas.addComponent<Canvas>();
            // The template is looked up while the scene is being built, so a missing one shows as
            // an empty dialogContainer and is caught by the assertion in SetUp.
            canvas.addComponent<AlertDailogScript>().dialogContainer = w.findTemplate("alertDialog");
            GameObject& player = w.createUnborn("ClickSound");   // as the main menu keeps it
            player.tag = "audioplayer";
            auto& source = player.addComponent<AudioSource>();
            // With playOnAwake off the source is quiet until something plays it, so isPlaying()
            // after a press tells about that press.
            source.playOnAwake = false;
            source.clip = AudioClip::silence("click", 0.2);
        });
        hw.load("dialogscreen");
        alert = hw.find("Canvas")->getComponent<AlertDailogScript>();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use alert
        // without checking it again.
        ASSERT_NE(alert, nullptr);
        ASSERT_TRUE(alert->dialogContainer) << "the shipped template \"alertDialog\" is missing";
        clickSound = hw.find("ClickSound")->getComponent<AudioSource>();
    }

    // Child 2 of the dialog holds the buttons; children 0 and 1 hold the title and the message
    // that textOf reads.
    static GameObject& button(GameObject& dialog, ButtonSlot slot) {
        return dialog.transform().child(2).child(slot).gameObject();
    }
    static std::string textOf(GameObject& dialog, int child) {
        return dialog.transform().child(child).gameObject().getComponentInChildren<Text>(true)->text;
    }
    // Presses through the widget system instead of calling the component's actions, so the
    // button's own wiring is tested too.
    bool click(GameObject& dialog, ButtonSlot slot) {
        return WidgetSystem::of(hw.world()).clickObject(button(dialog, slot));
    }

    // GoogleTest builds a new fixture for each test, so dialogs left on screen by one cannot reach
    // the next. The raw pointers below lead into this world's loaded scene and hold only while
    // that scene stays loaded.
    testsupport::HeadlessWorld hw;
    AlertDailogScript* alert = nullptr;
    AudioSource* clickSound = nullptr;
};

TEST_F(AlertDialogTest, TypeChoosesTheButtonsAndTextsAreFilledIn) {
    struct Row {
        const char* type;
        bool yes, no, confirm;
    };
    // Unknown types keep the template's own choice: Yes and No.
    const Row rows[] = {
        {"info", false, false, true},
        {"dialog", true, true, false},
        {"Info", true, true, false},
        {"", true, true, false},
    };
    // The rows "Info" and "" show that the type is compared exactly: "Info" does not get the lone
    // Confirm button of "info" but keeps Yes and No.
    for (const Row& r : rows) {
        GameObject* dialog = alert->openDialog(r.type, "Failed", "You Can't Buy This Ball.");
        ASSERT_NE(dialog, nullptr) << r.type;
        EXPECT_EQ(dialog->name, kDialogName);
        EXPECT_EQ(dialog->transform().parent(), &alert->transform()) << "made inside the component's canvas";
        EXPECT_EQ(textOf(*dialog, 0), "Failed");
        EXPECT_EQ(textOf(*dialog, 1), "You Can't Buy This Ball.");
        EXPECT_EQ(button(*dialog, kYes).activeInHierarchy(), r.yes) << r.type;
        EXPECT_EQ(button(*dialog, kNo).activeInHierarchy(), r.no) << r.type;
        EXPECT_EQ(button(*dialog, kConfirm).activeInHierarchy(), r.confirm) << r.type;
        // No button is pressed here, so the dialog is destroyed by hand, and the frame lets the
        // removal finish before the next row opens its own.
        hw.world().destroy(*dialog);
        hw.frames(1);
    }
}

// An Action left empty stands for one not given. Confirm answers as Yes: "info confirmed" gets
// both actions and expects yes = 1 and no = 0. The last row presses No with just a yes action, and
// expects both counts to stay 0 while the dialog still goes.
TEST_F(AlertDialogTest, EachButtonRunsItsActionOnceAndRemovesTheDialog) {
    struct Row {
        const char* what;
        const char* type;
        ButtonSlot pressed;
        bool giveYes, giveNo;
        int expectYes, expectNo;
    };
    const Row rows[] = {
        {"info without actions", "info", kConfirm, false, false, 0, 0},
        {"info confirmed", "info", kConfirm, true, true, 1, 0},
        {"dialog, Yes", "dialog", kYes, true, true, 1, 0},
        {"dialog, No", "dialog", kNo, true, true, 0, 1},
        {"dialog, No without a no action", "dialog", kNo, true, false, 0, 0},
    };
    for (const Row& r : rows) {
        int yes = 0, no = 0;
        AlertDailogScript::Action onYes, onNo;
        if (r.giveYes) onYes = [&yes] { ++yes; };
        if (r.giveNo) onNo = [&no] { ++no; };
        GameObject* dialog = alert->openDialog(r.type, "Are You Sure?", "Are You Sure You Want to Leave?", onYes, onNo);
        ASSERT_NE(dialog, nullptr);
        // The clip lasts 0.2 s and one frame passes between rows, so the previous row's click
        // could still be playing and hide a press that made no sound.
        clickSound->stop();
        EXPECT_TRUE(click(*dialog, r.pressed)) << r.what;
        EXPECT_TRUE(clickSound->isPlaying()) << r.what << ": every answer clicks";
        // The counts are read before the next frame, so the action has to run within the press
        // itself.
        EXPECT_EQ(yes, r.expectYes) << r.what;
        EXPECT_EQ(no, r.expectNo) << r.what;
        hw.frames(1);
        EXPECT_EQ(hw.find(kDialogName), nullptr) << r.what << ": the dialog is removed after a press";
    }
}

// Takes the longer way of a real touch: the button's rectangle on screen, the widget found at its
// centre, then a pointer tap there. The other tests hand the button straight to the widget system.
TEST_F(AlertDialogTest, AFingerOnTheYesButtonAnswersTheDialog) {
    int yes = 0, no = 0;
    GameObject* dialog = alert->openDialog(
        "dialog", "Resurrect?", "Use a fruit?", [&] { ++yes; }, [&] { ++no; });
    ASSERT_NE(dialog, nullptr);
    auto rect = widgetScreenRect(button(*dialog, kYes));
    ASSERT_TRUE(rect);
    auto& widgets = WidgetSystem::of(hw.world());
    EXPECT_EQ(widgets.widgetAt(hw.world(), rect->center()), &button(*dialog, kYes))
        << "nothing of the dialog covers its Yes button";
    widgets.pointers().tap(0, rect->center());
    // Unlike after click(), nothing is checked until these frames have given the tap time to be
    // answered and the dialog time to go.
    hw.frames(2);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_EQ(hw.find(kDialogName), nullptr);
}

// No frame runs between the three presses, so they reach a dialog whose removal may still be
// pending. If it answered again, the counts would end at yes = 2 and no = 1.
TEST_F(AlertDialogTest, ASecondPressBeforeTheDialogIsGoneDoesNothing) {
    int yes = 0, no = 0;
    GameObject* dialog = alert->openDialog(
        "dialog", "Sure?", "Leave?", [&] { ++yes; }, [&] { ++no; });
    click(*dialog, kYes);
    click(*dialog, kNo);
    click(*dialog, kYes);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
}

// The component keeps the latest actions, but each dialog on screen answers with its own: pressing the older
// tutorial's button must not accept the newer resurrection offer.
TEST_F(AlertDialogTest, StackedDialogsKeepTheirOwnActions) {
    std::vector<std::string> ran;
    GameObject* tutorial = alert->openDialog("info", "Tutorial", "Roll the ball", [&] { ran.push_back("tutorial"); });
    GameObject* offer = alert->openDialog(
        "dialog", "Resurrect?", "Use a fruit?", [&] { ran.push_back("resurrect"); }, [&] { ran.push_back("decline"); });
    ASSERT_NE(tutorial, offer);
    ASSERT_TRUE(alert->yesFunction);
    // Calling the field presses no button, so both dialogs stay open for the presses below.
    alert->yesFunction();
    EXPECT_EQ(ran, (std::vector<std::string>{"resurrect"})) << "the fields hold the latest call's actions";
    ran.clear();

    click(*tutorial, kConfirm);
    hw.frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"tutorial"}));
    GameObject* left = hw.find(kDialogName);
    ASSERT_EQ(left, offer) << "only the pressed dialog goes";
    click(*offer, kNo);
    // The list was not cleared after the first press, so it shows the order as well as the number
    // of the calls.
    EXPECT_EQ(ran, (std::vector<std::string>{"tutorial", "decline"}));
}

// The second dialog is made while the first is still handling its press. Finding the second one
// after a frame shows that the removal took the dialog that was pressed and not the newest.
TEST_F(AlertDialogTest, AnActionMayOpenTheNextDialog) {
    GameObject* second = nullptr;
    GameObject* first = alert->openDialog("dialog", "Buy?", "Buy the ball?",
                                          [&] { second = alert->openDialog("info", "Well Done", "Congratulations!"); });
    click(*first, kYes);
    hw.frames(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(hw.find(kDialogName), second);
    EXPECT_EQ(textOf(*second, 0), "Well Done");
}

TEST_F(AlertDialogTest, WithoutATemplateNothingOpensAndTheFaultIsLogged) {
    alert->dialogContainer = nullptr;
    // The counter is shared by the whole process and may already hold earlier errors, so the test
    // compares the difference.
    const int errors = Log::errorCount();
    EXPECT_EQ(alert->openDialog("info", "Failed", "text"), nullptr);
    EXPECT_EQ(Log::errorCount(), errors + 1);
    EXPECT_EQ(hw.find(kDialogName), nullptr);
}

}   // namespace
