#pragma once

#include "engine/math/Elementary.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"

#include <algorithm>

/// Every client computes every shot again, and all must reach the same bits. So throughout this namespace the order
/// of operations is part of the result: do not regroup a sum, fold two factors or turn a division into a product.
/// Only GLM's component-wise operators are used. A Vec2 is horizontal, (x, z), and angles are in radians.
namespace dischost::DiscPhy {

using Elementary::Acos, Elementary::Asin, Elementary::Atan, Elementary::Atan2;
using Elementary::Cos, Elementary::Pow, Elementary::Sin, Elementary::Tan;

inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kQuarterPi = 0.7853982f;

inline float Abs(float x)
{
    return std::fabs(x);
}

inline float Sqrt(float x)
{
    return std::sqrt(x);
}

inline float Square(float x)
{
    return x * x;
}

inline float Radians(float degrees)
{
    return degrees * kDegreesToRadians;
}

inline Vec2 XZ(Vec3 v)
{
    return {v.x, v.z};
}

inline Vec3 AtHeight(Vec2 xz, float y)
{
    return {xz.x, y, xz.y};
}

inline Vec3 Flat(Vec3 v)
{
    return {v.x, 0, v.z};
}

inline float Dot(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}

inline float Dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline float Dot(Vec4 a, Vec4 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <class V>
float SqrLength(V v)
{
    return Dot(v, v);
}

template <class V>
float Length(V v)
{
    return Sqrt(Dot(v, v));
}

/// By the reciprocal of the length. NaN for a zero vector.
template <class V>
V Unit(V v)
{
    return v * (1 / Length(v));
}

template <class V>
V UnitOrZero(V v)
{
    return Dot(v, v) > std::numeric_limits<float>::min() ? Unit(v) : V(0);
}

/// Like Unit, but by division, which rounds differently.
template <class V>
V OverLength(V v)
{
    return v / Length(v);
}

/// The part of `v` that lies along the unit vector `axis`.
inline Vec3 Along(Vec3 axis, Vec3 v)
{
    return axis * Dot(v, axis);
}

/// From `a` at 0 to `b` at 1, and beyond.
template <class T>
T Mix(T a, T b, float t)
{
    return (b - a) * t + a;
}

inline Vec4 ComponentsOf(Quat q)
{
    return {q.x, q.y, q.z, q.w};
}

inline Quat QuatOf(Vec4 v)
{
    return {v.w, v.x, v.y, v.z};
}

/// `b`, then `a`.
inline Quat Product(Quat a, Quat b)
{
    return QuatOf({(a.w * b.x + (a.x * b.w + a.y * b.z)) - a.z * b.y, //
                   (a.w * b.y + (a.y * b.w + a.z * b.x)) - a.x * b.z, //
                   (a.w * b.z + (a.z * b.w + a.x * b.y)) - a.y * b.x, //
                   (a.w * b.w - (a.x * b.x + a.y * b.y)) - a.z * b.z});
}

inline Vec3 Rotate(Quat q, Vec3 v)
{
    const Vec3 axis(q.x, q.y, q.z);
    const Vec3 c = Cross(axis, v);
    const Vec3 t = c + c;
    return (v + q.w * t) + Cross(axis, t);
}

/// The axis of a disc in this orientation.
inline Vec3 DiscAxis(Quat rotation)
{
    return Rotate(rotation, kUp);
}

/// Toward zero, to five decimals. It saturates at ±21474.836 and makes 0 of NaN, which many callers count on. Cutting
/// a number twice can change it twice.
inline float SetFloatPerception(float x)
{
    return static_cast<float>(ToInt(x * 100000)) / 100000;
}

/// That cut, for every type that has it.
inline float FloatTruncation(float x)
{
    return SetFloatPerception(x);
}

inline Vec2 FloatTruncation(Vec2 v)
{
    return {FloatTruncation(v.x), FloatTruncation(v.y)};
}

inline Vec3 FloatTruncation(Vec3 v)
{
    return {FloatTruncation(v.x), FloatTruncation(v.y), FloatTruncation(v.z)};
}

/// Leaves w alone.
inline Vec4 FloatTruncation(Vec4 v)
{
    return {FloatTruncation(Vec3(v)), v.w};
}

/// Likewise, and brings the whole back to length 1.
inline Quat FloatTruncation(Quat q)
{
    return QuatOf(OverLength(FloatTruncation(ComponentsOf(q))));
}

} // namespace dischost::DiscPhy
