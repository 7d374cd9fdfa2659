/*
 * Builds keyframe curves, samples them and converts them to and from JSON. Sampling finds its
 * segment by binary search, so whatever fills keys_ must leave the times strictly increasing. The
 * constructors assert that order, addKey keeps it by inserting in place or replacing, and the JSON
 * reader checks it before constructing, because an assert is gone when NDEBUG is defined.
 */
#include "platform/fx/AnimationCurve.h"
#include "platform/core/Reflection.h"
#include "platform/widgets/EnumField.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

namespace {
// Called only inside an assert, hence maybe_unused for builds that drop asserts.
[[maybe_unused]] bool strictlyIncreasing(const std::vector<Keyframe>& keys) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Written as a negated less-than so that a NaN time fails as well as an equal or earlier
        // one.
        if (!(keys[i - 1].time < keys[i].time)) return false;
    }
    return true;
}
}   // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    assert(strictlyIncreasing(keys_) && "curve keys must be in strictly increasing time order");
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // With both tangents equal to the slope, the cubic collapses to a line: linear(0, 0, 2, 4) has
    // slope 2 and evaluates to 2 at t = 1.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0;
    // NaN needs its own test: it compares false with everything, so the search below would return
    // end().
    if (std::isnan(t) || t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The segment whose end is the first key after t.
    auto after =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float time, const Keyframe& k) { return time < k.time; });
    // The two clamps leave t strictly between the first and last times, so `after` is neither
    // begin() nor end(), and the span is positive.
    const Keyframe& a = *(after - 1);
    const Keyframe& b = *after;
    float span = b.time - a.time;
    float s = (t - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    // Hermite basis; tangents are slopes per unit time, so they scale with the segment's span.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // For easeInOut(0, 0, 1, 1) at t = 0.25 only h01 counts, giving 0.15625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::addKey(Keyframe key) {
    // Finds the first key not earlier than the new one, which is also where a key of equal time
    // would be.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        // Insertion can invalidate the old iterator, so the returned one is kept for the index.
        at = keys_.insert(at, key);
    }
    return static_cast<int>(at - keys_.begin());
}

void FieldTraits<AnimationCurve>::read(const Json& j, AnimationCurve& v, FieldContext&) {
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
        detail::badValue("{\"keys\": [[time, value, inTangent, outTangent], ...]}", j);
    }
    // Keys collect in a local vector, so a bad key throws before v is changed.
    std::vector<Keyframe> keys;
    const Json& list = j["keys"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& k = list[i];
        std::string where = "key " + std::to_string(i) + ": ";
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
            throw FieldError(where + "expected [time, value] or [time, value, inTangent, outTangent], found " +
                             k.dump());
        }
        // A two-number key keeps the default tangents of 0.
        Keyframe key;
        try {
            key.time = detail::readFloat(k[0]);
            key.value = detail::readFloat(k[1]);
            if (k.size() == 4) {
                key.inTangent = detail::readFloat(k[2]);
                key.outTangent = detail::readFloat(k[3]);
            }
        } catch (const FieldError& e) { throw FieldError(where + e.what()); }
        if (!std::isfinite(key.time) || !std::isfinite(key.value) || !std::isfinite(key.inTangent) ||
            !std::isfinite(key.outTangent)) {
            throw FieldError(where + "numbers must be finite");
        }
        if (!keys.empty() && !(keys.back().time < key.time)) {
            throw FieldError(where + "time " + k[0].dump() + " is not after the previous key's time");
        }
        keys.push_back(key);
    }
    v = AnimationCurve(std::move(keys));
}

// Writes all four numbers, so a key read as [time, value] comes back with explicit zero tangents.
Json FieldTraits<AnimationCurve>::write(const AnimationCurve& v) {
    Json keys = Json::array();
    for (const Keyframe& k : v.keys()) keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return Json{{"keys", keys}};
}

}   // namespace platform
