// Tagged decorations that lead somewhere: "shop" and "mainmenu" exactly, anything else stays.
#include <gtest/gtest.h>

#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/WidgetSystem.h"
#include "support/HeadlessWorld.h"
#include "ui/MainMenuClicker.h"

using namespace platform;
using namespace tollivex;

// Clicks a tagged sign in a small scene and reads which scene is active a frame later. One builder
// makes the sign for all rows, taking its tag from a variable set before each load. The tag must
// match in letter case too: "shop" leads away, while "Shop" leaves "decorations" active.
TEST(MainMenuClicker, ATouchedTagLeadsToItsScreen) {
    struct Row {
        const char* tag;
        const char* scene;   // after the click
    };
    const Row rows[] = {{"shop", "shop"},
                        {"mainmenu", "mainpage"},
                        {"Shop", "decorations"},
                        {"MainMenu", "decorations"},
                        {"Untagged", "decorations"}};
    testsupport::HeadlessWorld hw;
    // The targets are registered as bare screens, so a row depends on the scene's name and not on
    // its content.
    for (const char* name : {"shop", "mainpage"})
        hw.world().registerScene(name, [](World& w) { w.createUnborn("Screen"); });
    std::string tag;   // the sign's tag in the next build of the scene
    hw.world().registerScene("decorations", [&](World& w) {
        GameObject& canvas = w.createUnborn("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>();
        GameObject& sign = w.createUnborn("Sign", &canvas.transform());
        sign.tag = tag;
        sign.addComponent<RectTransform>();
        sign.addComponent<Image>();
        sign.addComponent<MainMenuClicker>();
    });
    for (const Row& row : rows) {
        // The builder holds tag by reference and runs on load, so this must come before the load.
        tag = row.tag;
        hw.load("decorations");
        hw.frames(1);
        EXPECT_TRUE(WidgetSystem::of(hw.world()).clickObject(*hw.find("Canvas/Sign"))) << row.tag;
        hw.frames(1);
        EXPECT_EQ(hw.world().activeSceneName(), row.scene) << row.tag;
    }
}
