// The fork's pads: the first touch chooses a path for good.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "play/ChapterLevelWorld.h"
#include "play/ChoosePathScript.h"

using namespace platform;
using namespace tollivex;
using leveltest::ChapterLevelWorld;
using leveltest::countNamed;

namespace {

// Builds the contact from the pad's side, with the ball as the other object, which is the reverse
// of ChapterLevelWorld::collide. It is passed to each ChoosePathScript on the pad.
void touch(ChapterLevelWorld& w, GameObject& pad) {
    Collision c;
    c.other_ = &w.ball();
    c.otherCollider_ = w.ball().getComponent<SphereCollider>();
    c.otherBody_ = w.ball().getComponent<Rigidbody>();
    c.thisCollider_ = pad.getComponent<Collider>();
    for (ChoosePathScript* s : pad.getComponents<ChoosePathScript>()) s->onCollisionEnter(c);
}

TEST(ChoosePathScriptTest, TheFirstTouchChoosesOnePathForGood) {
    // A new world per round is needed because a choice cannot be undone within one level.
    for (int chosen = 1; chosen <= 3; ++chosen) {
        ChapterLevelWorld w;
        GameObject& pad = w.object("Path " + std::to_string(chosen));
        EXPECT_EQ(w.world().find("Guard " + std::to_string(chosen)), nullptr) << "guards wait inactive";
        GameObject& camera = w.object("Main Camera");
        // Worked out before the touch, from where the camera stands at that moment. The offset is
        // added in world axes, without the camera's rotation.
        Vec3 expected = camera.transform().position() + Vec3{-0.03790186f, 0, 0.3515159f};
        touch(w, pad);
        EXPECT_LT(Vec3::distance(w.object("firework(Clone)").transform().position(), expected), 1e-4f);
        touch(w, pad);   // a second contact in the same step changes nothing
        w.frames(1);
        for (int i = 1; i <= 3; ++i) {
            std::string n = std::to_string(i);
            // With chosen at 2, Path 2 and Guard 2 must be found while paths and guards 1 and 3
            // must not.
            EXPECT_EQ(w.world().find("Path " + n) != nullptr, i == chosen) << "path " << n << " of " << chosen;
            EXPECT_EQ(w.world().find("Guard " + n) != nullptr, i == chosen) << "guard " << n << " of " << chosen;
        }
        EXPECT_EQ(pad.getComponent<ChoosePathScript>(), nullptr) << "the choice is made once";
        EXPECT_EQ(countNamed(w.world(), "firework(Clone)"), 1);
    }
}

}   // namespace
