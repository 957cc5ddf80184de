#pragma once

#include "physics/Geometry.h"

#include <functional>
#include <span>

/// Plane geometry and root finding. Of these only Circle_Oval has a part in a shot.
namespace dischost::DiscPhy::MathHelper {

using DiscPhy::Cross, DiscPhy::RotateVectorByVector, std::max, std::min;

/// Whether the point (xOval, yOval), turned by `theta`, lies inside the ellipse with the half axes a + r and b + r.
bool Circle_Oval(float a, float b, float theta, float r, float xOval, float yOval, bool isNewVersion);

/// A point of a quadratic curve.
Vec3 Bezier(Vec3 p0, Vec3 p1, Vec3 p2, float t);
/// Smooth noise from 0 to 1, at (r + x, r + y).
float PerlinNoise(float r, float x, float y);

/// The horizontal distance.
float v2length(Vec3 a, Vec3 b);
/// Positive when a, b and c run anticlockwise.
float mult(Vec2 a, Vec2 b, Vec2 c);
/// Whether two segments meet. Touching counts.
bool line_line(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2);
/// Where two lines cross; (0, 0) when they are parallel.
Vec2 two_linepoint(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2);
/// Where the parabola y = a x² + b x first crosses a segment; (0, 0) when it does not.
Vec2 para_line(float a, float b, Vec2 n1, Vec2 n2);
/// The squared distance from `point` to the segment from `a` to `b`.
float PointToSegDist(Vec2 point, Vec2 a, Vec2 b);

struct line_cylinder {
    bool haveCollide = false;
    Vec3 collidePosition{}; ///< of the ball's centre
    Vec3 normal{};
};

/// The first contact of a ball that moves from p1 to p2 with what lies within `radius` of the segment from p3 to p4.
line_cylinder SqureDistanceSegmentToSegment(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, float radius, float ballRadius);

/// Bisections, for where `f` rises through 0 between `l` and `r`. They end on the side of `l`.
float Solvef(const std::function<float(float)>& f, float l, float r);
double Solvefd(const std::function<double(double)>& f, double l, double r);
int SolveI(const std::function<double(int)>& f, int l, int r);
/// This one is for where `f` falls through 0.
Vec3 Solvefv(const std::function<float(Vec3)>& f, Vec3 l, Vec3 r);

/// The same four under their short names.
inline constexpr auto& Solved = Solvefd;
inline constexpr auto& Solvev = Solvefv;

inline float Solve(const std::function<float(float)>& f, float l, float r)
{
    return Solvef(f, l, r);
}

inline int Solve(const std::function<double(int)>& f, int l, int r)
{
    return SolveI(f, l, r);
}

/// Of a x² + b x + c: the smaller positive root, or else the one nearer 0. NoAnchorHeight when there is none.
float Root2(float a, float b, float c);
/// The smaller root; 0 when there is none.
float Root2New(float a, float b, float c);

struct SideSpinRange {
    float min = 0;
    float max = 0;
};

/// For the direction `d` on ground with the normal `n`.
SideSpinRange sideSpinRange(Vec3 n, Vec3 d);

/// An index within two of where `key` belongs in the sorted `values`; -1 for a range that is empty or out of bounds.
int BinarySearch(std::span<const float> values, int low, int high, float key);

bool IsEqual(float a, float b);
/// To six significant digits, and to five. Anything below a millionth is 0.
float FixFloat(float f);
float FixFloat5(float f);

} // namespace dischost::DiscPhy::MathHelper
