#pragma once

#include "physics/Arithmetic.h"

/// The turns, angles and curves that the phases of a shot share.
namespace dischost::DiscPhy {

/// About `axis`, which is taken as it is.
Quat GetRotation(Vec3 axis, float angle);
/// About the y axis.
Quat Spin(float angle);
/// The short way round, and on past the ends for a `t` outside 0 to 1.
Quat Slerp(Quat from, Quat to, float t);
/// Points z along `forward` and y as near `up` as it can. Neither needs length 1. The identity when either has almost
/// no length or a huge one, or when they are parallel.
Quat LookAlong(Vec3 forward, Vec3 up);

/// Clockwise, seen from above.
Vec2 RotateVectorByUpAxis(Vec2 v, float angle);
/// Anticlockwise, seen from above; the height stays.
Vec3 PlaneTurn(Vec3 v, float angle);
/// About the unit vector `axis`.
Vec3 RotateVectorByVector(Vec3 v, Vec3 axis, float angle);

/// At length 1, or zero when it is shorter than the last decimal that is kept.
Vec2 DirectionOf(Vec2 v);
/// Without a sign. A right angle when either has no length.
float Vector2Angle(Vec2 from, Vec2 to);
/// In degrees, without a sign. 0 when either has no length.
float DegreesBetween(Vec2 a, Vec2 b);
/// In degrees, clockwise from above. Heights are ignored.
float XZAngelWithSign(Vec3 from, Vec3 to);
/// Between the lines of two unit vectors, from 0 to a right angle.
float TiltBetween(Vec3 a, Vec3 b);
/// How steeply `v` climbs.
float PitchOf(Vec3 v);

float CalcVector3XZSqrDistance(Vec3 a, Vec3 b);
/// The mirror image of `point` in the horizontal line through `a` and `b`, at height 0.
Vec3 SymmetryPos(Vec3 a, Vec3 b, Vec3 point);
/// The horizontal part of `v`, lifted onto the plane with this normal.
Vec3 VerticalProjection(Vec3 v, Vec3 normal);
/// A horizontal velocity laid onto the plane with this normal, at the same speed.
Vec3 GroundV2Dto3D(Vec2 v, Vec3 normal);

/// A cubic Bezier curve of numbers or of vectors.
template <class T>
struct Bezier2 {
    T p0{}, p1{}, p2{}, p3{};

    T At(float t) const
    {
        const float a = 1 - t;
        return p0 * a * a * a + p1 * t * a * a * 3.0f + p2 * t * t * a * 3.0f + p3 * t * t * t;
    }

    T SlopeAt(float t) const
    {
        const float w = t - 1;
        return p0 * -3.0f * w * w + p1 * 3.0f * w * (t * 3 - 1) + p2 * 3.0f * t * (2 - t * 3) + p3 * 3.0f * t * t;
    }
};

template <class T>
Bezier2<T> FloatTruncation(const Bezier2<T>& curve)
{
    return {FloatTruncation(curve.p0), FloatTruncation(curve.p1), FloatTruncation(curve.p2), FloatTruncation(curve.p3)};
}

} // namespace dischost::DiscPhy
