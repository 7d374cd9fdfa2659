// The level camera: turn rate from the options, angle limits, placement behind a late player, pulling in.
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/store/SettingsStore.h"
#include "platform/widgets/Joystick.h"
#include "play/ThirdPersonOrbitCamBasic.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

// Runs the orbit camera in a headless world with a stick and a ball, and reads its angles and
// position after some seconds of play. The rig stores the camera speed before it creates the
// camera and hands over the ball last. Most tests then run one frame, in which the camera takes
// its heading from the ball, before they move the stick. From there the stick turns the angles,
// and the position follows the ball from 3 behind unless something solid is in between.
struct CameraRig {
    explicit CameraRig(int cameraSpeed) {
        // A negative speed leaves the key unset, which is how the -1 row reaches the default of
        // 80.
        if (cameraSpeed >= 0) Settings::setInt("cameraSpeed", cameraSpeed);
        stick = &hw.world().createObject("CameraStick").addComponent<Joystick>();
        GameObject& camObject = hw.world().createObject("cam");
        orbit = &camObject.addComponent<ThirdPersonOrbitCamBasic>();
        orbit->joystick = stick;
        ball = &hw.world().createObject("Player");
        ball->transform().setPosition({0, 0.5f, 0});
        orbit->player = ball;   // after the camera was created, as the level controller does
    }
    testsupport::HeadlessWorld hw;
    Joystick* stick = nullptr;
    ThirdPersonOrbitCamBasic* orbit = nullptr;
    GameObject* ball = nullptr;
};

TEST(ThirdPersonOrbitCamBasicTest, TurnRateIsTheCameraSpeedInDegreesPerSecond) {
    struct Row {
        int setting;   // -1: the key is absent
        float degreesPerSecond;
    };
    for (Row r : {Row{80, 80}, Row{120, 120}, Row{160, 160}, Row{-1, 80}}) {
        CameraRig rig(r.setting);
        rig.hw.frames(1);
        rig.stick->setAxes(1, 0);
        rig.hw.seconds(1);
        EXPECT_NEAR(rig.orbit->angleH, r.degreesPerSecond, 1.5f) << "cameraSpeed " << r.setting;
        rig.stick->setAxes(-0.5f, 0);
        rig.hw.seconds(1);
        // The second turn goes back at half rate: 80 - 40 = 40, again half of the full rate.
        EXPECT_NEAR(rig.orbit->angleH, r.degreesPerSecond / 2, 1.5f) << "half deflection, cameraSpeed " << r.setting;
    }
}

TEST(ThirdPersonOrbitCamBasicTest, VerticalAngleStaysWithinItsLimits) {
    CameraRig rig(160);
    rig.hw.frames(1);
    rig.stick->setAxes(0, 1);
    // Held on well after the limit is reached, so the angle must stop there. The range is not
    // symmetric: 30 one way, 60 the other.
    rig.hw.seconds(2);
    EXPECT_FLOAT_EQ(rig.orbit->angleV, 30);
    rig.stick->setAxes(0, -1);
    rig.hw.seconds(3);
    EXPECT_FLOAT_EQ(rig.orbit->angleV, -60);
}

TEST(ThirdPersonOrbitCamBasicTest, PlacesItselfBehindALatePlayerAndFollowsIt) {
    CameraRig rig(80);
    // Turned before the first frame, because that is when the camera reads the heading.
    rig.ball->transform().setRotation(Quat::euler(0, 90, 0));
    rig.hw.frames(1);
    EXPECT_NEAR(rig.orbit->angleH, 90, 1e-3) << "the heading is taken from the player";
    rig.hw.seconds(2);
    // Behind a player facing +x: pivot 1.7 up, 3 back along -x.
    Vec3 p = rig.orbit->transform().position();
    // The ball stands at (0, 0.5, 0), so the height is 0.5 + 1.7 = 2.2.
    EXPECT_NEAR(p.x, -3, 0.05f);
    EXPECT_NEAR(p.y, 2.2f, 0.05f);
    EXPECT_NEAR(p.z, 0, 0.05f);
    rig.ball->transform().setPosition({10, 0.5f, 0});
    rig.hw.seconds(2);
    EXPECT_NEAR(rig.orbit->transform().position().x, 7, 0.05f);
}

TEST(ThirdPersonOrbitCamBasicTest, PullsInFrontOfAWallBetweenItAndTheBall) {
    CameraRig rig(80);
    GameObject& wall = rig.hw.world().createObject("Wall");
    // The wall is 0.2 thick, so its face toward the ball is at z = -1.9, while the free camera
    // would stand at -3, behind it.
    wall.transform().setPosition({0, 2, -2});
    wall.addComponent<BoxCollider>().size = {10, 10, 0.2f};
    rig.hw.seconds(2);
    float z = rig.orbit->transform().position().z;
    EXPECT_GT(z, -1.9f) << "the camera stayed behind the wall";
    EXPECT_LT(z, 0) << "the camera went past the ball";

    // A trigger zone does not block the view.
    wall.getComponent<BoxCollider>()->isTrigger = true;
    rig.hw.seconds(2);
    EXPECT_NEAR(rig.orbit->transform().position().z, -3, 0.05f);
}

}   // namespace
