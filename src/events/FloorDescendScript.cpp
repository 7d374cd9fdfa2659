#include "events/FloorDescendScript.h"

#include "objects/Riders.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"

using namespace platform;

namespace tollivex {

void FloorDescendScript::declareFields(Fields<FloorDescendScript>& f) {
    using F = FloorDescendScript;
    f.field("fallspeed", &F::fallspeed).field("freefall", &F::freefall);
    f.field("currentLoc", &F::currentLoc).field("pressed", &F::pressed);
}

void FloorDescendScript::start() { currentLoc = transform().position(); }

void FloorDescendScript::fixedUpdate() {
    if (freefall || pressed) return;
    const Vec3 p = transform().position();
    // It may end up to one step's rise above where it started.
    if (p.y < currentLoc.y) transform().setPosition({p.x, p.y + fallspeed * Time::fixedDeltaTime(), p.z});
}

void FloorDescendScript::onCollisionEnter(const Collision& collision) {
    riders::carry(gameObject(), collision.gameObject());
}

void FloorDescendScript::onCollisionStay(const Collision& collision) {
    if (collision.gameObject().name != "Player") return;
    pressed = true;
    const Vec3 p = transform().position();
    transform().setPosition({p.x, p.y - fallspeed * Time::fixedDeltaTime(), p.z});
}

void FloorDescendScript::onCollisionExit(const Collision& collision) {
    // Any object leaving counts: a coin rolling off lets the floor float back even under the ball, until the
    // ball's next contact presses it again.
    riders::dropOff(gameObject(), collision.gameObject());
    pressed = false;
}

}   // namespace tollivex
