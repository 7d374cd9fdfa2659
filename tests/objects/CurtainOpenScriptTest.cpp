// The curtain of the shipped first scene, frame by frame, up to the main menu.
#include <gtest/gtest.h>

#include <vector>

#include "objects/CurtainOpenScript.h"
#include "platform/core/Log.h"
#include "platform/widgets/Image.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using tollivex::CurtainOpenScript;

namespace {

// Plays the curtain's timeline in a headless world and checks it from a record of alpha changes.
// The first test loads the startup scene, notes a Change on each frame whose alpha differs from
// the last, and then splits the list into a falling run and a rising one. Step counts, pauses and
// the closing value are all read from that split. The second test runs the script with no image
// and judges it by scene changes and logged errors alone.
struct Change {
    double time;   // game time since the scene loaded, at the frame that changed the alpha
    float alpha;   // the new alpha
};

class CurtainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The real main menu may not be there yet; a stand-in shows that the load happens.
        if (!hw.world().sceneExists("mainpage")) {
            hw.world().registerScene("mainpage", [](World& w) { w.createUnborn("MainMenuStandIn"); });
        }
    }

    testsupport::HeadlessWorld hw;
};

TEST_F(CurtainTest, ClearsInThirtyFourStepsHoldsTwoSecondsClosesAndOpensTheMainMenu) {
    hw.load("startup");
    GameObject* curtainObject = hw.find("CurtainCanvas/Curtain");
    ASSERT_NE(curtainObject, nullptr);
    Image* curtain = curtainObject->getComponent<Image>();
    ASSERT_NE(curtain, nullptr);
    ASSERT_EQ(curtain->color.a, 1.0f) << "the curtain starts closed";
    const Color tint = curtain->color;
    const double begin = Time::time();

    std::vector<Change> changes;
    {
        // The image goes away with its scene when the menu loads. The handle then turns false and
        // ends the loop, where the raw pointer would dangle.
        Handle<Image> watched(curtain);
        float last = 1;
        // 600 frames are 10 s, about twice the whole timeline, so a curtain that never finishes
        // fails instead of hanging.
        for (int i = 0; i < 600 && hw.world().activeSceneName() != "mainpage"; ++i) {
            hw.frames(1);
            if (!watched) break;
            const Color c = watched->color;
            // The frame's red, green and blue are paired with the starting alpha, so this
            // comparison ignores the fade itself.
            ASSERT_EQ(Color(c.r, c.g, c.b, tint.a), tint) << "only the alpha moves";
            if (c.a != last) changes.push_back({Time::time() - begin, last = c.a});
        }
    }
    EXPECT_EQ(hw.world().activeSceneName(), "mainpage");

    // Ends as the length of the falling run, which is also the index of the first rising change.
    std::size_t down = 0;
    while (down < changes.size() && (down == 0 || changes[down].alpha < changes[down - 1].alpha)) ++down;
    ASSERT_GE(down, 2u);
    EXPECT_EQ(down, 34u) << "1 - 33 x 0.03 is still above 0, 1 - 34 x 0.03 is below";
    EXPECT_LT(changes[down - 1].alpha, 0.0f);
    EXPECT_GT(changes[down - 2].alpha, 0.0f);
    EXPECT_NEAR(changes[0].time, 0.5, 1.5 / 60) << "closed for the first half second";
    EXPECT_NEAR(changes[down - 1].time - changes[0].time, 33 * 2 / 60.0, 1.5 / 60)
        << "a step every 0.02 s: every second frame";

    ASSERT_LT(down, changes.size());
    const double hold = changes[down].time - changes[down - 1].time;
    EXPECT_NEAR(hold, 2.0 + 2 / 60.0, 1.5 / 60) << "the last step's wait, then 2 s clear";

    const std::size_t up = changes.size() - down;
    // Rising from -0.02 by 0.03 reaches 1.0 after 34 steps, but rounding may leave the sum just
    // below 1 and cost a 35th.
    EXPECT_GE(up, 34u);
    EXPECT_LE(up, 35u);
    EXPECT_GE(changes.back().alpha, 1.0f) << "closed again before the menu loads";
    for (std::size_t i = down + 1; i < changes.size(); ++i) EXPECT_GT(changes[i].alpha, changes[i - 1].alpha);
}

TEST_F(CurtainTest, WithoutItsImageTheCurtainStillLeadsToTheMainMenu) {
    hw.world().registerScene("bare curtain",
                             [](World& w) { w.createUnborn("Curtain").addComponent<CurtainOpenScript>(); });
    // The count is shared by the whole process, so only its growth is compared.
    const int errors = Log::errorCount();
    hw.load("bare curtain");
    // Half a second closed and 2 s clear make 2.5 s, so the load must fall between 2.4 s and 2.7
    // s.
    hw.seconds(2.4);
    EXPECT_EQ(hw.world().activeSceneName(), "bare curtain") << "the timeline's waits still run";
    hw.seconds(0.3);
    EXPECT_EQ(hw.world().activeSceneName(), "mainpage");
    EXPECT_EQ(Log::errorCount(), errors + 1) << "the missing image is reported once";
}

}   // namespace
