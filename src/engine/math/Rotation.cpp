/*
 * Builds rotations from angles, axes and directions, and reads angles back from them. FromEuler
 * rests on AngleAxis. Directions are brought to length 1 first, and those too short for that lead
 * to the identity instead of NaN.
 */
#include "engine/math/Rotation.h"

#include "engine/math/Elementary.h"
#include "engine/math/Scalar.h"

namespace dischost {
namespace {

float PositiveDegrees(float radians)
{
    const float degrees = radians * kRadiansToDegrees;
    // atan2 gives -180 to 180, so -90 becomes 270. Rounding noise just below zero becomes 0 rather
    // than nearly 360.
    return degrees < -1e-4f ? degrees + 360 : std::fmax(degrees, 0.0f);
}

Vec3 AnyPerpendicular(Vec3 unit)
{
    // Takes from a fixed axis its part along `unit`. Near x the axis is y instead, since too
    // little of x would be left.
    return Normalized(std::abs(unit.x) < 0.9f ? kRight - unit * unit.x : kUp - unit * unit.y);
}

} // namespace

Quat FromEuler(Vec3 degrees)
{
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(Quat rotation)
{
    const glm::mat3 m = glm::mat3_cast(rotation);
    const float level = std::hypot(m[2].x, m[2].z);
    // m[2] is where the z axis ends up. A positive pitch tips it down, hence the minus.
    const float pitch = PositiveDegrees(std::atan2(-m[2].y, level));
    // Looking straight up or down, yaw and roll are the same turn.
    if (level < 1e-4f)
        return {pitch, PositiveDegrees(std::atan2(-m[0].z, m[0].x)), 0};
    return {pitch, PositiveDegrees(std::atan2(m[2].x, m[2].z)), PositiveDegrees(std::atan2(m[0].y, m[1].y))};
}

Quat AngleAxis(float degrees, Vec3 axis)
{
    const Vec3 unit = Normalized(axis);
    // Colliders are placed with this, so it must give the same bits on every platform.
    const float half = degrees * kDegreesToRadians * 0.5f;
    return unit == Vec3(0) ? kNoRotation : Quat(Elementary::Cos(half), unit * Elementary::Sin(half));
}

Quat LookRotation(Vec3 forward, Vec3 up)
{
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0))
        return kNoRotation;
    // The cross product vanishes when `up` is parallel to z or zero; any sideways axis then has to
    // do.
    Vec3 x = Normalized(glm::cross(up, z));
    if (x == Vec3(0))
        x = AnyPerpendicular(z);
    return Normalized(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to)
{
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    const float cosine = glm::dot(a, b);
    // Opposite directions have no cross product to turn about, so this is a half turn about any
    // perpendicular.
    if (cosine < -0.999999f)
        return AngleAxis(180, AnyPerpendicular(a));
    // Normalising halves the angle: at 90 degrees w and the vector both have length 1, and both
    // become 0.707, the cosine and sine of 45.
    return Normalized(Quat(1 + cosine, glm::cross(a, b)));
}

Quat Normalized(Quat rotation)
{
    const float length = glm::length(rotation);
    return length > 0 && std::isfinite(length) ? rotation / length : kNoRotation;
}

float AngleBetween(Vec3 a, Vec3 b)
{
    // Both values carry the same product of lengths, which atan2 cancels, so the inputs need not
    // be normalised.
    const float sine = glm::length(glm::cross(a, b));
    const float cosine = glm::dot(a, b);
    return sine == 0 && cosine == 0 ? 0 : std::atan2(sine, cosine) * kRadiansToDegrees;
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale)
{
    const glm::mat3 r = glm::mat3_cast(rotation);
    return {Vec4(r[0] * scale.x, 0), Vec4(r[1] * scale.y, 0), Vec4(r[2] * scale.z, 0), Vec4(position, 1)};
}

} // namespace dischost
