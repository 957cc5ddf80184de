/*
 * Keeps the points of a line and appends them in world space to the path that the ribbon code asks
 * for.
 */
#include "engine/lines/LineRenderer.h"

#include "engine/assets/Fields.h"
#include "engine/base/Error.h"

namespace dischost {

void LineRenderer::SetPositionCount(int count)
{
    if (count < 0 || count > kMaxPositions)
        Fail("the line \"{}\" cannot have {} positions", name(), count);
    positions.resize(count, Vec3(0));
}

void LineRenderer::Declare(Fields& fields)
{
    RibbonRenderer::Declare(fields);
    fields("positions", positions);
    fields("useWorldSpace", useWorldSpace);
    fields("loop", loop);
}

std::size_t LineRenderer::Checked(int index) const
{
    if (index < 0 || index >= positionCount())
        Fail("the line \"{}\" has {} positions, and so none at {}", name(), positionCount(), index);
    return index;
}

void LineRenderer::Trace(std::vector<Vec3>& path) const
{
    for (const Vec3 position : positions)
        path.push_back(useWorldSpace ? position : transform().TransformPoint(position));
    // The path arrives empty, so its front is this line's first point. Repeating it makes both
    // ends equal, by which TangentAt knows a closed path. Two points are left open, as closing
    // them would only run back over the same segment.
    if (loop && positions.size() > 2)
        path.push_back(path.front());
}

} // namespace dischost
