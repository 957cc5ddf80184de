/*
 * Fits a root canvas to the screen or to its camera's view, and converts between screen points and
 * points on its rectangles. Nested canvases ask their root for the mode, camera and scale factor.
 * FitToScreen sets the scale factor first, since the size and scale given to Place depend on it.
 * ScreenToLocal gets a ray from the nearest canvas and passes it to HitPlane.
 */
#include "engine/canvas/Canvas.h"

#include "engine/assets/Fields.h"
#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Canvases.h"
#include "engine/render/Camera.h"

namespace dischost {

void Canvas::SetOverrideSorting(bool overrides)
{
    if (std::exchange(overrideSorting_, overrides) != overrides)
        InvalidateCanvas();
}

void Canvas::SetSortingOrder(int order)
{
    if (std::exchange(sortingOrder_, order) != order)
        InvalidateCanvas();
}

Canvas& Canvas::rootCanvas()
{
    const Transform* parent = transform().parent();
    Canvas* above = parent ? parent->sceneObject().GetComponentInParent<Canvas>() : nullptr;
    if (above)
        return above->rootCanvas();
    // Several canvases on one object agree on the first as their root.
    Canvas* first = sceneObject().GetComponent<Canvas>();
    return first ? *first : *this;
}

Camera* Canvas::eventCamera()
{
    const Canvas& root = rootCanvas();
    if (root.isOverlay())
        return nullptr;
    // A camera canvas without a camera has counted as an overlay above, so only a world canvas
    // falls back to the main camera.
    return root.worldCamera ? root.worldCamera.get() : Camera::Main();
}

bool Canvas::isOverlay() const
{
    return renderMode == RenderMode::Overlay || (renderMode == RenderMode::Camera && !worldCamera);
}

std::optional<Ray> Canvas::ScreenPointToRay(Vec2 screenPoint)
{
    if (rootCanvas().isOverlay())
        return Ray{Vec3(screenPoint, 0), kForward};
    const Camera* camera = eventCamera();
    return camera ? std::optional(camera->ScreenPointToRay(screenPoint)) : std::nullopt;
}

Vec2 Canvas::WorldToScreen(Vec3 point)
{
    const Camera* camera = eventCamera();
    return camera ? camera->WorldToScreenPoint(point) : point;
}

void Canvas::FitToScreen()
{
    if (&rootCanvas() != this)
        return;
    if (renderMode == RenderMode::World)
        return SetScaleFactor(1);

    const Application& application = Global<Application>();
    const Camera* camera = eventCamera();
    const Vec2 pixels = camera ? camera->pixelRect().size() : Vec2(application.screenWidth, application.screenHeight);
    const auto* scaler = sceneObject().GetComponent<CanvasScaler>();
    SetScaleFactor(scaler && scaler->enabled() ? scaler->ScaleFor(pixels) : 1);

    Vec3 center(pixels / 2.0f, 0);
    float pixelSize = 1;
    if (camera) {
        center = camera->ViewportToWorldPoint({0.5f, 0.5f, planeDistance});
        // The two points are one view height apart, so this is the world size of a pixel. A view
        // 10 units high over 1000 pixels gives 0.01; with a scale factor of 2 the canvas is 500
        // units high at scale 0.02, which fills the 10 again.
        pixelSize = glm::distance(camera->ViewportToWorldPoint({0.5f, 1.5f, planeDistance}), center) / pixels.y;
    }
    // A view without height makes the pixel size infinite or NaN, and the canvas then stays where
    // it was.
    if (IsFinite(Vec4(center, pixelSize)))
        Place(center, camera ? camera->transform().rotation() : kNoRotation, pixels / scaleFactor_,
              pixelSize * scaleFactor_);
}

void Canvas::SetScaleFactor(float scale)
{
    if (std::exchange(scaleFactor_, scale) != scale)
        content_.Invalidate();
}

/// Works out each value afresh from the parent, so that placing it again changes nothing, not even by rounding.
void Canvas::Place(Vec3 center, Quat rotation, Vec2 size, float scale)
{
    Transform& own = transform();
    const Transform* parent = own.parent();
    const Vec3 local = parent ? parent->InverseTransformPoint(center) : center;
    const Vec2 anchor = parent ? parent->rect().min() : Vec2(0);
    own.SetLayout({Vec2(0), Vec2(0), Vec2(0.5f), Vec2(local) - anchor, size});
    if (own.localPosition().z != local.z)
        own.SetLocalPosition(local);
    own.SetRotation(rotation);
    // Cancels the parent's scale: 0.02 under a parent of scale 2 becomes 0.01. A parent flattened
    // to 0 on an axis gives no finite value, and the old scale stays.
    if (const Vec3 localScale = scale / (parent ? parent->worldScale() : Vec3(1)); IsFinite(localScale))
        own.SetLocalScale(localScale);
}

void Canvas::Declare(Fields& fields)
{
    fields("renderMode", renderMode);
    fields("worldCamera", worldCamera);
    fields("planeDistance", planeDistance);
    fields("overrideSorting", overrideSorting_);
    fields("sortingOrder", sortingOrder_);
}

void Canvas::OnEnable()
{
    CanvasElement::OnEnable();
    Global<Canvases>().Add(*this);
}

void Canvas::OnDisable()
{
    content_.Clear();
    Global<Canvases>().Remove(*this);
}

void Canvas::OnDestroy()
{
    Global<Canvases>().InvalidateAll();
}

std::optional<PlaneHit> HitPlane(const Transform& rect, const Ray& ray)
{
    // Without an inverse matrix, which a rectangle scaled flat would not have.
    const Mat4& m = rect.localToWorld();
    // Solves origin + t * direction = m[3] + x * right + y * up for x, y and t. For a ray from (3,
    // 4, 0) along (0, 0, 1) and an unscaled, unrotated rectangle at (0, 0, 5), offset is (3, 4,
    // -5), across is (-4, 3, 0) and the hit is (3, 4, 5).
    const Vec3 right(m[0]);
    const Vec3 up(m[1]);
    const Vec3 normal = glm::cross(right, up);
    const Vec3 offset = ray.origin - Vec3(m[3]);
    const Vec3 across = glm::cross(ray.direction, offset);
    const Vec3 hit = Vec3(glm::dot(across, up), -glm::dot(across, right), -glm::dot(offset, normal)) /
                     glm::dot(ray.direction, normal);
    // A ray parallel to the plane, or a rectangle scaled to 0 in x or y, divides by zero and gives
    // no hit.
    return IsFinite(hit) ? std::optional<PlaneHit>({Vec2(hit), hit.z}) : std::nullopt;
}

std::optional<Vec2> ScreenToLocal(const Transform& rect, Vec2 screenPoint)
{
    Canvas* canvas = rect.sceneObject().GetComponentInParent<Canvas>();
    const std::optional<Ray> ray = canvas ? canvas->ScreenPointToRay(screenPoint) : std::nullopt;
    const std::optional<PlaneHit> hit = ray ? HitPlane(rect, *ray) : std::nullopt;
    return hit ? std::optional(hit->local) : std::nullopt;
}

} // namespace dischost
