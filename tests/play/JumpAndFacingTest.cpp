// The hopping object and the object that turns its back to the camera.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "play/CameraController.h"
#include "play/Joybutton.h"
#include "play/JumpComponent.h"
#include "support/HeadlessWorld.h"

using namespace platform;
using namespace tollivex;

namespace {

// Builds the smallest scene in which a hop can be seen. The ground box is 1 high and centred at y
// -0.5, so its top face lies at y 0, and the 20 frames let the sphere settle on it before a test
// changes anything. The pointers belong to objects inside hw and must not outlive it.
struct Hopper {
    Hopper() {
        GameObject& ground = hw.world().createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().size = {20, 1, 20};
        GameObject& o = hw.world().createObject("Hopper");
        o.transform().setPosition({0, 0.5f, 0});
        body = &o.addComponent<Rigidbody>();
        o.addComponent<SphereCollider>();
        jump = &o.addComponent<JumpComponent>();
        button = &hw.world().createObject("Button").addComponent<Joybutton>();
        hw.frames(20);
    }
    testsupport::HeadlessWorld hw;
    Rigidbody* body = nullptr;
    JumpComponent* jump = nullptr;
    Joybutton* button = nullptr;
};

TEST(JumpComponentTest, HopsFromTheGroundWhenToldOrByItself) {
    struct Row {
        const char* what;
        bool withButton, pressed, animate, hops;
    };
    const Row rows[] = {
        {"no button, not animated", false, false, false, false},
        {"button not held", true, false, false, false},
        {"button held", true, true, false, true},
        {"animated", false, false, true, true},
    };
    for (const Row& r : rows) {
        Hopper h;
        // The button object exists in every row, but rows without this link leave joybutton unset,
        // so Pressed can be written below in either case.
        if (r.withButton) h.jump->joybutton = h.button;
        h.button->Pressed = r.pressed;
        h.jump->JumpAnimate = r.animate;
        h.hw.frames(3);
        // A resting body has almost no upward speed, so 4 separates a hop from settling even after
        // gravity has acted for some of the three frames.
        EXPECT_EQ(h.body->velocity().y > 4, r.hops) << r.what;
    }
}

TEST(CameraControllerTest, FacesAwayFromTheCamerasFirstChild) {
    testsupport::HeadlessWorld hw;
    GameObject& camera = hw.world().createObject("Camera Rig");
    GameObject& lens = hw.world().createObject("Lens", &camera.transform());
    lens.transform().setPosition({0, 10, -5});
    GameObject& sign = hw.world().createObject("Sign");
    sign.transform().setPosition({5, 0, -5});
    sign.addComponent<CameraController>().targetCamera = &camera;
    hw.frames(3);
    // From lens to sign is (5, -10, 0); without the height that is (5, 0, 0), which normalises to
    // the expected (1, 0, 0).
    Vec3 f = sign.transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-4);
    EXPECT_NEAR(f.y, 0, 1e-4) << "the turn stays in the horizontal plane";
    EXPECT_NEAR(f.z, 0, 1e-4);
}

TEST(CameraControllerTest, WithoutACameraItReportsAndStops) {
    testsupport::HeadlessWorld hw;
    std::vector<std::string> errors;
    // The sink captures errors by reference, so it has to be replaced before that vector goes out
    // of scope.
    Log::setSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    GameObject& sign = hw.world().createObject("Sign");
    auto& facing = sign.addComponent<CameraController>();
    hw.frames(3);
    Log::setSink({});
    // This must be an ASSERT because errors[0] is read next. One message over three frames shows
    // that the report is not repeated.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Please Bind A Camera for using this script correctly"), std::string::npos);
    EXPECT_FALSE(facing.enabled());
}

}   // namespace
