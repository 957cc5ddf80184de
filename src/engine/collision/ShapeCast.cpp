#include "engine/collision/ShapeCast.h"

#include <algorithm>
#include <array>
#include <limits>

namespace dischost {
namespace {

using glm::dvec2;
using glm::dvec3;
using Kind = Contact::Kind;

constexpr dvec3 kAxes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

/// When an axis-aligned box that leaves the origin overlaps a convex shape. Each axis on which the two might be
/// apart narrows the span; after all such axes it is exact.
class OverlapSpan {
public:
    OverlapSpan(dvec3 half, dvec3 direction, double maxDistance)
        : half_(half), direction_(direction), leave_(maxDistance)
    {}

    /// The shape covers `min` to `max` along `axis`, which may have any length. False once the span is empty.
    bool Narrow(dvec3 axis, double min, double max)
    {
        const double radius = glm::dot(glm::abs(axis), half_);
        const double speed = glm::dot(axis, direction_);
        min -= radius;
        max += radius;
        if (speed == 0)
            return min <= 0 && max >= 0;
        if (const double enter = (speed > 0 ? min : max) / speed; enter > enter_) {
            enter_ = enter;
            normal_ = speed > 0 ? -axis : axis;
        }
        leave_ = std::min(leave_, (speed > 0 ? max : min) / speed);
        return enter_ <= leave_;
    }

    /// Without its point.
    Contact contact() const { return {enter_ > 0 ? Kind::Hit : Kind::OverlapsAtStart, enter_, {}, normal_}; }

private:
    dvec3 half_;
    dvec3 direction_;
    double enter_ = 0;
    double leave_;
    dvec3 normal_{};
};

/// The middle of what an axis-aligned box touches of some flat faces.
class ContactPatch {
public:
    ContactPatch(dvec3 center, dvec3 half) : center_(center), half_(half + kSlack) {}

    void Add(std::initializer_list<dvec3> face)
    {
        Polygon polygon;
        for (dvec3 corner : face)
            polygon.Add(corner - center_);
        for (int axis = 0; axis < 3; ++axis)
            polygon = Clipped(Clipped(polygon, axis, 1), axis, -1);
        for (int i = 0; i < polygon.count; ++i) {
            min_ = glm::min(min_, polygon.corners[i]);
            max_ = glm::max(max_, polygon.corners[i]);
        }
    }

    /// The patch is convex and lies in one of the box's faces, so the middle of its bounds is in it.
    dvec3 middle() const { return center_ + (min_ + max_) * 0.5; }

private:
    /// The faces only graze the box, and rounding could leave nothing of them.
    static constexpr double kSlack = 1e-7;

    struct Polygon {
        std::array<dvec3, 12> corners{};
        int count = 0;

        void Add(dvec3 corner)
        {
            if (count < std::ssize(corners))
                corners[count++] = corner;
        }
    };

    Polygon Clipped(const Polygon& polygon, int axis, double side) const
    {
        Polygon kept;
        for (int i = 0; i < polygon.count; ++i) {
            const dvec3 from = polygon.corners[i], to = polygon.corners[i + 1 < polygon.count ? i + 1 : 0];
            const double fromOut = from[axis] * side - half_[axis], toOut = to[axis] * side - half_[axis];
            if (fromOut <= 0)
                kept.Add(from);
            if ((fromOut <= 0) != (toOut <= 0))
                kept.Add(from + (to - from) * (fromOut / (fromOut - toOut)));
        }
        return kept;
    }

    dvec3 center_;
    dvec3 half_;
    dvec3 min_{std::numeric_limits<double>::max()};
    dvec3 max_{std::numeric_limits<double>::lowest()};
};

/// From the nearest point of an axis-aligned box around the origin to `point`.
dvec3 Beyond(dvec3 half, dvec3 point)
{
    return point - glm::clamp(point, -half, half);
}

/// The point of the line from `start` to `start + span` that is nearest to that box. The slope of the squared
/// distance rises along the line, and is straight between the places where the line crosses the box's planes.
dvec3 NearestOnLine(dvec3 half, dvec3 start, dvec3 span)
{
    const auto slopeAt = [&](double s) { return glm::dot(span, Beyond(half, start + span * s)); };
    double low = 0, lowSlope = slopeAt(0);
    if (lowSlope >= 0)
        return start;
    double high = 1, highSlope = slopeAt(1);
    if (highSlope <= 0)
        return start + span;
    for (int axis = 0; axis < 3; ++axis) {
        if (span[axis] == 0)
            continue;
        for (double plane : {-half[axis], half[axis]}) {
            const double s = (plane - start[axis]) / span[axis];
            if (s <= low || s >= high)
                continue;
            const double slope = slopeAt(s);
            (slope < 0 ? low : high) = s;
            (slope < 0 ? lowSlope : highSlope) = slope;
        }
    }
    return start + span * (low + (high - low) * (lowSlope / (lowSlope - highSlope)));
}

/// An axis-aligned box that leaves the origin, against a capsule. Their gap is convex in the distance travelled, so
/// Newton's steps close in on the contact from before it, and end far below what a float resolves.
Contact CastAtCapsule(dvec3 half, dvec3 direction, double maxDistance, dvec3 a, dvec3 b, double radius)
{
    constexpr double kClosed = 1e-10;
    constexpr int kMaxSteps = 64;

    Contact contact{Kind::OverlapsAtStart};
    for (int step = 0; step < kMaxSteps; ++step) {
        const dvec3 center = direction * contact.distance;
        const dvec3 nearest = NearestOnLine(half, a - center, b - a);
        const dvec3 apart = Beyond(half, nearest);
        const double length = glm::length(apart);
        contact.point = center + nearest - apart;
        if (length > kClosed)
            contact.normal = -apart;
        if (length - radius <= kClosed)
            break;
        const double closing = glm::dot(direction, apart) / length;
        if (!(closing > 0))
            return {};
        contact.kind = Kind::Hit;
        contact.distance += (length - radius) / closing;
        if (contact.distance > maxDistance)
            return {};
    }
    return contact;
}

double Wedge(dvec2 a, dvec2 b)
{
    return a.x * b.y - a.y * b.x;
}

} // namespace

glm::dmat3 AxesOf(const OrientedBox& box)
{
    const double x = box.rotation.x, y = box.rotation.y, z = box.rotation.z, w = box.rotation.w;
    const double s = 2 / (x * x + y * y + z * z + w * w);
    return {dvec3(1 - s * (y * y + z * z), s * (x * y + w * z), s * (x * z - w * y)),
            dvec3(s * (x * y - w * z), 1 - s * (x * x + z * z), s * (y * z + w * x)),
            dvec3(s * (x * z + w * y), s * (y * z - w * x), 1 - s * (x * x + y * y))};
}

dvec3 ReachOf(const glm::dmat3& axes, dvec3 half)
{
    return glm::abs(axes[0] * half.x) + glm::abs(axes[1] * half.y) + glm::abs(axes[2] * half.z);
}

MovingPoint::MovingPoint(Vec3 origin, dvec3 direction, double maxDistance)
    : origin_(origin), direction_(direction), maxDistance_(maxDistance)
{
    const dvec3 size = glm::abs(direction);
    along_ = size.y >= size.x && size.y >= size.z ? 1 : size.x >= size.z ? 0 : 2;
    across_[0] = (along_ + 1) % 3;
    across_[1] = (along_ + 2) % 3;
    shear_ = dvec2(direction[across_[0]], direction[across_[1]]) / direction[along_];
}

Contact MovingPoint::Against(const Triangle& triangle) const
{
    // Seen along the ray, a corner lands on the same spot whichever triangle it belongs to, and so neighbours agree
    // exactly on which side of their edge the ray passes.
    const auto project = [&](const Vec3& corner) {
        const float* p = &corner.x;
        const double* o = &origin_.x;
        const double depth = p[along_] - o[along_];
        return dvec3(dvec2(p[across_[0]] - o[across_[0]], p[across_[1]] - o[across_[1]]) - shear_ * depth, depth);
    };
    const dvec3 a = project(triangle.a), b = project(triangle.b), c = project(triangle.c);
    const dvec3 weights(Wedge(b, c), Wedge(c, a), Wedge(a, b));
    const double sum = weights.x + weights.y + weights.z;
    if (sum == 0 ||
        (std::min({weights.x, weights.y, weights.z}) < 0 && std::max({weights.x, weights.y, weights.z}) > 0))
        return {};

    const dvec2 barycentric = dvec2(weights.y, weights.z) / sum;
    const double distance = (a.z + (b.z - a.z) * barycentric.x + (c.z - a.z) * barycentric.y) / direction_[along_];
    if (!(distance >= 0 && distance <= maxDistance_))
        return {};
    const dvec3 corner(triangle.a);
    const dvec3 normal = glm::cross(dvec3(triangle.b) - corner, dvec3(triangle.c) - corner);
    if (normal == dvec3(0))
        return {};
    return {Kind::Hit, distance, origin_ + direction_ * distance, glm::dot(normal, direction_) > 0 ? -normal : normal,
            barycentric};
}

Contact MovingPoint::Against(const OrientedBox& box) const
{
    const glm::dmat3 axes = AxesOf(box);
    OverlapSpan span({}, direction_, maxDistance_);
    for (int i = 0; i < 3; ++i) {
        const double middle = glm::dot(axes[i], dvec3(box.center) - origin_), half = std::abs(box.halfExtents[i]);
        if (!span.Narrow(axes[i], middle - half, middle + half))
            return {};
    }
    Contact contact = span.contact();
    contact.point = origin_ + direction_ * contact.distance;
    return contact;
}

Contact MovingPoint::Against(const Capsule& capsule) const
{
    Contact contact = CastAtCapsule({}, direction_, maxDistance_, dvec3(capsule.a) - origin_,
                                    dvec3(capsule.b) - origin_, capsule.radius);
    contact.point += origin_;
    return contact;
}

MovingBox::MovingBox(const OrientedBox& box, dvec3 direction, double maxDistance)
    : center_(box.center), axes_(AxesOf(box)), half_(glm::abs(box.halfExtents)), direction_(direction * axes_),
      maxDistance_(maxDistance)
{}

Contact MovingBox::Against(const Triangle& triangle) const
{
    const dvec3 a = ToLocal(triangle.a), b = ToLocal(triangle.b), c = ToLocal(triangle.c);
    OverlapSpan span(half_, direction_, maxDistance_);
    const auto narrow = [&](dvec3 axis) {
        const double p = glm::dot(axis, a), q = glm::dot(axis, b), r = glm::dot(axis, c);
        return span.Narrow(axis, std::min(std::min(p, q), r), std::max(std::max(p, q), r));
    };
    if (!narrow(glm::cross(b - a, c - a)))
        return {};
    for (dvec3 axis : kAxes)
        if (!narrow(axis) || !narrow(glm::cross(axis, b - a)) || !narrow(glm::cross(axis, c - b)) ||
            !narrow(glm::cross(axis, a - c)))
            return {};

    Contact contact = span.contact();
    if (contact.kind != Kind::Hit)
        return contact;
    ContactPatch patch(direction_ * contact.distance, half_);
    patch.Add({a, b, c});
    contact.point = patch.middle();
    return ToWorld(contact);
}

Contact MovingBox::Against(const OrientedBox& box) const
{
    const glm::dmat3 worldAxes = AxesOf(box);
    const glm::dmat3 axes(worldAxes[0] * axes_, worldAxes[1] * axes_, worldAxes[2] * axes_);
    const dvec3 center = ToLocal(box.center), half(glm::abs(box.halfExtents));
    OverlapSpan span(half_, direction_, maxDistance_);
    const auto narrow = [&](dvec3 axis) {
        const double middle = glm::dot(axis, center), radius = glm::dot(glm::abs(axis * axes), half);
        return span.Narrow(axis, middle - radius, middle + radius);
    };
    if (!narrow(axes[0]) || !narrow(axes[1]) || !narrow(axes[2]))
        return {};
    for (dvec3 axis : kAxes)
        if (!narrow(axis) || !narrow(glm::cross(axis, axes[0])) || !narrow(glm::cross(axis, axes[1])) ||
            !narrow(glm::cross(axis, axes[2])))
            return {};

    Contact contact = span.contact();
    if (contact.kind != Kind::Hit)
        return contact;
    ContactPatch patch(direction_ * contact.distance, half_);
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        const dvec3 out = axes[i] * half[i], u = axes[j] * half[j], v = axes[k] * half[k];
        for (dvec3 face : {center - out, center + out})
            patch.Add({face - u - v, face + u - v, face + u + v, face - u + v});
    }
    contact.point = patch.middle();
    return ToWorld(contact);
}

Contact MovingBox::Against(const Capsule& capsule) const
{
    return ToWorld(
        CastAtCapsule(half_, direction_, maxDistance_, ToLocal(capsule.a), ToLocal(capsule.b), capsule.radius));
}

Contact MovingBox::ToWorld(Contact contact) const
{
    contact.point = center_ + axes_ * contact.point;
    contact.normal = axes_ * contact.normal;
    return contact;
}

} // namespace dischost
