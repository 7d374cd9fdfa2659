// Key edges belong to the frame that follows the report, whatever the order of reports and frames.
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/core/World.h"

using platform::Input;

TEST(Input, EdgesLastTheFrameAfterTheReport) {
    platform::World world;
    Input::releaseAll();
    world.step(1 / 60.f);
    Input::setKey("space", true);
    EXPECT_TRUE(Input::getKey("space")) << "held at once";
    EXPECT_FALSE(Input::getKeyDown("space")) << "the edge waits for the next frame";
    world.step(1 / 60.f);
    EXPECT_TRUE(Input::getKeyDown("space"));
    Input::setKey("space", true);   // a repeated report is no new press
    world.step(1 / 60.f);
    EXPECT_FALSE(Input::getKeyDown("space"));
    EXPECT_TRUE(Input::getKey("space"));
    Input::setKey("space", false);
    Input::setKey("space", true);   // released and pressed again between two frames: both edges show
    world.step(1 / 60.f);
    EXPECT_TRUE(Input::getKeyDown("space"));
    EXPECT_TRUE(Input::getKeyUp("space"));
    Input::releaseAll();
    world.step(1 / 60.f);
    EXPECT_TRUE(Input::getKeyUp("space"));
    EXPECT_FALSE(Input::getKey("space"));
}
