/*
 * Turns the simulated poses of rigid bodies into the offsets they are drawn with. Each physics
 * step moves a body's last pose into the previous slot and records the new one. prepare() blends
 * the two by the world's clock, and correctionFor() looks the result up by transform. prepare()
 * empties the corrections first, so a pointer handed out for one frame must not be kept into the
 * next.
 */
#include "platform/desktop/MotionSmoothing.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void MotionSmoothing::physicsStep(World& world, float) {
    // Built afresh, so a body that is gone or switched off drops out and starts without a past
    // when it returns.
    std::unordered_map<const Transform*, Track> next;
    next.reserve(tracks_.size() + 8);
    for (Rigidbody* body : world.findObjectsOfType<Rigidbody>()) {
        if (!body->isActiveAndEnabled()) continue;
        const Transform& t = body->transform();
        Track track{&body->gameObject(), t.position(), t.position(), t.rotation(), t.rotation()};
        if (auto it = tracks_.find(&t); it != tracks_.end() && it->second.object.get() == &body->gameObject()) {
            track.previous = it->second.current;
            track.previousTurn = it->second.currentTurn;
        }
        next.emplace(&t, track);
    }
    tracks_ = std::move(next);
}

void MotionSmoothing::sceneLoading(World&, std::string_view) {
    tracks_.clear();
    corrections_.clear();
}

void MotionSmoothing::prepare(const World& world) {
    corrections_.clear();
    const TimeState& time = world.time();
    if (!(time.fixedDeltaTime > 0)) return;
    // How far the clock has run into the next step: the picture shows the last step's motion that far along.
    const float along = std::clamp(static_cast<float>(time.accumulator / time.fixedDeltaTime), 0.0f, 1.0f);
    for (const auto& [transform, track] : tracks_) {
        const GameObject* object = track.object.get();
        if (!object || !object->activeInHierarchy()) continue;
        if ((track.current - track.previous).magnitude() > kJump) continue;
        Correction c;
        c.rawPivot = transform->position();
        // With previous x 0, current x 0.4 and along 0.25 the shift is 0.1 - 0.4, so the body is
        // drawn 0.3 behind its transform.
        c.drawnPivot = c.rawPivot + (Vec3::lerp(track.previous, track.current, along) - track.current);
        c.turn = Quat::slerp(track.previousTurn, track.currentTurn, along) * track.currentTurn.inverse();
        corrections_.emplace(transform, c);
    }
}

const MotionSmoothing::Correction* MotionSmoothing::correctionFor(const Transform& t) const {
    if (corrections_.empty()) return nullptr;
    for (const Transform* at = &t; at; at = at->parent()) {
        if (auto it = corrections_.find(at); it != corrections_.end()) return &it->second;
    }
    return nullptr;
}

}   // namespace platform
