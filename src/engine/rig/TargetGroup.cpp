/*
 * Reduces a list of weighted targets to one centre and one radius. Measure goes through the list
 * twice, because the radius needs the finished centre and the heaviest weight. While enabled, a
 * group is in the global list of its kind.
 */
#include "engine/rig/TargetGroup.h"

#include "engine/assets/Fields.h"
#include "engine/base/Global.h"
#include "engine/render/EnabledList.h"

namespace dischost {
namespace {

// Both passes use this test, so they skip the same targets, and a negative weight cannot upset the
// sums.
bool Counts(const GroupTarget& target)
{
    return target.transform && target.weight > 0;
}

} // namespace

void GroupTarget::Declare(Fields& fields)
{
    fields("transform", transform);
    fields("weight", weight);
    fields("radius", radius);
}

TargetGroup::Extent TargetGroup::Measure() const
{
    Vec3 sum{};
    float total = 0, heaviest = 0;
    for (const GroupTarget& target : targets) {
        if (!Counts(target))
            continue;
        sum += target.transform->position() * target.weight;
        total += target.weight;
        heaviest = std::max(heaviest, target.weight);
    }

    Extent extent{total > 0 ? sum / total : transform().position()};
    for (const GroupTarget& target : targets) {
        if (!Counts(target))
            continue;
        const float reach = glm::distance(target.transform->position(), extent.center) + target.radius;
        // Weights 1 and 0.5 at x = 0 and 3, without radii, put the centre at 1. The lighter is 2
        // away but counts for half, so the radius is 1.
        extent.radius = std::max(extent.radius, reach * target.weight / heaviest);
    }
    return extent;
}

void TargetGroup::Declare(Fields& fields)
{
    fields("targets", targets);
}

void TargetGroup::OnEnable()
{
    Global<EnabledList<TargetGroup>>().Add(*this);
}

void TargetGroup::OnDisable()
{
    Global<EnabledList<TargetGroup>>().Remove(*this);
}

} // namespace dischost
