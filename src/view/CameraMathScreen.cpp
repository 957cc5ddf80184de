/*
 * Converts between the scene, the screen and the canvas, and works out where a one-finger drag
 * takes the camera. ToCanvas serves both point conversions, and UpdateBasketIconState builds on
 * the second to hold an icon at the canvas edge. For drags, IsSingleMovedLowDragging picks the
 * mode and SingleMovedNextPos computes the position; both use ViewRay with the axes from the start
 * of the drag.
 */
#include "engine/base/Application.h"
#include "engine/render/Camera.h"
#include "ui/IphoneXScreenFit.h"
#include "view/CameraMathUtils.h"
#include "view/PhysicsHelper.h"

namespace dischost::CameraMathUtils {
namespace {

constexpr Vec2 kDesignSize{720, 1280};
constexpr float kGroundClearance = 0.3f;
/// How far a low drag across the design width carries the camera, in metres.
constexpr float kLowDragReach = 25;

Vec2 ScreenSize()
{
    const Application& application = Global<Application>();
    return {application.screenWidth, application.screenHeight};
}

Vec3 ToCanvas(Vec3 screenPoint, Vec2 offset)
{
    const auto& fit = Global<IphoneXScreenFit::Statics>();
    // Offsets are in design pixels: on a screen 1440 wide, an x offset of 10 moves the point by
    // 20. The origin then goes from the corner to the centre.
    const Vec2 fromCenter = Vec2(screenPoint) + ScreenSize() * offset / kDesignSize - ScreenSize() * 0.5f;
    const Vec2 scale(fit.CanvasRectDivScreenWidth, fit.CanvasRectDivScreenHeight);
    return Vec3(fromCenter * scale, screenPoint.z) + fit.Fix3DCameraToUICamera;
}

/// The side of a pixel on the near plane, in metres.
float PixelSize(const Camera& camera)
{
    // The height of the near plane divided by the screen's height in pixels. At a distance of 1, a
    // 90 degree view and 1000 pixels this is 0.002.
    return 2 * camera.nearClipPlane * std::tan(camera.fieldOfView * 0.5f * kDegreesToRadians) / ScreenSize().y;
}

/// Through a screen point, as the camera was turned when the drag began.
Vec3 ViewRay(const Camera& camera, Vec3 forward, Vec3 right, Vec3 up, Vec2 screenPos)
{
    const Vec2 across = (screenPos - ScreenSize() * 0.5f) * PixelSize(camera);
    return Normalized(Normalized(forward) * camera.nearClipPlane + Normalized(right) * across.x +
                      Normalized(up) * across.y);
}

/// In degrees; negative for a direction that rises.
float Depression(Vec3 direction)
{
    return std::atan2(-direction.y, std::hypot(direction.x, direction.z)) * kRadiansToDegrees;
}

} // namespace

Vec3 ScenePt2ScreenPt(const Camera& camera, Vec3 pos, float offsetX, float offsetY)
{
    return ToCanvas(camera.WorldToScreenPoint(pos), {offsetX, offsetY});
}

Vec3 ScenePt2ScreenPtWithSide(const Camera& camera, Vec3 pos, float offsetX, float offsetY)
{
    const bool inFront = glm::dot(pos - camera.transform().position(), camera.transform().forward()) > 0;
    // Behind the camera, or level with it, the whole screen point changes sign, depth included.
    return ToCanvas(camera.WorldToScreenPoint(pos) * (inFront ? 1.0f : -1.0f), {offsetX, offsetY});
}

void UpdateBasketIconState(const Camera& camera, Vec3 targetPos, float canvasWidth, float canvasHeight, float iconSize,
                           Transform& iconTrans, Transform& dirTrans)
{
    const Vec3 point = ScenePt2ScreenPtWithSide(camera, targetPos);
    // On a 720 by 1280 canvas with an icon size of 60, the reach is 300 by 580. A point at (400,
    // 100) is shown at (300, 100), and the 100 beyond it turns the arrow to 0 degrees, along +x.
    const Vec2 reach = Vec2(canvasWidth, canvasHeight) * 0.5f - iconSize;
    const Vec2 shown = glm::clamp(Vec2(point), -reach, reach);
    const Vec2 beyond = Vec2(point) - shown;
    // An exact comparison works, because clamping returns a point within reach unchanged.
    const bool outside = beyond != Vec2(0);
    iconTrans.SetLocalPosition({shown, point.z});
    if (outside)
        dirTrans.SetLocalEulerAngles({0, 0, std::atan2(beyond.y, beyond.x) * kRadiansToDegrees});
    SetObjectActive(&dirTrans.sceneObject(), outside);
}

void SetObjectActive(SceneObject* obj, bool active)
{
    if (obj && obj->activeSelf() != active)
        obj->SetActive(active);
}

bool IsSingleMovedLowDragging(const Camera& camera, Vec3 beginCameraForward, Vec3 beginCameraRight, Vec3 beginCameraUp,
                              float screenPosX, float screenPosY, float cameraAngleX0, float angleThreshold)
{
    const Vec3 ray = ViewRay(camera, beginCameraForward, beginCameraRight, beginCameraUp, {screenPosX, screenPosY});
    const Transform& eye = camera.transform();
    // One of these is enough. Near the horizon the other mode would divide by a tiny ray.y and
    // throw the camera far away.
    return ray.y > 0 || Depression(ray) < angleThreshold || Depression(eye.forward()) < angleThreshold ||
           std::abs(eye.eulerAngles().x - cameraAngleX0) < angleThreshold;
}

Vec3 SingleMovedNextPos(const Camera& camera, Vec3 lastPressPos, Vec3 curPressPos, Vec3 beginWorldPos,
                        Vec3 beginCameraPos, Vec3 beginCameraForward, Vec3 beginCameraRight, Vec3 beginCameraUp,
                        float screenPosX, float screenPosY, bool isLowDragging)
{
    Vec3 next{};
    if (isLowDragging) {
        // Last minus current, so the camera moves against the finger and the scene seems to follow
        // it.
        const Vec2 pull(lastPressPos - curPressPos);
        const Vec3 way = Normalized(beginCameraRight) * pull.x + Normalized(beginCameraForward) * pull.y;
        // Starts from the camera's present position, so each call adds one step. The direction is
        // flattened and the length comes from the screen alone: a pull of 72 pixels gives 2.5
        // metres.
        next = camera.transform().position() +
               Normalized(Vec3(way.x, 0, way.z)) * (glm::length(pull) * kLowDragReach / kDesignSize.x);
    } else {
        const Vec3 ray = ViewRay(camera, beginCameraForward, beginCameraRight, beginCameraUp, {screenPosX, screenPosY});
        // Goes back along the ray from the grabbed point up to the camera's starting height, which
        // keeps that point under the finger. With the camera 3 above it and a ray of (0, -0.6,
        // 0.8), the factor is 5 and the camera lands 3 above and 4 behind.
        next = beginWorldPos - ray * ((beginCameraPos.y - beginWorldPos.y) / std::abs(ray.y));
    }
    // Comes last, since the terrain height depends on the x and z just found. It lifts the camera
    // but never lowers it.
    next.y = std::max(PhysicsHelper::GetTerrainHeight(next.x, next.z) + kGroundClearance, next.y);
    return next;
}

} // namespace dischost::CameraMathUtils
