// A floor piece of the tower: it sinks while the ball stands on it and floats back up to where it started when
// the ball leaves (a `freefall` floor never comes back). Whatever touches it rides with it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldsFwd.h"
#include "platform/core/Math.h"

namespace tollivex {

class FloorDescendScript : public platform::Component {
public:
    float fallspeed = 0;         // units per second, both ways
    bool freefall = false;       // sinks under the ball and never rises back
    platform::Vec3 currentLoc;   // where it started
    bool pressed = false;        // the ball stands on it (until any touching object leaves)

    static void declareFields(platform::Fields<FloorDescendScript>& f);

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const platform::Collision& collision) override;
    void onCollisionStay(const platform::Collision& collision) override;
    void onCollisionExit(const platform::Collision& collision) override;
};

}   // namespace tollivex
