/*
 * Implements the vector, quaternion and angle operations that need more than a line of arithmetic.
 * Rotations are built from an axis, Euler angles or a pair of directions, and are combined or
 * interpolated as unit quaternions. Small thresholds catch degenerate input before it reaches a
 * division, and cosines are clamped where rounding could push them outside the domain of acos or
 * asin.
 */
#include "platform/core/Math.h"

namespace platform {

Vec3 Vec3::moveTowards(Vec3 current, Vec3 target, float maxStep) {
    Vec3 d = target - current;
    float m = d.magnitude();
    // The second test avoids dividing by a zero distance. With a step of 3, a target 10 away is
    // approached by 3, while one 2 away is returned exactly.
    if (m <= maxStep || m < 1e-9f) return target;
    return current + d / m * maxStep;
}

Vec3 Vec3::projectOnPlane(Vec3 v, Vec3 normal) {
    float n2 = normal.sqrMagnitude();
    if (n2 < 1e-12f) return v;
    // Dividing by the squared length makes up for a normal that is not unit: v (1,1,0) with normal
    // (0,2,0) gives a factor of 2/4 and the result (1,0,0).
    return v - normal * (dot(v, normal) / n2);
}

float Vec3::angle(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Quat Quat::angleAxis(float deg, Vec3 axis) {
    Vec3 n = axis.normalized();
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz.
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

// The right operand is applied first: (a * b) * v equals a * (b * v) for unit quaternions.
Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives the same result as q * v * inverse(q) with two cross products, but only for a unit
// quaternion; another length would distort the vector.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Quat Quat::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

// The branches choose the largest usable component to divide by, so s stays well away from zero;
// in each, s is four times that component. A half turn about y has the diagonal -1, 1, -1: the
// trace is negative, the third branch gives s = 4, and y becomes 1.
static Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    // Columns r, u, f of a rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    // normalized returns either a unit vector or zero, so 0.5 merely tells the two apart.
    if (f.sqrMagnitude() < 0.5f) return identity();
    Vec3 r = Vec3::cross(up, f).normalized();
    if (r.sqrMagnitude() < 0.5f) {
        // Looking straight along `up`: any right vector perpendicular to f will do.
        Vec3 alt = std::fabs(f.z) < 0.9f ? Vec3::forward() : Vec3::right();
        r = Vec3::cross(alt, f).normalized();
    }
    Vec3 u = Vec3::cross(f, r);
    return fromBasis(r, u, f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = Vec3::dot(a, b);
    if (d > 0.999999f) return identity();
    if (d < -0.999999f) {
        // Opposite directions have a zero cross product, so the axis must be picked: one
        // perpendicular to a, from x, or from y when a itself lies along x.
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180, axis);
    }
    Vec3 c = Vec3::cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which after normalising is
    // the half-angle form. At 90 degrees both are 1 and become about 0.707.
    return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = dot(a, b);
    // q and -q are the same rotation; flipping one takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would make sin(th) close to zero below, so they are blended linearly
    // and renormalised.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, which keeps the angle between 0 and 180
    // degrees.
    float d = std::min(std::fabs(dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDeg) {
    float a = angle(from, to);
    // Differences of less than about 0.16 degrees read as 0 from angle, so the turn finishes
    // exactly on the target and the division below is never by zero.
    if (a <= 0) return to;
    return slerp(from, to, std::min(1.0f, maxDeg / a));
}

Vec3 Quat::eulerAngles() const {
    // Inverse of q = qy * qx * qz through the rotation matrix R = Ry Rx Rz.
    float r02 = 2 * (x * z + y * w), r22 = 1 - 2 * (x * x + y * y);
    float r10 = 2 * (x * y + z * w), r11 = 1 - 2 * (x * x + z * z);
    float r12 = 2 * (y * z - x * w);
    float r00 = 1 - 2 * (y * y + z * z), r20 = 2 * (x * z - y * w);
    float ex, ey, ez;
    float sx = std::clamp(-r12, -1.0f, 1.0f);
    ex = std::asin(sx);
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // With x at plus or minus 90 degrees, y and z turn about the same axis and cannot be
        // separated; z is set to 0 and y carries the whole turn.
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0 to
        // stay in range.
        if (deg >= 360.0f) deg -= 360.0f;
        return deg;
    };
    return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
}

namespace mathf {
float deltaAngle(float current, float target) {
    // From 350 to 10 the difference is -340, which the last step turns into 20, the short way
    // across zero.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
}   // namespace mathf

}   // namespace platform
