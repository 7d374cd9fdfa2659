/*
 * Each frame checks for a wish to jump, then for ground below, and only then sets the body's
 * upward speed; without a body nothing happens.
 */
#include "play/JumpComponent.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "play/Joybutton.h"

using namespace platform;

namespace tollivex {

void JumpComponent::declareFields(Fields<JumpComponent>& f) {
    f.field("rgb", &JumpComponent::rgb).field("audioSource", &JumpComponent::audioSource);
    f.field("jumppower", &JumpComponent::jumppower).field("joybutton", &JumpComponent::joybutton);
    f.field("JumpAnimate", &JumpComponent::JumpAnimate);
}

void JumpComponent::start() {
    if (!rgb) rgb = getComponent<Rigidbody>();
    if (!audioSource) audioSource = getComponent<AudioSource>();
}

void JumpComponent::update() {
    Rigidbody* body = rgb.get();
    if (!body) return;
    const bool wantsToJump = JumpAnimate || (joybutton && joybutton->Pressed);
    // The ray starts at the object's position: a ball of radius 0.5 counts as grounded up to 0.2
    // above the floor.
    if (!wantsToJump || !Physics::raycast(transform().position(), Vec3::down(), kGroundRay)) return;
    const Vec3 v = body->velocity();
    // Set, not added, so a second grounded frame gives 6 again and not 12.
    body->setVelocity({v.x, jumppower, v.z});
    if (AudioSource* sound = audioSource.get()) sound->play();
}

}   // namespace tollivex
