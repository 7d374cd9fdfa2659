#include "events/SettleOnLanding.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace tollivex {

namespace {
constexpr const char* kFootName = "Foot";   // the solid it stands on while it is a body
}

void SettleOnLanding::declareFields(Fields<SettleOnLanding>& f) {
    f.field("stillBelow", &SettleOnLanding::stillBelow).field("restSeconds", &SettleOnLanding::restSeconds);
    f.field("stillFor", &SettleOnLanding::stillFor);
}

void SettleOnLanding::fixedUpdate() {
    auto* body = getComponent<Rigidbody>();
    if (!body) return;
    stillFor = body->velocity().magnitude() < stillBelow ? stillFor + Time::fixedDeltaTime() : 0;
    if (stillFor >= restSeconds) settle();
}

void SettleOnLanding::settle() {
    // The trigger stays on the object itself: taking the pickup works as before, without the body's cost.
    if (auto* body = getComponent<Rigidbody>()) world().destroy(*body);
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.child(i).gameObject();
        if (child.name == kFootName) world().destroy(child);
    }
    setEnabled(false);
}

}   // namespace tollivex
