// An object that hops: whenever it stands on something, it jumps if its press button is held or if it is set
// to jump by itself (`JumpAnimate`). Checked every frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/FieldsFwd.h"

namespace platform {
class AudioSource;
class Rigidbody;
}   // namespace platform

namespace tollivex {

class Joybutton;

class JumpComponent : public platform::Component {
public:
    static constexpr float kGroundRay = 0.7f;

    /// Its object's body; taken at start when the scene leaves it empty.
    platform::Handle<platform::Rigidbody> rgb;
    platform::Handle<platform::AudioSource> audioSource;
    /// Upward speed of a hop.
    float jumppower = 6;
    /// Optional press button.
    platform::Handle<Joybutton> joybutton;
    /// Hop whenever grounded, button or not.
    bool JumpAnimate = false;

    static void declareFields(platform::Fields<JumpComponent>& f);

    void start() override;
    void update() override;
};

}   // namespace tollivex
