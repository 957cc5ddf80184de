/*
 * Maps between the world, the viewport and screen pixels for one camera, and tests boxes against
 * the space that it sees. World points go through the view matrix into camera space, where
 * HalfExtent gives half the size of the view at a distance; the projection, the point conversions
 * and the perspective rays share it, so they agree. Enabled cameras enter a global list that Main
 * and All read.
 */
#include "engine/render/Camera.h"

#include "engine/assets/Fields.h"
#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/render/EnabledList.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace dischost {

Frustum::Frustum(const Mat4& worldToClip)
{
    // In clip space a point is inside when -w <= x <= w, and likewise for y and z. Each half of
    // that is a plane: x >= -w means that the last row plus the x row, dotted with the point, is
    // not negative.
    const Mat4 rows = glm::transpose(worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = rows[3] + rows[axis];
        planes_[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& bounds) const
{
    const Vec4 center(bounds.center(), 1);
    const Vec3 half = bounds.size() * 0.5f;
    return !bounds.IsEmpty() && std::ranges::all_of(planes_, [&](const Vec4& plane) {
        // The second term is how far the box reaches along the plane's normal. Only the sign
        // counts, so the planes need not have unit length.
        return glm::dot(plane, center) + glm::dot(glm::abs(Vec3(plane)), half) >= 0;
    });
}

Camera* Camera::Main()
{
    for (Camera* camera : All())
        if (camera->sceneObject().tag == "MainCamera")
            return camera;
    return nullptr;
}

const std::vector<Camera*>& Camera::All()
{
    return Global<EnabledList<Camera>>().all();
}

Rect Camera::pixelRect() const
{
    const Application& application = Global<Application>();
    const Vec2 size =
        IsLive(targetTexture) ? targetTexture->size() : Vec2(application.screenWidth, application.screenHeight);
    // Edges are rounded, not sizes, so viewports that meet share an edge: split at 0.3333 on 1000
    // pixels, one ends and the other starts at 333.
    const auto pixel = [&](Vec2 p) { return glm::round(Vec2(Clamp01(p.x), Clamp01(p.y)) * size); };
    return Rect::Between(pixel(rect.min()), glm::max(pixel(rect.min()), pixel(rect.max())));
}

float Camera::aspect() const
{
    if (aspect_)
        return *aspect_;
    const Rect pixels = pixelRect();
    return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Mat4 Camera::worldToCameraMatrix() const
{
    if (view_)
        return *view_;
    // The conjugate undoes a unit rotation. The object's scale is left out, so it does not affect
    // the view.
    const Quat back = glm::conjugate(transform().rotation());
    return Compose(back * -transform().position(), back, Vec3(1));
}

Mat4 Camera::projectionMatrix() const
{
    const Vec2 half = HalfExtent(nearClipPlane);
    return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane)
                        : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
}

Vec2 Camera::HalfExtent(float distance) const
{
    // At 60 degrees and a distance of 10 the half height is 10 * tan(30 degrees) = 5.77; an
    // orthographic view has the same extent at each distance.
    const float height = orthographic ? orthographicSize : distance * std::tan(fieldOfView * kDegreesToRadians / 2);
    return {height * aspect(), height};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const
{
    const Vec3 seen = TransformPoint(worldToCameraMatrix(), world);
    const Vec2 half = HalfExtent(seen.z);
    // A point beside the eye has no place in the picture.
    if (half.y == 0)
        return {0, 0, seen.z};
    return {Vec2(seen) / half * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const
{
    const Vec3 seen((Vec2(viewport) * 2.0f - 1.0f) * HalfExtent(viewport.z), viewport.z);
    return TransformPoint(glm::inverse(worldToCameraMatrix()), seen);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const
{
    const Rect pixels = pixelRect();
    return {pixels.min() + Vec2(viewport) * pixels.size(), viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const
{
    const Rect pixels = pixelRect();
    return {(Vec2(screen) - pixels.min()) / glm::max(pixels.size(), 1.0f), screen.z};
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const
{
    // A perspective ray passes through the point at distance 1; orthographic rays are parallel,
    // and only their origins differ.
    const Vec3 seen(orthographic ? Vec2(0) : (viewport * 2.0f - 1.0f) * HalfExtent(1), 1);
    return {ViewportToWorldPoint({viewport, nearClipPlane}),
            Normalized(TransformVector(glm::inverse(worldToCameraMatrix()), seen))};
}

void Camera::CopyFrom(const Camera& other)
{
    FieldsOf(*this).Copy(FieldsOf(const_cast<Camera&>(other)));
    // Declare does not list view_, so it is copied by hand.
    view_ = other.view_;
    transform().SetPosition(other.transform().position());
    transform().SetRotation(other.transform().rotation());
}

void Camera::Declare(Fields& fields)
{
    fields("clearFlags", clearFlags);
    fields("backgroundColor", backgroundColor);
    fields("cullingMask", cullingMask);
    fields("depth", depth);
    fields("rect", rect);
    fields("targetTexture", targetTexture);
    fields("orthographic", orthographic);
    fields("fieldOfView", fieldOfView);
    fields("orthographicSize", orthographicSize);
    fields("nearClipPlane", nearClipPlane);
    fields("farClipPlane", farClipPlane);
    fields("aspect", aspect_);
}

void Camera::OnEnable()
{
    Global<EnabledList<Camera>>().Add(*this);
}

void Camera::OnDisable()
{
    Global<EnabledList<Camera>>().Remove(*this);
}

} // namespace dischost
