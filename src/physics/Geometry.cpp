/*
 * Builds the quaternions and does the plane and slope geometry for the phases of a shot. Nothing
 * is stored between calls. The flat helpers build on each other: a signed angle is the unsigned
 * one with a sign from the cross product, and a velocity is laid on a slope through the vertical
 * projection.
 */
#include "physics/Geometry.h"

namespace dischost::DiscPhy {
namespace {

/// Which of the four components leads is read off sign bits alone, so that a -0 takes the negative side.
Vec4 FromAxes(Vec3 x, Vec3 y, Vec3 z)
{
    // The leading component is `r` plus the size of `s`, so at least 1, and the caller can scale
    // the result to length 1 without dividing by almost nothing. Unturned axes give s = 2 and (0,
    // 0, 0, 4).
    const float r = 1 + Abs(x.x);
    if (!std::signbit(x.x)) {
        const float s = y.y + z.z;
        if (!std::signbit(s))
            return {y.z - z.y, z.x - x.z, x.y - y.x, r + s};
        return {r - s, x.y + y.x, z.x + x.z, y.z - z.y};
    }
    const float s = y.y - z.z;
    if (!std::signbit(s))
        return {x.y + y.x, r + s, y.z + z.y, z.x - x.z};
    return {z.x + x.z, y.z + z.y, r - s, x.y - y.x};
}

bool Usable(float squaredLength)
{
    return std::isfinite(squaredLength) && squaredLength > 1e-35f && squaredLength < 1e35f;
}

} // namespace

Quat GetRotation(Vec3 axis, float angle)
{
    const float half = angle * 0.5f;
    return QuatOf({Sin(half) * axis, Cos(half)});
}

Quat Spin(float angle)
{
    const float half = angle * 0.5f;
    return QuatOf({0, Sin(half), 0, Cos(half)});
}

Quat Slerp(Quat from, Quat to, float t)
{
    const Vec4 a = ComponentsOf(from);
    Vec4 b = ComponentsOf(to);
    float cosine = Dot(a, b);
    // A quaternion and its negative are the same turn, so flipping one picks the shorter way.
    if (cosine < 0) {
        cosine = -cosine;
        b = -b;
    }
    // The formula below divides by the sine of the angle, which nears 0 here.
    if (cosine >= 0.9995f)
        return QuatOf(Unit(Mix(a, b, t)));
    const float angle = Acos(cosine);
    return QuatOf((Sin((1 - t) * angle) * a + Sin(t * angle) * b) * (1 / Sqrt(1 - cosine * cosine)));
}

Quat LookAlong(Vec3 forward, Vec3 up)
{
    const float forwardLength = Dot(forward, forward), upLength = Dot(up, up);
    const Vec3 z = forward * (1 / Sqrt(forwardLength));
    const Vec3 across = Cross(up * (1 / Sqrt(upLength)), z);
    const float acrossLength = Dot(across, across);
    // A zero vector has already made infinities or NaN above; they are dropped here.
    if (!Usable(forwardLength) || !Usable(upLength) || !Usable(acrossLength))
        return kNoRotation;
    const Vec3 x = across * (1 / Sqrt(acrossLength));
    return QuatOf(Unit(FromAxes(x, Cross(z, x), z)));
}

Vec2 RotateVectorByUpAxis(Vec2 v, float angle)
{
    return XZ(PlaneTurn(AtHeight(v, 0), -angle));
}

Vec3 PlaneTurn(Vec3 v, float angle)
{
    const float sine = Sin(angle), cosine = Cos(angle);
    return {v.x * cosine - v.z * sine, v.y, v.x * sine + v.z * cosine};
}

Vec3 RotateVectorByVector(Vec3 v, Vec3 axis, float angle)
{
    const float cosine = Cos(angle);
    return v * cosine + Cross(axis, v) * Sin(angle) + axis * Dot(axis, v) * (1 - cosine);
}

Vec2 DirectionOf(Vec2 v)
{
    return double{Length(v)} > 0.00001 ? OverLength(v) : Vec2(0);
}

float Vector2Angle(Vec2 from, Vec2 to)
{
    // Rounding can push the product just past 1, where the arc cosine is undefined.
    return Acos(std::clamp(Dot(DirectionOf(from), DirectionOf(to)), -1.0f, 1.0f));
}

float DegreesBetween(Vec2 a, Vec2 b)
{
    const float lengths = Sqrt(SqrLength(a) * SqrLength(b));
    return lengths < 1e-15f ? 0 : Acos(std::clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * kRadiansToDegrees;
}

float XZAngelWithSign(Vec3 from, Vec3 to)
{
    const float degrees = DegreesBetween(XZ(from), XZ(to));
    return Cross(Flat(from), Flat(to)).y >= 0 ? degrees : -degrees;
}

float TiltBetween(Vec3 a, Vec3 b)
{
    return Acos(std::min(1.0f, Abs(Dot(a, b))));
}

float PitchOf(Vec3 v)
{
    return Atan(v.y / Length(XZ(v)));
}

float CalcVector3XZSqrDistance(Vec3 a, Vec3 b)
{
    return SqrLength(XZ(a - b));
}

Vec3 SymmetryPos(Vec3 a, Vec3 b, Vec3 point)
{
    // The line is p x + q z + r = 0.
    const float p = b.z - a.z, q = a.x - b.x, r = a.z * b.x - a.x * b.z;
    const float norm = p * p + q * q;
    // When `a` and `b` coincide there is no line, and the point comes back unmirrored.
    const bool onLine = double{norm} < 1e-13 || double{Abs(r + (p * point.x + q * point.z))} < 1e-13;
    const Vec2 foot = onLine ? XZ(point)
                             : Vec2((q * q * point.x - p * q * point.z - p * r) / norm,
                                    (p * p * point.z - p * q * point.x - q * r) / norm);
    return AtHeight(foot + foot - XZ(point), 0);
}

Vec3 VerticalProjection(Vec3 v, Vec3 normal)
{
    // This height makes the result perpendicular to the normal: (1, 0) on the normal (-0.6, 0.8,
    // 0) rises by 0.75. On a nearly vertical plane it would explode, so it stays 0.
    return AtHeight(XZ(v), double{Abs(normal.y)} < 0.001 ? 0 : -Dot(Flat(v), normal) / normal.y);
}

Vec3 GroundV2Dto3D(Vec2 v, Vec3 normal)
{
    // The lift lengthens the vector, so just its direction is used: (1, 0.75) becomes (0.8, 0.6)
    // at speed 1.
    return UnitOrZero(VerticalProjection(AtHeight(v, 0), normal)) * Length(v);
}

} // namespace dischost::DiscPhy
