#pragma once

#include "view/CameraSplines.h"

namespace dischost {

class Camera;
class PhyDataManager;
class SceneObject;
class Transform;

/// When a flight passes closest to the basket's axis.
struct CameraDunkCloseData {
    static constexpr int kNoPass = -1;
    static constexpr int kTopBand = 1;
    static constexpr int kBottomBand = 2;

    int State = kNoPass;
    float Time = 0; ///< seconds into the flight
};

} // namespace dischost

/// The arithmetic of the camera scripts.
namespace dischost::CameraMathUtils {

// Fitting and easing

/// Solves the first `n` equations by elimination without pivoting, and leaves the triangular system in its arguments.
/// A zero pivot gives results that are not finite. Throws unless `n` is at least 1 and fits both.
std::vector<double> GaussFunctionSolution(int n, std::vector<std::vector<double>>& equList,
                                          std::vector<double>& answerList);

/// The least-squares parabola z(x) at the height `y`, from the first point's x to the last's. Throws without points.
CameraSplines FitSplines(const std::vector<Vec3>& pointList, float y);

/// Seen from above. A direction along `referDir` is on both sides.
bool CheckSameSide(Vec3 referDir, Vec3 dir1, Vec3 dir2);
/// Clockwise from above, in radians. The height is dropped.
Vec3 RotateVectorByUpAxis(Vec3 vec3, float angle);

/// These two go from 0 to 1 as the time does, and are not clamped. `k` is the slope in the middle.
float CalcEaseInOutTime(float k, float t);
float GetQuadTime(float oriTime);
/// A swing about 0.5 that has died down at t = 1.
float DamplyConcussiveFunc(float amplitude, float frequency, float t);

// Framing a near miss

/// Searches the last shot within two bands of height, the basket's top and its inside. The ranges widen their radii
/// and the four parameters trim their heights. A shot that goes in has no pass.
CameraDunkCloseData CheckDunkCloseState(const PhyDataManager& phyDataManager, float bottomRadius, float topRange,
                                        float bottomRange, float topUpParam, float topDownParam, float bottomUpParam,
                                        float bottomDownParam);

// Markers on the canvas

/// From the world to the canvas, counted from its centre. The offsets are pixels of a 720 by 1280 screen.
Vec3 ScenePt2ScreenPt(const Camera& camera, Vec3 pos, float offsetX = 0, float offsetY = 0);
/// The same, but a point behind the camera lands on the opposite side.
Vec3 ScenePt2ScreenPtWithSide(const Camera& camera, Vec3 pos, float offsetX = 0, float offsetY = 0);

/// Puts the icon over `targetPos` or, with the arrow shown and pointing there, `iconSize` inside the canvas's edge.
void UpdateBasketIconState(const Camera& camera, Vec3 targetPos, float canvasWidth, float canvasHeight, float iconSize,
                           Transform& iconTrans, Transform& dirTrans);
/// Does nothing for null.
void SetObjectActive(SceneObject* obj, bool active);

// Panning with one finger. The `begin` values are those at the start of the drag; angles are in degrees.

/// Whether the view is too level for the finger to hold on to a point of the ground.
bool IsSingleMovedLowDragging(const Camera& camera, Vec3 beginCameraForward, Vec3 beginCameraRight, Vec3 beginCameraUp,
                              float screenPosX, float screenPosY, float cameraAngleX0, float angleThreshold);

/// Where the camera goes, at least 0.3 above the course. A low drag moves it by the finger's last step; any other keeps
/// `beginWorldPos` under the finger.
Vec3 SingleMovedNextPos(const Camera& camera, Vec3 lastPressPos, Vec3 curPressPos, Vec3 beginWorldPos,
                        Vec3 beginCameraPos, Vec3 beginCameraForward, Vec3 beginCameraRight, Vec3 beginCameraUp,
                        float screenPosX, float screenPosY, bool isLowDragging);

} // namespace dischost::CameraMathUtils
