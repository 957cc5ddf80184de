#include "engine/lines/TrailRenderer.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Global.h"

namespace dischost {
namespace {

constexpr std::size_t kMaxPoints = 1 << 14;

} // namespace

void TrailRenderer::Declare(Fields& fields)
{
    RibbonRenderer::Declare(fields);
    fields("time", time);
    fields("minVertexDistance", minVertexDistance);
    fields("emitting", emitting);
}

void TrailRenderer::OnLateUpdate()
{
    const double now = Global<Clock>().time();
    if (emitting && !wasEmitting_)
        Clear();
    wasEmitting_ = emitting;
    if (emitting)
        Extend({transform().position(), now});
    DropBefore(now - time);
}

void TrailRenderer::OnDisable()
{
    RibbonRenderer::OnDisable();
    Clear();
}

void TrailRenderer::Extend(Point point)
{
    // While the object rests, its last point must age for the tail to catch up.
    if (!points_.empty() && points_.front().position == point.position)
        return;
    if (points_.size() >= 2 && !(glm::distance(points_[0].position, points_[1].position) > minVertexDistance))
        points_.pop_front();
    points_.push_front(point);
    if (points_.size() > kMaxPoints)
        points_.pop_back();
}

void TrailRenderer::DropBefore(double oldest)
{
    while (!points_.empty() && points_.back().time < oldest) {
        const Point gone = points_.back();
        points_.pop_back();
        // The tail slides along its last stretch instead of losing it at once.
        if (!points_.empty() && points_.back().time > oldest) {
            const auto t = static_cast<float>((oldest - gone.time) / (points_.back().time - gone.time));
            points_.push_back({Lerp(gone.position, points_.back().position, t), oldest});
        }
    }
}

void TrailRenderer::Trace(std::vector<Vec3>& path) const
{
    // The object may have been moved again since the late update.
    if (emitting && wasEmitting_)
        path.push_back(transform().position());
    for (const Point& point : points_)
        path.push_back(point.position);
}

} // namespace dischost
