#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/LayerMask.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

/// What a camera wipes before it draws. Sky is that of the scene's Atmosphere, or without one the background colour.
enum class ClearFlags { Sky, SolidColor, Depth, Nothing };
DISCHOST_ENUM(ClearFlags, Sky, SolidColor, Depth, Nothing)

/// A second base for a component that reworks the image of the camera on its object. Those that are enabled run in the
/// order of the components. If one throws, that is logged and the image passes through.
class ImageEffect {
public:
    virtual ~ImageEffect() = default;

    /// Must fill `destination`, usually with `Graphics::Blit`.
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

/// The space that a camera sees.
class Frustum {
public:
    explicit Frustum(const Mat4& worldToClip);

    /// May be true for a box just outside a corner. False for an empty one.
    bool Touches(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> planes_;
};

/// Draws the scene, looking along its transform's z. Enabled cameras draw every frame, in the order of their depth.
///
/// Screen points are pixels of its target from the bottom left; viewport points go from 0 to 1 across its viewport.
/// In both, z is the distance in front of the camera.
class Camera final : public Component {
public:
    /// The first enabled camera whose object is tagged "MainCamera", or null.
    static Camera* Main();
    /// The enabled ones.
    static const std::vector<Camera*>& All();

    ClearFlags clearFlags = ClearFlags::Sky;
    Color backgroundColor{0.2f, 0.3f, 0.45f, 1};
    LayerMask cullingMask = kAllLayers;
    float depth = 0;
    /// The viewport, in fractions of the target.
    Rect rect{0, 0, 1, 1};
    /// Null for the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    bool orthographic = false;
    float fieldOfView = 60;     ///< vertical, in degrees
    float orthographicSize = 5; ///< half the height
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    /// The viewport in pixels.
    Rect pixelRect() const;

    /// Width over height: that of the viewport until it is set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    /// Into a space with x right, y up and z forward. It follows the transform until it is set.
    Mat4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Mat4& matrix) { view_ = matrix; }
    void ResetWorldToCameraMatrix() { view_.reset(); }
    Mat4 projectionMatrix() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    /// From the near plane, with a direction of length 1.
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const { return ViewportPointToRay(Vec2(ScreenToViewportPoint({screen, 0}))); }

    /// Takes every setting of `other`, and its place in the world.
    void CopyFrom(const Camera& other);

    /// Draws now, enabled or not. It may be called from `Renderer::onWillRender` of another camera's drawing.
    void Render();

    void Declare(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half the width and height of the view at a distance in front.
    Vec2 HalfExtent(float distance) const;

    std::optional<float> aspect_;
    std::optional<Mat4> view_;
};

} // namespace dischost
