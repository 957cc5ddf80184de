#pragma once

#include "engine/lines/RibbonRenderer.h"

#include <deque>

namespace dischost {

/// A ribbon that starts at its object and runs back along the way that this has come. It is cleared when disabled.
class TrailRenderer final : public RibbonRenderer {
public:
    /// How long a point lasts, in seconds of game time.
    float time = 1;
    /// How far the object moves before it leaves another point, in metres.
    float minVertexDistance = 0.1f;
    /// With false the trail is left behind to fade. Switching it on again starts a new one.
    bool emitting = true;

    int positionCount() const { return static_cast<int>(points_.size()); }
    /// Call it after moving the object by a leap.
    void Clear() { points_.clear(); }

    void Declare(Fields& fields) override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    struct Point {
        Vec3 position;
        double time;
    };

    void Extend(Point point);
    void DropBefore(double oldest);
    void Trace(std::vector<Vec3>& path) const override;

    /// The newest first. That one follows the object until it is far enough from the next to stay.
    std::deque<Point> points_;
    bool wasEmitting_ = true;
};

} // namespace dischost
