#pragma once

#include "engine/scene/SceneObject.h"

namespace dischost {

struct GroupTarget {
    Handle<Transform> transform;
    float weight = 1;
    float radius = 0;

    void Declare(Fields& fields);
};

/// Several things for a camera to follow or look at as one. The rig keeps its object at their centre, so they must not
/// be its descendants.
class TargetGroup final : public Component {
public:
    struct Extent {
        Vec3 center{};
        float radius = 0;
    };

    /// One that is absent, or has no weight, does not count.
    std::vector<GroupTarget> targets;

    /// Around the weighted mean of the targets. It holds the heaviest whole, and the others as far as their weight
    /// goes, so that a target can be faded out. Without targets it is the point where its object is.
    Extent Measure() const;
    void MoveToCenter() { transform().SetPosition(Measure().center); }

    void Declare(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace dischost
