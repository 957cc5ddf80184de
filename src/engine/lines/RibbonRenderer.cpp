/*
 * Turns a path of points into a strip of triangles that is rebuilt for the camera at each Submit.
 * The derived class supplies the path through Trace, in world space, which is why the mesh is
 * drawn with an identity matrix. The path and the strip live in members that are refilled on each
 * use, so TracePath has to run before TangentAt or BuildStrip.
 */
#include "engine/lines/RibbonRenderer.h"

#include "engine/assets/Fields.h"
#include "engine/base/Global.h"
#include "engine/lines/LineRenderer.h"
#include "engine/lines/TrailRenderer.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace dischost {

Bounds RibbonRenderer::bounds() const
{
    TracePath();
    if (path_.size() < 2)
        return {};
    Bounds bounds;
    for (const Vec3 point : path_)
        bounds.Include(point);
    // Half the greater width covers the whole ribbon, since widths between the ends are blended: 1
    // and 3 give 1.5. A negative width reaches just as far.
    const float reach = std::max(std::abs(startWidth), std::abs(endWidth)) / 2;
    return {bounds.min - reach, bounds.max + reach};
}

void RibbonRenderer::Submit(const Camera& camera, DrawList& list)
{
    TracePath();
    if (path_.size() < 2)
        return;
    BuildStrip(camera);
    mesh_->SetGeometry(vertices_, indices_);
    SubmitMesh(list, *mesh_, Mat4(1), "Particles/Alpha");
}

void RibbonRenderer::Declare(Fields& fields)
{
    Renderer::Declare(fields);
    fields("startWidth", startWidth);
    fields("endWidth", endWidth);
    fields("colorGradient", colorGradient);
    fields("facing", facing);
    fields("tileLength", tileLength);
}

/// Leaves only points between which there is a direction.
void RibbonRenderer::TracePath() const
{
    path_.clear();
    Trace(path_);
    // These go first, because a distance to such a point can be NaN, which never compares as less
    // and would keep the point.
    std::erase_if(path_, [](Vec3 point) { return !IsFinite(point); });
    const auto coincide = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-4f; };
    path_.erase(std::unique(path_.begin(), path_.end(), coincide), path_.end());
}

Vec3 RibbonRenderer::TangentAt(std::size_t index) const
{
    const std::size_t last = path_.size() - 1;
    const bool closed = path_.front() == path_.back();
    // The last point of a closed path repeats the first, so the neighbours skip it. With 5
    // entries, index 0 looks back to 3 and index 4 ahead to 1, which gives both ends of the seam
    // one tangent. At an open end the missing neighbour is the point itself and adds no direction.
    const std::size_t before = index > 0 ? index - 1 : closed ? last - 1 : 0;
    const std::size_t after = index < last ? index + 1 : closed ? 1 : last;
    return Normalized(path_[index] - path_[before]) + Normalized(path_[after] - path_[index]);
}

void RibbonRenderer::BuildStrip(const Camera& camera)
{
    const Mat4 cameraToWorld = glm::inverse(camera.worldToCameraMatrix());
    const auto normalAt = [&](Vec3 point) {
        if (facing != RibbonFacing::Camera)
            return facing == RibbonFacing::Up ? transform().up() : -transform().forward();
        // An orthographic camera looks along one direction everywhere; otherwise the direction
        // runs from the point to the camera's position.
        return camera.orthographic ? -Vec3(cameraToWorld[2]) : Vec3(cameraToWorld[3]) - point;
    };

    float length = 0;
    for (std::size_t i = 1; i < path_.size(); ++i)
        length += glm::distance(path_[i - 1], path_[i]);

    vertices_.clear();
    indices_.clear();
    float distance = 0;
    // The camera's x axis serves until a point yields a side of its own.
    Vec3 side = Vec3(cameraToWorld[0]);
    for (std::size_t i = 0; i < path_.size(); ++i) {
        const Vec3 point = path_[i];
        if (i > 0) {
            distance += glm::distance(path_[i - 1], point);
            const int n = static_cast<int>(vertices_.size());
            // n is the first vertex of the pair about to be added. For n = 2 the triangles are 0,
            // 1, 3 and 0, 3, 2.
            indices_.insert(indices_.end(), {n - 2, n - 1, n + 1, n - 2, n + 1, n});
        }
        // Where the path points straight at the viewer, or turns right round, it keeps the side that it had.
        if (const Vec3 across = Normalized(glm::cross(TangentAt(i), normalAt(point))); across != Vec3(0))
            side = across;

        // The length is not zero, as TracePath leaves neighbouring points apart and Submit demands
        // two of them.
        const float t = distance / length;
        const Vec3 half = side * (Lerp(startWidth, endWidth, t) / 2);
        const Color32 color = ToColor32(colorGradient.Evaluate(t));
        // With a tileLength of 2, u is 2.5 at distance 5; without one, u runs from 0 to 1 over the
        // whole path.
        const float u = tileLength > 0 ? distance / tileLength : t;
        vertices_.push_back({point - half, color, {u, 0}});
        vertices_.push_back({point + half, color, {u, 1}});
    }
}

void RegisterLineTypes()
{
    Global<ComponentTypes>().Add<LineRenderer>("LineRenderer").Add<TrailRenderer>("TrailRenderer");
}

} // namespace dischost
