// The player's ball: pushed along the movement stick relative to the camera's heading, speed-capped, rushing
// while the rush button is held and stamina allows, jumping while grounded and the jump button is held.
//
// Everything happens in the physics step, in the order of fixedUpdate. `GravityChanged` (set by the contact
// rules) turns the scheme a quarter turn for rolling on a wall whose "down" is +z: the stick's vertical axis
// then steers along y, the ground test looks along +z and a jump goes along −z.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/FieldsFwd.h"

namespace platform {
class AudioSource;
class Joystick;
class ParticleSystem;
class Rigidbody;
}   // namespace platform

namespace tollivex {

class Joybutton;
class StaminabarComponent;

class ballMovement : public platform::Component {
public:
    static constexpr float kGroundRay = 0.6f;   // the ball is grounded when something is this close below

    /// The speed of the current step: ballSpeed, or rushSpeed while rushing.
    float moveSpeed = 0;
    float rushSpeed = 0;
    float ballSpeed = 0;
    /// Speed along "up" that a jump gives.
    float jumpPower = 0;
    float drag = 0.5f;
    /// Largest angular speed of the body, radians per second.
    float terminalRotationSpeed = 25;
    platform::Handle<platform::Joystick> joystick;
    platform::Handle<Joybutton> joybutton;   // rush
    platform::Handle<Joybutton> jumpbutton;
    platform::Handle<platform::ParticleSystem> rushDust;
    bool GravityChanged = false;
    platform::Handle<StaminabarComponent> staminabarComponent;
    platform::Handle<platform::AudioSource> audioSource;   // the jump sound
    /// This step's movement input in world space; its length is the stick's deflection (at most 1).
    platform::Vec3 MoveVector;
    platform::Handle<platform::Rigidbody> rgb;
    /// The level camera's object; movement follows its heading. Without one the world axes are used.
    platform::Handle<platform::GameObject> camTransform;

    static void declareFields(platform::Fields<ballMovement>& f);

    /// The vertical speed becomes jumpPower, horizontal speed kept; no ground test, no sound (a bounce).
    void jumpIt();

    void start() override;
    void fixedUpdate() override;

    /// The stick input (x, 0, y), or (x, y, 0) on a wall, shortened to length 1 when longer.
    static platform::Vec3 stickInput(platform::Vec2 stick, bool gravityChanged);
    /// `input` turned by the camera's rotation, flattened onto the ground plane (the wall plane when
    /// gravityChanged) and given the input's own length back.
    static platform::Vec3 viewDirection(platform::Vec3 input, platform::Quat camera, bool gravityChanged);
    /// The velocity after the speed cap: when the speed along the ground plane exceeds `speed`, the planar
    /// part becomes the whole velocity's direction times `speed`; the part along "down" is kept.
    static platform::Vec3 capSpeed(platform::Vec3 velocity, float speed, bool gravityChanged);

private:
    void chooseSpeed();
    bool grounded() const;
};

}   // namespace tollivex
