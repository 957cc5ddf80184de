#pragma once

#include "engine/base/Enum.h"
#include "engine/canvas/CanvasContent.h"
#include "engine/canvas/CanvasElement.h"

namespace dischost {

class Camera;

enum class RenderMode {
    Overlay, ///< over everything that the cameras drew; its world units are screen pixels
    Camera,  ///< fills the view of its camera, which draws it; without a camera it is an overlay
    World,   ///< lies in the scene like any other object
};
DISCHOST_ENUM(RenderMode, Overlay, Camera, World)

/// Draws the graphics on its object and below, in the order of the hierarchy; while it is disabled they are hidden.
/// The topmost canvas is the root, whose mode and camera hold for all the canvases inside it.
class Canvas final : public CanvasElement {
public:
    RenderMode renderMode = RenderMode::Overlay;
    /// The camera that it fills or, in the world, that the pointer looks through instead of the main camera.
    Handle<Camera> worldCamera;
    float planeDistance = 100;

    /// Whether a nested canvas is drawn by its own sorting order, and not in its place in the hierarchy.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool overrides);
    /// Higher ones are drawn later and hit first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    Canvas& rootCanvas();
    /// Pixels to a unit; 1 in the world.
    float scaleFactor() { return rootCanvas().scaleFactor_; }
    /// The camera that screen points refer to. Null for an overlay, and for a world canvas with no camera to use.
    Camera* eventCamera();
    /// Of a root: whether it is drawn as an overlay.
    bool isOverlay() const;

    /// Nothing for a world canvas with no camera to use.
    std::optional<Ray> ScreenPointToRay(Vec2 screenPoint);
    Vec2 WorldToScreen(Vec3 point);

    /// Sizes and places a screen-space root. It happens by itself before the events and before drawing.
    void FitToScreen();

    /// Empty unless it is a root.
    CanvasContent& content() { return content_; }

    void Declare(Fields& fields) override;
    void OnEnable() override;
    void OnStart() override { FitToScreen(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetScaleFactor(float scale);
    void Place(Vec3 center, Quat rotation, Vec2 size, float scale);

    CanvasContent content_{*this};
    float scaleFactor_ = 1;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

struct PlaneHit {
    Vec2 local;     ///< in the rectangle's space
    float distance; ///< along the ray; negative behind its origin
};

/// Where the line of `ray` meets the plane of `rect`, if it does.
std::optional<PlaneHit> HitPlane(const Transform& rect, const Ray& ray);

/// Where a screen point lies in the space of `rect`. Nothing outside a canvas, or for a rectangle seen edge-on.
std::optional<Vec2> ScreenToLocal(const Transform& rect, Vec2 screenPoint);

} // namespace dischost
