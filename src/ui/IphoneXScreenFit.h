#pragma once

#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Image.h"
#include "engine/render/Camera.h"

namespace dischost {

/// Fits the UI, laid out for 720 by 1280, and the 3D view to the screen. It lowers the resolution toward that size,
/// shows the main camera's image inside the UI, and keeps the UI out of a notch.
class IphoneXScreenFit final : public Component {
public:
    /// What it has found out, from about 0.2 s after its start: `Global<IphoneXScreenFit::Statics>()`.
    struct Statics {
        /// What the main camera draws into.
        std::shared_ptr<RenderTexture> renderTexture;
        /// Canvas units to a pixel.
        float CanvasRectDivScreenWidth = 0;
        float CanvasRectDivScreenHeight = 0;
        /// From the 3D view to the UI canvas, in canvas units.
        Vec3 Fix3DCameraToUICamera{};
    };

    /// Draws the strip beside a notch.
    Handle<Camera> uiCamera2;
    /// For the scene's own use.
    Handle<Camera> camera;
    /// The 3D view in that strip, and below it.
    Handle<RawImage> top3dRT;
    Handle<RawImage> main3dRT;

    bool isIphoneX() const { return isIphoneX_; }
    /// Whether the screen is narrower than 9:16.
    bool matchWidth() const { return matchWidth_; }

    /// Lowers the resolution of a screen that is larger than the design. Each call asks for a width one pixel off the
    /// last, since a phone ignores a request for the resolution that it believes it has.
    void setDesignContentScale();
    /// Makes the render texture, as wide as the display, and lays out the 3D view, once the screen has had time to
    /// settle.
    Task NextFrameDo();

    void Declare(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;

private:
    static Task SetUpLater(Handle<IphoneXScreenFit> self);
    void MakeRenderTexture();
    void TakeOverMainCamera();
    void LayOutView();

    Handle<Camera> uiCamera_;
    Handle<Camera> mainCamera_;
    Handle<Transform> uiCanvasRect_;
    bool isIphoneX_ = false;
    bool matchWidth_ = false;
    int scaleWidth_ = 0;
    int scaleHeight_ = 0;
    bool heardOfPause_ = false;
};

} // namespace dischost
