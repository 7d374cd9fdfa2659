/*
 * Shows one ball model at a time, picked by name through ballIndexOf, while update keeps turning
 * their parent.
 */
#include "economy/BallShowcase.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "economy/BallKinds.h"
#include "platform/core/World.h"

namespace tollivex {

void BallShowcase::declareFields(platform::Fields<BallShowcase>& f) {
    f.field("balls", &BallShowcase::balls).field("turnSpeed", &BallShowcase::turnSpeed);
}

BallShowcase* BallShowcase::of(platform::World& world) { return world.findObjectOfType<BallShowcase>(); }

void BallShowcase::show(std::string_view ballname) {
    const int index = ballIndexOf(ballname);
    if (index < 0) return;
    // "Golf Ball" has index 3, so balls[3] is switched on and the others off; empty handles are
    // skipped.
    for (std::size_t i = 0; i < balls.size(); ++i)
        if (platform::GameObject* model = balls[i].get()) model->setActive(static_cast<int>(i) == index);
}

void BallShowcase::update() {
    // Scaled by frame time: at 20 degrees per second, a 0.05 second frame turns 1 degree.
    transform().rotate(platform::Vec3{0, 1, 0}, turnSpeed * platform::Time::deltaTime(), platform::Space::World);
}

}   // namespace tollivex
