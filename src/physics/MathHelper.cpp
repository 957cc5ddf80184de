/*
 * Solves small numeric problems: quadratics, bisection, crossings in the plane, a swept contact,
 * and rounding to significant digits. Private helpers for roots, halving and rounding serve
 * several of the public functions, and no state is kept. Some failures come back as an ordinary
 * value, such as a zero vector, 0, -1 or NoAnchorHeight, so a caller must know the convention.
 */
#include "physics/MathHelper.h"

#include "engine/collision/ShapeCast.h"
#include "physics/PhyConst.h"

#include <glm/gtc/noise.hpp>

#include <numeric>
#include <optional>

namespace dischost::DiscPhy::MathHelper {
namespace {

/// The smaller first.
std::optional<std::pair<float, float>> Roots(float a, float b, float c)
{
    const float discriminant = b * b - 4 * a * c;
    if (!(discriminant >= 0))
        return std::nullopt;
    return std::minmax({(Sqrt(discriminant) - b) * 0.5f / a, (-b - Sqrt(discriminant)) * 0.5f / a});
}

template <class T>
T Bisect(const std::function<T(T)>& f, T l, T r, T width)
{
    // Expects `f` to be negative at `l` and not at `r`; neither end is tested. `l` stays on the
    // negative side, so for x - 3 on 0 to 8 the result ends just below 3.
    while (std::abs(l - r) >= width) {
        const T middle = (l + r) / 2;
        // Far from 0 there may be no number left between the two.
        if (middle == l || middle == r || !std::isfinite(middle))
            break;
        (f(middle) >= 0 ? r : l) = middle;
    }
    return l;
}

/// `least` is the smallest whole number with that many digits.
float Significant(float f, float least)
{
    float size = Abs(f);
    // Zero would never grow to `least`, and infinity would never shrink below ten times it, so
    // both leave before the loops.
    if (size < 0.000001f)
        return 0;
    if (!std::isfinite(size))
        return f;
    int shift = 0;
    for (; size < least; ++shift)
        size *= 10;
    for (; size >= least * 10; --shift)
        size /= 10;
    // With `least` at 100000, 1.2345678 has become 123456.78 with a shift of 5; it rounds to
    // 123457 and returns as 1.23457.
    size = std::nearbyint(size);
    for (; shift > 0; --shift)
        size /= 10;
    for (; shift < 0; ++shift)
        size *= 10;
    return std::copysign(size, f);
}

} // namespace

bool Circle_Oval(float a, float b, float theta, float r, float xOval, float yOval, bool isNewVersion)
{
    const auto cut = [&](float value) { return isNewVersion ? FloatTruncation(value) : value; };
    const float sine = Sin(theta), cosine = Cos(theta);
    const float x = cut(cosine * xOval) - cut(sine * yOval);
    const float y = cut(cosine * yOval) + cut(sine * xOval);
    // The circle shrinks to its centre and both half axes grow by `r` instead. With a = 2, b = r =
    // 1 and no turn, a centre at (2.5, 0) gives 6.25 / 9, a hit.
    const float halfX = cut(a + r), halfY = cut(b + r);
    const float reach = y * y / halfY / halfY + x * x / halfX / halfX;
    // An ellipse of no width gives NaN, which the cut would turn into a hit.
    return !std::isnan(reach) && cut(reach) < 1;
}

Vec3 Bezier(Vec3 p0, Vec3 p1, Vec3 p2, float t)
{
    return Square(1 - t) * p0 + (t + t) * (1 - t) * p1 + Square(t) * p2;
}

float PerlinNoise(float r, float x, float y)
{
    return Clamp01(glm::perlin(Vec2(r + x, r + y)) * 0.5f + 0.5f);
}

float v2length(Vec3 a, Vec3 b)
{
    return Length(XZ(a - b));
}

float mult(Vec2 a, Vec2 b, Vec2 c)
{
    return (a.x - c.x) * (b.y - c.y) - (b.x - c.x) * (a.y - c.y);
}

bool line_line(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2)
{
    // Segments on one line turn the side products below into 0 and pass that test; just this check
    // of their boxes can tell them apart.
    if (glm::any(glm::lessThan(glm::max(a1, a2), glm::min(b1, b2))) ||
        glm::any(glm::lessThan(glm::max(b1, b2), glm::min(a1, a2))))
        return false;
    // The swapped arguments flip one sign, so a product of 0 or more means that the ends lie on
    // opposite sides or touch.
    return !(mult(b1, a2, a1) * mult(a2, b2, a1) < 0) && !(mult(a1, b2, b1) * mult(b2, a2, b1) < 0);
}

Vec2 two_linepoint(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2)
{
    if (a1.x == a2.x)
        return b1.x == b2.x ? Vec2(0) : two_linepoint(b1, b2, a1, a2);
    const float slope = (a2.y - a1.y) / (a2.x - a1.x), intercept = a1.y - slope * a1.x;
    float x = b1.x;
    if (b1.x != b2.x) {
        const float otherSlope = (b2.y - b1.y) / (b2.x - b1.x);
        if (otherSlope == slope)
            return {};
        x = (b1.y - otherSlope * b1.x - intercept) / (slope - otherSlope);
    }
    return {x, slope * x + intercept};
}

Vec2 para_line(float a, float b, Vec2 n1, Vec2 n2)
{
    const auto at = [&](float x) { return Vec2(x, a * x * x + b * x); };
    const Vec2 low = glm::min(n1, n2), high = glm::max(n1, n2);
    if (n1.x == n2.x)
        return n1.x > 0 && low.y < at(n1.x).y && at(n1.x).y < high.y ? at(n1.x) : Vec2(0);
    const float slope = (n2.y - n1.y) / (n2.x - n1.x);
    if (const auto roots = Roots(a, b - slope, slope * n1.x - n1.y))
        for (float x : {roots->first, roots->second})
            if (low.x <= x && x <= high.x)
                return at(x);
    return {};
}

float PointToSegDist(Vec2 point, Vec2 a, Vec2 b)
{
    // This is the squared distance, to be compared with squared limits.
    return SqrLength(point - Lerp(a, b, Dot(point - a, b - a) / SqrLength(b - a)));
}

line_cylinder SqureDistanceSegmentToSegment(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, float radius, float ballRadius)
{
    const glm::dvec3 way(p2 - p1);
    const double length = glm::length(way);
    const MovingPoint ball(p1, length > 0 ? way / length : glm::dvec3(kUp), length);
    const Contact contact = ball.Against(Capsule{p3, p4, radius + ballRadius});
    if (contact.kind == Contact::Kind::Miss)
        return {};
    return {true, Vec3(contact.point), UnitOrZero(Vec3(contact.normal))};
}

float Solvef(const std::function<float(float)>& f, float l, float r)
{
    return Bisect(f, l, r, 0.00002f);
}

double Solvefd(const std::function<double(double)>& f, double l, double r)
{
    return Bisect(f, l, r, double{0.000001f});
}

int SolveI(const std::function<double(int)>& f, int l, int r)
{
    while (l < r) {
        // The extra 1 keeps the middle above `l`, or two neighbours would loop forever. For i -
        // 5.5 on 0 to 8 it tries 5, 7 and 6 and returns 5, the last number not above 0.
        const int middle = std::midpoint(l, r) + 1;
        if (f(middle) > 0)
            r = middle - 1;
        else
            l = middle;
    }
    return r;
}

Vec3 Solvefv(const std::function<float(Vec3)>& f, Vec3 l, Vec3 r)
{
    // The length is squared, so the ends stop about 0.0045 apart. Unlike in the scalar search, `l`
    // moves to where `f` is not negative.
    while (SqrLength(l - r) >= 0.00002f) {
        const Vec3 middle = (l + r) / 2.0f;
        if (middle == l || middle == r || !IsFinite(middle))
            break;
        (f(middle) >= 0 ? l : r) = middle;
    }
    return l;
}

float Root2(float a, float b, float c)
{
    const auto roots = Roots(a, b, c);
    // x² - x - 2 has the roots -1 and 2, and gives 2. If neither is positive, the larger one is
    // returned.
    return !roots ? NoAnchorHeight : roots->first > 0 ? roots->first : roots->second;
}

float Root2New(float a, float b, float c)
{
    const auto roots = Roots(a, b, c);
    return roots ? roots->first : 0;
}

SideSpinRange sideSpinRange(Vec3 n, Vec3 d)
{
    const float lean = UnitOrZero(Cross(d, n)).y;
    // The factor is 40 / π, so a right angle gives 20; a lean of 0.5 gives 60 degrees and a range
    // from -13.3 to 20.
    const float limit = Acos(lean) * 12.732395f;
    return lean >= 0 ? SideSpinRange{-limit, 20} : SideSpinRange{-20, limit};
}

int BinarySearch(std::span<const float> values, int low, int high, float key)
{
    if (low < 0 || high < low || high >= std::ssize(values))
        return -1;
    while (high - low >= 3) {
        const int middle = std::midpoint(low, high);
        if (key < values[middle])
            high = middle - 1;
        else
            low = middle + 1;
    }
    // No match is checked: the search stops at three entries or fewer and returns their middle, a
    // position near the key.
    return std::midpoint(low, high);
}

bool IsEqual(float a, float b)
{
    // From 128 up, neighbouring floats lie further apart than this, so just identical numbers
    // pass.
    return Abs(a - b) < 0.00001f;
}

float FixFloat(float f)
{
    return Significant(f, 100000);
}

float FixFloat5(float f)
{
    return Significant(f, 10000);
}

} // namespace dischost::DiscPhy::MathHelper
