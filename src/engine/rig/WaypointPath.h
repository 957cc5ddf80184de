#pragma once

#include "engine/base/Enum.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

struct Waypoint {
    Vec3 position{};
    float roll = 0; ///< degrees

    void Declare(Fields& fields);
};

/// How a place on a path is given: 1.5 waypoints is midway from the second to the third; a fraction is of the length.
enum class PathUnits { Waypoints, Metres, Fraction };
DISCHOST_ENUM(PathUnits, Waypoints, Metres, Fraction)

/// A smooth curve through waypoints, which move and turn with its object but do not scale with it.
///
/// Places are in PathUnits::Waypoints and results in the world. A place beyond an end means that end, or on a looped
/// path goes round again. A path without waypoints is the point where its object is.
class WaypointPath final : public Component {
public:
    const std::vector<Waypoint>& waypoints() const { return waypoints_; }
    void SetWaypoints(std::vector<Waypoint> waypoints);
    bool looped() const { return looped_; }
    void SetLooped(bool looped);

    /// The place where it ends.
    float end() const { return static_cast<float>(SegmentCount()); }
    float length() const { return Distances().back(); }
    float ToPlace(float value, PathUnits units) const;
    float FromPlace(float place, PathUnits units) const;

    Vec3 PositionAt(float place) const;
    /// Of length 1, or zero where the path does not move.
    Vec3 DirectionAt(float place) const;
    float RollAt(float place) const;
    /// The place nearest to a point of the world.
    float FindClosest(Vec3 point) const;

    void Declare(Fields& fields) override;

private:
    /// Position and roll as c[0] + c[1]·t + c[2]·t² + c[3]·t³ between two waypoints, and the t of some place.
    struct Cubic {
        std::array<Vec4, 4> c{};
        float t = 0;

        Vec4 value() const { return c[0] + t * (c[1] + t * (c[2] + t * c[3])); }
        Vec4 slope() const { return c[1] + t * (2.0f * c[2] + 3 * t * c[3]); }
    };

    int SegmentCount() const;
    float Confined(float value, float limit) const;
    Vec4 Knot(int index) const;
    Cubic CubicAt(float place) const;
    Vec3 SamplePoint(std::size_t sample) const;
    const std::vector<float>& Distances() const;

    std::vector<Waypoint> waypoints_;
    bool looped_ = false;
    mutable std::vector<float> distances_; ///< from the start to each sample; empty until asked for
};

} // namespace dischost
