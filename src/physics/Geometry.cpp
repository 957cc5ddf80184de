#include "physics/Geometry.h"

namespace dischost::DiscPhy {
namespace {

/// From the images of the three axes, starting with the largest component.
Quat FromAxes(Vec3 x, Vec3 y, Vec3 z)
{
    Vec4 q;
    if (x.x + y.y + z.z > 0)
        q = {y.z - z.y, z.x - x.z, x.y - y.x, 1 + x.x + y.y + z.z};
    else if (x.x >= y.y && x.x >= z.z)
        q = {1 + x.x - y.y - z.z, x.y + y.x, z.x + x.z, y.z - z.y};
    else if (y.y >= z.z)
        q = {x.y + y.x, 1 - x.x + y.y - z.z, y.z + z.y, z.x - x.z};
    else
        q = {z.x + x.z, y.z + z.y, 1 - x.x - y.y + z.z, x.y - y.x};
    return QuatOf(Unit(q));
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
    if (cosine < 0) {
        cosine = -cosine;
        b = -b;
    }
    if (cosine >= 0.9995f)
        return QuatOf(Unit(Mix(a, b, t)));
    const float angle = Acos(cosine);
    return QuatOf((Sin((1 - t) * angle) * a + Sin(t * angle) * b) * (1 / Sqrt(1 - cosine * cosine)));
}

Quat LookAlong(Vec3 forward)
{
    const Vec3 z = UnitOrZero(forward);
    const Vec3 x = UnitOrZero(Cross(kUp, z));
    return x == Vec3(0) ? kNoRotation : FromAxes(x, Cross(z, x), z);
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
    const bool onLine = double{norm} < 1e-13 || double{Abs(r + (p * point.x + q * point.z))} < 1e-13;
    const Vec2 foot = onLine ? XZ(point)
                             : Vec2((q * q * point.x - p * q * point.z - p * r) / norm,
                                    (p * p * point.z - p * q * point.x - q * r) / norm);
    return AtHeight(foot + foot - XZ(point), 0);
}

Vec3 VerticalProjection(Vec3 v, Vec3 normal)
{
    return AtHeight(XZ(v), double{Abs(normal.y)} < 0.001 ? 0 : -Dot(Flat(v), normal) / normal.y);
}

Vec3 GroundV2Dto3D(Vec2 v, Vec3 normal)
{
    return UnitOrZero(VerticalProjection(AtHeight(v, 0), normal)) * Length(v);
}

} // namespace dischost::DiscPhy
