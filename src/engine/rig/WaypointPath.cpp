/*
 * Lays a smooth curve through waypoints and converts between places on it and metres or fractions
 * of its length. CubicAt picks the segment of a place and builds its polynomial from four knots;
 * position, direction, roll and the samples are read from that. The conversions use a table of
 * summed chord lengths, which Distances fills on first use and both setters empty. Curve and table
 * are in the object's own space, so they stay valid while the object moves.
 */
#include "engine/rig/WaypointPath.h"

#include "engine/assets/Fields.h"

#include <algorithm>

namespace dischost {
namespace {

// More samples make metres and FindClosest more exact, but lengthen the table and the walk of
// FindClosest in proportion.
constexpr int kSamplesPerSegment = 32;

} // namespace

void Waypoint::Declare(Fields& fields)
{
    fields("position", position);
    fields("roll", roll);
}

void WaypointPath::SetWaypoints(std::vector<Waypoint> waypoints)
{
    waypoints_ = std::move(waypoints);
    distances_.clear();
}

void WaypointPath::SetLooped(bool looped)
{
    looped_ = looped;
    distances_.clear();
}

float WaypointPath::ToPlace(float value, PathUnits units) const
{
    if (units == PathUnits::Waypoints || waypoints_.size() < 2)
        return Confined(value, end());
    const std::vector<float>& distances = Distances();
    const float metres = Confined(units == PathUnits::Fraction ? value * length() : value, length());
    // Leaving the first and last entries out of the search keeps next[-1] and *next inside the
    // table, even at zero and at the full length. On a straight path between two waypoints 10
    // metres apart the samples are 0.3125 metres apart: 2.5 metres is sample 8, which gives the
    // place 8 / 32 = 0.25.
    const auto next = std::upper_bound(distances.begin() + 1, distances.end() - 1, metres);
    const auto sample = static_cast<float>(next - distances.begin() - 1);
    return (sample + InverseLerp(next[-1], *next, metres)) / kSamplesPerSegment;
}

float WaypointPath::FromPlace(float place, PathUnits units) const
{
    place = Confined(place, end());
    if (units == PathUnits::Waypoints || waypoints_.size() < 2)
        return place;
    const float samples = place * kSamplesPerSegment;
    // At the end of three segments samples is 96, but the last chord starts at 95. The limit keeps
    // sample + 1 in the table, and the weight becomes 1.
    const int sample = std::min(ToInt(samples), SegmentCount() * kSamplesPerSegment - 1);
    const float metres = Lerp(Distances()[sample], Distances()[sample + 1], samples - sample);
    return units == PathUnits::Metres ? metres : InverseLerp(0, length(), metres);
}

Vec3 WaypointPath::PositionAt(float place) const
{
    return transform().position() + transform().rotation() * Vec3(CubicAt(place).value());
}

Vec3 WaypointPath::DirectionAt(float place) const
{
    return transform().rotation() * Normalized(Vec3(CubicAt(place).slope()));
}

float WaypointPath::RollAt(float place) const
{
    return CubicAt(place).value().w;
}

float WaypointPath::FindClosest(Vec3 point) const
{
    const Vec3 local = glm::conjugate(transform().rotation()) * (point - transform().position());
    float best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    Vec3 from = SamplePoint(0);
    for (int sample = 0; sample < SegmentCount() * kSamplesPerSegment; ++sample) {
        const Vec3 chord = SamplePoint(sample + 1) - from;
        // The point is projected onto the chord, so the result is nearest on the sampled line and
        // only close to nearest on the curve. At equal distances the earlier place stays.
        const float t = InverseLerp(0, glm::dot(chord, chord), glm::dot(local - from, chord));
        if (const float distance = glm::distance(local, from + chord * t); distance < bestDistance) {
            bestDistance = distance;
            best = (sample + t) / kSamplesPerSegment;
        }
        from += chord;
    }
    return best;
}

void WaypointPath::Declare(Fields& fields)
{
    fields("waypoints", waypoints_);
    fields("looped", looped_);
}

int WaypointPath::SegmentCount() const
{
    const int count = static_cast<int>(waypoints_.size());
    return count < 2 ? 0 : looped_ ? count : count - 1;
}

float WaypointPath::Confined(float value, float limit) const
{
    // On a loop of 4 segments, -0.5 becomes -0.5 + 4 = 3.5. A value equal to the limit is left
    // alone, so the end does not jump back to the start.
    if (looped_ && (value < 0 || value > limit))
        value -= limit * std::floor(value / limit);
    // A value that is not a number fails the comparison and becomes 0, as happens when the limit
    // above is zero.
    return value > 0 ? std::min(value, limit) : 0;
}

/// An open path goes on straight for one waypoint beyond each end.
Vec4 WaypointPath::Knot(int index) const
{
    const int count = static_cast<int>(waypoints_.size());
    if (!looped_ && index < 0)
        return 2.0f * Knot(0) - Knot(1);
    if (!looped_ && index >= count)
        return 2.0f * Knot(count - 1) - Knot(count - 2);
    // CubicAt asks for knots from one before the first to one after the closing one; adding count
    // keeps the remainder from being negative at -1.
    const Waypoint& waypoint = waypoints_[(index + count) % count];
    return {waypoint.position, waypoint.roll};
}

/// A Catmull-Rom segment: at each waypoint the curve runs parallel to the line between its neighbours.
WaypointPath::Cubic WaypointPath::CubicAt(float place) const
{
    if (waypoints_.size() < 2)
        return {{waypoints_.empty() ? Vec4(0) : Knot(0)}};
    place = Confined(place, end());
    // The end belongs to the last segment with t = 1, as no segment starts there.
    const int i = std::min(ToInt(place), SegmentCount() - 1);
    const Vec4 from = Knot(i), to = Knot(i + 1);
    const Vec4 leave = (to - Knot(i - 1)) * 0.5f, arrive = (Knot(i + 2) - from) * 0.5f;
    // These coefficients make the cubic start at from with slope leave, and reach to with slope
    // arrive at t = 1.
    return {{from, leave, 3.0f * (to - from) - 2.0f * leave - arrive, 2.0f * (from - to) + leave + arrive}, place - i};
}

Vec3 WaypointPath::SamplePoint(std::size_t sample) const
{
    return Vec3(CubicAt(static_cast<float>(sample) / kSamplesPerSegment).value());
}

const std::vector<float>& WaypointPath::Distances() const
{
    if (distances_.empty()) {
        // The extra entry is the zero at the start. It is there even without segments, so length()
        // can read back() on a path of any size.
        distances_.resize(SegmentCount() * kSamplesPerSegment + 1);
        for (std::size_t i = 1; i < distances_.size(); ++i)
            distances_[i] = distances_[i - 1] + glm::distance(SamplePoint(i - 1), SamplePoint(i));
    }
    return distances_;
}

} // namespace dischost
