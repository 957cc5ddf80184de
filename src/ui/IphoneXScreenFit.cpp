/*
 * Lowers the screen's resolution, then routes the main camera through a render texture that two
 * raw images show inside the UI. OnCreate tests for a notch and asks for the resolution, OnStart
 * finds the UI camera and canvas, and a task makes the texture and lays out the view once the
 * screen has settled. The texture lives in the global Statics, from which the main camera of a
 * scene loaded later gets it too.
 */
#include "ui/IphoneXScreenFit.h"

#include "core/UiRoot.h"
#include "engine/assets/Fields.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/scene/World.h"
#include "services/PageJumpBlog.h"

#include <algorithm>

namespace dischost {
namespace {

constexpr glm::ivec2 kDesignSize{720, 1280};
// Compared by cross-multiplying, so multiples of a pair match as well: 621 by 1344 is three times
// 207 by 448.
constexpr glm::ivec2 kNotchedRatios[] = {{1125, 2436}, {207, 448}, {375, 812}, {828, 1792}, {1242, 2688}};
/// Of the screen's height.
constexpr float kNotchShare = 0.03f;
constexpr float kBelowNotchShare = 0.97f;
constexpr double kSettleSeconds = 0.2;
/// Of the display's width, for the 3D view.
constexpr float kResolutionScale = 1;

glm::ivec2 ScreenSize()
{
    const Application& application = Global<Application>();
    return {application.screenWidth, application.screenHeight};
}

glm::ivec2 DisplaySize()
{
    const Application& application = Global<Application>();
    return {application.displayWidth, application.displayHeight};
}

/// The course is drawn at the display's own width, in the shape of the screen.
glm::ivec2 RenderTextureSize()
{
    // Taken as floats, so that the ratio below is not cut to a whole number. A display 1080 wide
    // with a screen of 720 by 1440 gives 1080 by 2160.
    const Vec2 screen = ScreenSize();
    const float width = kResolutionScale * static_cast<float>(DisplaySize().x);
    return {static_cast<int>(width), static_cast<int>(screen.y / screen.x * width)};
}

/// The smallest size of the screen's shape that holds the design.
glm::ivec2 DesignSizeFor(glm::ivec2 screen)
{
    // Each side is worked out from the other in whole numbers, rounded down. For 1125 by 2436 they
    // are 591 and 1559, and the result is 720 by 1559; for 1536 by 2048 both are 960, and the
    // result is 960 by 1280.
    const int width = screen.x * kDesignSize.y / screen.y;
    const int height = screen.y * kDesignSize.x / screen.x;
    return glm::max(kDesignSize, {width, height});
}

Transform& RequireCanvas(std::string_view name)
{
    Transform* canvas = UiRoot::FindCanvas(name);
    if (!canvas)
        Fail("screen fitting needs the object UISystem/{}", name);
    return *canvas;
}

void MatchWidth(const Transform& canvas)
{
    if (auto* scaler = canvas.sceneObject().GetComponent<CanvasScaler>())
        scaler->matchWidthOrHeight = 0;
}

void SetHeight(const RawImage& image, float height)
{
    image.transform().SetSizeDelta({image.transform().sizeDelta().x, height});
}

} // namespace

void IphoneXScreenFit::setDesignContentScale()
{
    // Zero means that no lower size has been chosen. A display no wider than the design size
    // leaves it at zero, so each later call tests again and returns here.
    if (scaleWidth_ == 0) {
        const glm::ivec2 design = DesignSizeFor(DisplaySize());
        if (design.x >= DisplaySize().x)
            return;
        scaleWidth_ = design.x;
        scaleHeight_ = design.y;
    }
    // Flips the lowest bit, so a width of 720 is asked for as 721, then 720, then 721 again. The
    // height stays the same.
    scaleWidth_ ^= 1;
    Global<Application>().screenWidth = scaleWidth_;
    Global<Application>().screenHeight = scaleHeight_;
}

Task IphoneXScreenFit::NextFrameDo()
{
    return SetUpLater(this);
}

// Static, with the component passed as a Handle, because a coroutine keeps copies of its
// parameters, whereas a member coroutine would keep only a bare `this`.
Task IphoneXScreenFit::SetUpLater(Handle<IphoneXScreenFit> self)
{
    co_await Seconds{kSettleSeconds};
    co_await EndOfFrame{};
    // The texture takes its shape from the screen's size, so it is made only after the wait.
    self->MakeRenderTexture();
    self->LayOutView();
}

void IphoneXScreenFit::MakeRenderTexture()
{
    std::shared_ptr<RenderTexture>& texture = Global<Statics>().renderTexture;
    const glm::ivec2 size = RenderTextureSize();
    texture = std::make_shared<RenderTexture>(
        RenderTextureSpec{.width = size.x, .height = size.y, .depthBits = 24, .samples = 2});
    top3dRT->SetTexture(texture);
    main3dRT->SetTexture(texture);
    // There may be no main camera yet; TakeOverMainCamera then handles the one that a later scene
    // brings.
    if ((mainCamera_ = Camera::Main()))
        mainCamera_->targetTexture = texture;
}

void IphoneXScreenFit::TakeOverMainCamera()
{
    mainCamera_ = Camera::Main();
    // A camera that the scene gave a texture of its own keeps it.
    const std::shared_ptr<RenderTexture>& texture = Global<Statics>().renderTexture;
    // Until the set-up task has made the texture, there is nothing to give and the camera is left
    // alone.
    if (texture && mainCamera_ && !mainCamera_->targetTexture)
        mainCamera_->targetTexture = texture;
}

void IphoneXScreenFit::LayOutView()
{
    // The whole screen in canvas units, even if an earlier set-up has shortened the canvas already.
    const Vec2 canvas = uiCanvasRect_->rect().size() / Vec2(1, isIphoneX_ ? uiCamera_->rect.height : 1);
    // With a notch, the main image shows the lower 97% of the texture and the strip gets the rest
    // of the height. On a canvas 1500 high they are 1455 and 45.
    const Rect view{0, 0, 1, isIphoneX_ ? kBelowNotchShare : 1};
    main3dRT->SetUvRect(view);
    SetHeight(*main3dRT, view.height * canvas.y);
    if (isIphoneX_) {
        SetHeight(*top3dRT, kNotchShare * canvas.y);
        uiCamera_->rect = view;
    } else {
        uiCamera2->sceneObject().SetActive(false);
    }

    Statics& statics = Global<Statics>();
    // Half of the height left out, since the view's centre sits that much below the screen's: 22.5
    // on a notched canvas 1500 high, and zero without a notch.
    statics.Fix3DCameraToUICamera = {(Vec2(1) - view.size()) * 0.5f * canvas, 0};
    statics.CanvasRectDivScreenWidth = canvas.x / static_cast<float>(ScreenSize().x);
    statics.CanvasRectDivScreenHeight = canvas.y / static_cast<float>(ScreenSize().y);
}

void IphoneXScreenFit::Declare(Fields& fields)
{
    fields("uiCamera2", uiCamera2);
    fields("camera", camera);
    fields("top3dRT", top3dRT);
    fields("main3dRT", main3dRT);
}

void IphoneXScreenFit::OnCreate()
{
    // Must come before the resolution is lowered. Rounding spoils the exact ratio: 1125 by 2436
    // matches, but 720 by 1559 would not.
    isIphoneX_ = std::ranges::any_of(
        kNotchedRatios, [screen = ScreenSize()](glm::ivec2 ratio) { return screen.y * ratio.x == screen.x * ratio.y; });
    setDesignContentScale();
    // A scene that brings its own main camera would otherwise draw behind the last image of the one before.
    Global<World>().sceneLoaded.Add(
        [self = Handle(*this)] {
            if (self)
                self->TakeOverMainCamera();
        },
        this);
}

void IphoneXScreenFit::OnStart()
{
    // 9:16 itself does not count: 720 by 1280 gives 11520 on both sides.
    matchWidth_ = ScreenSize().x * 16 < ScreenSize().y * 9;
    const SceneObject* tagged = SceneObject::FindWithTag("UICamera");
    if (!(uiCamera_ = tagged ? tagged->GetComponent<Camera>() : nullptr))
        Fail("screen fitting needs a camera with the tag UICamera");
    uiCanvasRect_ = RequireCanvas("2DCanvas");
    if (matchWidth_) {
        MatchWidth(*uiCanvasRect_);
        MatchWidth(RequireCanvas("IphonexTopBarCanvas"));
    }
    // Started last, because LayOutView reads the UI camera and canvas found above.
    StartTask(NextFrameDo());
}

void IphoneXScreenFit::OnDestroy()
{
    // The key is the one given to Add in OnCreate, so other listeners stay.
    Global<World>().sceneLoaded.Remove(this);
}

void IphoneXScreenFit::OnPause(bool paused)
{
    // Asks for the resolution again on every resume, even when this is the first message and the
    // rest is skipped.
    if (!paused)
        setDesignContentScale();
    // A phone sends the first at launch.
    if (!std::exchange(heardOfPause_, true))
        return;
    if (paused)
        PageJumpBlog::Instance().OnPush("OnApplicationPause", "pause");
    else
        PageJumpBlog::Instance().OnPop("OnApplicationPause", "resume");
}

} // namespace dischost
