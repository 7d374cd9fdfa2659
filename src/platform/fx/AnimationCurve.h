// Authored curves: keys with in and out tangents, evaluated as cubic Hermite segments between keys and held
// flat before the first key and after the last (clamped ends). The dissolve effect maps its normalised timer
// through one of these into a material property.
//
// In content a curve is {"keys": [[time, value, inTangent, outTangent], ...]}; a key may leave out its
// tangents ([time, value], both 0). Keys must be in strictly increasing time order; anything else is refused
// with an error naming the key.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/core/FieldTypes.h"

namespace platform {

/// One key of a curve. Tangents are slopes (value per unit of time) on either side of the key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in strictly increasing time order (asserted).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1), tangents set to its slope.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    /// A flat curve of one value between t0 and t1.
    static AnimationCurve constant(float t0, float t1, float value);
    /// A smooth step from (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    /// The value at `t`: a key's value at its time, Hermite between keys, the first or last key's value
    /// outside them. An empty curve reads 0; NaN reads as the first key.
    float evaluate(float t) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    /// Inserts a key at its place in time; a key at a time already taken replaces that key. Returns its index.
    int addKey(Keyframe key);

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

template <>
struct FieldTraits<AnimationCurve> {
    static void read(const Json& j, AnimationCurve& v, FieldContext&);
    static Json write(const AnimationCurve& v);
};

}   // namespace platform
