/*
 * Exposes camera mathematics, virtual camera rigs, ground and target marks, and line and outline
 * effects to Lua. BindView calls four file-local helpers, one for each of these areas, and they
 * share nothing but the Module passed in. Most entries are direct pointers to C++ members.
 * Adapters appear where a pointer can't serve: GaussFunctionSolution copies results back into Lua
 * tables, Pick chooses between overloads, and GetStage and DestroyStage turn member templates into
 * plain functions.
 */
#include "app/bindings/Areas.h"
#include "physics/PhyDataManager.h"
#include "view/CameraMathUtils.h"
#include "view/GuideLines.h"
#include "view/OutlineGlow.h"
#include "view/SunLightPoint.h"
#include "view/TargetMarkVerticesHelper.h"
#include "view/VirtualCameraHelper.h"

namespace dischost {
namespace {

/// The script's own tables, a sequence of rows and a sequence, are left holding the triangular system.
std::vector<double> GaussFunctionSolution(int n, const LuaTableRef& equList, const LuaTableRef& answerList)
{
    // As converts the Lua tables into separate C++ vectors, so the solver works on copies and the
    // script's tables stay unchanged until the loop below writes to them.
    auto equations = equList.As<std::vector<std::vector<double>>>();
    auto answers = answerList.As<std::vector<double>>();
    // A missing row, or a cell that can't be read as a number, makes the conversion fail as a
    // whole. The throw comes before any write, so a rejected call leaves both tables intact.
    if (!equations || !answers)
        throw std::invalid_argument("expected a sequence of rows of numbers, and a sequence of numbers");
    // The solver overwrites equations and answers while it works, and the loop below depends on
    // that. The caller must supply at least n rows of n cells and n answers, because indexing is
    // by n and not by the vectors' sizes.
    const std::vector<double> solution = CameraMathUtils::GaussFunctionSolution(n, *equations, *answers);
    // Only the leading n by n block and the first n answers are written back, so further entries
    // in the script's tables keep their values. With n at 0 nothing is written.
    for (int row = 0; row < n; ++row) {
        // Get returns a reference to the row's own table, so each Set reaches the table the script
        // passed in. Lua counts from 1 and the vectors from 0: row 0, column 1 of equations lands
        // in equList[1][2].
        const auto cells = equList.Get<LuaTableRef>(row + 1);
        for (int column = 0; column < n; ++column)
            cells.Set(column + 1, (*equations)[row][column]);
        answerList.Set(row + 1, (*answers)[row]);
    }
    return solution;
}

void BindCameraMath(const Module& globals)
{
    using Settings = CameraSplines::Settings;
    // CreateWithBezierControlPoints is overloaded, so its bare address would be ambiguous. Pick
    // settles it by parameter types: three points select the quadratic form, four the cubic. Both
    // are then bound under one script name and differ by argument count.
    constexpr auto quadratic = Pick<Vec3, Vec3, Vec3>(&CameraSplines::CreateWithBezierControlPoints);
    constexpr auto cubic = Pick<Vec3, Vec3, Vec3, Vec3>(&CameraSplines::CreateWithBezierControlPoints);
    // GaussWeight, GaussX and NewtonIterationCount live in Settings but appear to scripts as
    // statics of CameraSplines. They are shared by all splines, while ParamsList and TotalLength
    // belong to one. In the signatures s stands for a path length and t for the spline's own
    // parameter; a script passes both as plain numbers, so a mix-up raises no type error.
    globals.Class<CameraSplines>("CameraSplines")
        .Constructor<>()
        .Function("CreateWithParams(paramsList)", &CameraSplines::CreateWithParams)
        .Function("CreateWithBezierControlPoints(p0, p1, p2)", quadratic)
        .Function("CreateWithBezierControlPoints(p0, p1, p2, p3)", cubic)
        .StaticField("GaussWeight", &Settings::GaussWeight)
        .StaticField("GaussX", &Settings::GaussX)
        .StaticField("NewtonIterationCount", &Settings::NewtonIterationCount)
        .Field("ParamsList", &CameraSplines::ParamsList)
        .Field("TotalLength", &CameraSplines::TotalLength)
        .Method("Evaluate(t)", &CameraSplines::Evaluate)
        .Method("GetDerivativeValue(t)", &CameraSplines::GetDerivativeValue)
        .Method("GetDerivative2Value(t)", &CameraSplines::GetDerivative2Value)
        .Method("GaussLengendrePathLength(t)", &CameraSplines::GaussLengendrePathLength)
        .Method("GaussLengendrePathLengthDerivative(t)", &CameraSplines::GaussLengendrePathLengthDerivative)
        .Method("ConvertPathLengthToT(s)", &CameraSplines::ConvertPathLengthToT)
        .Method("EvaluateS(s)", &CameraSplines::EvaluateS);

    // Unlike CameraSplines, this type has no bound constructor, so New is how a script makes one
    // here. The values are passed by position: New(2, 0.5) builds CameraDunkCloseData{2, 0.5f}.
    globals.Class<CameraDunkCloseData>("CameraDunkCloseData")
        .Function("New(s, t)",
                  [](int s, float t) {
                      return CameraDunkCloseData{s, t};
                  })
        .Field("State", &CameraDunkCloseData::State)
        .Field("Time", &CameraDunkCloseData::Time);

    // GaussFunctionSolution is the local wrapper above, not the CameraMathUtils function, so that
    // scripts see their tables updated. Defaults line up with the last parameters:
    // ScenePt2ScreenPt(camera, pos) runs with offsetX and offsetY at 0, while camera and pos have
    // no default. Signatures split over two literals are joined by the compiler, so the space that
    // ends the first piece belongs to the text.
    globals.Static("CameraMathUtils")
        .Function("GaussFunctionSolution(n, equList, answerList)", &GaussFunctionSolution)
        .Function("FitSplines(pointList, y)", &CameraMathUtils::FitSplines)
        .Function("CheckSameSide(referDir, dir1, dir2)", &CameraMathUtils::CheckSameSide)
        .Function("CalcEaseInOutTime(k, t)", &CameraMathUtils::CalcEaseInOutTime)
        .Function("GetQuadTime(oriTime)", &CameraMathUtils::GetQuadTime)
        .Function("RotateVectorByUpAxis(vec3, angle)", &CameraMathUtils::RotateVectorByUpAxis)
        .Function("DamplyConcussiveFunc(amplitude, frequency, t)", &CameraMathUtils::DamplyConcussiveFunc)
        .Function("CheckDunkCloseState(phyDataManager, bottomRadius, topRange, bottomRange, topUpParam, topDownParam, "
                  "bottomUpParam, bottomDownParam)",
                  &CameraMathUtils::CheckDunkCloseState)
        .Function("ScenePt2ScreenPt(camera, pos, offsetX, offsetY)", &CameraMathUtils::ScenePt2ScreenPt, Defaults(0, 0))
        .Function("ScenePt2ScreenPtWithSide(camera, pos, offsetX, offsetY)", &CameraMathUtils::ScenePt2ScreenPtWithSide,
                  Defaults(0, 0))
        .Function("UpdateBasketIconState(camera, targetPos, canvasWidth, canvasHeight, iconSize, iconTrans, dirTrans)",
                  &CameraMathUtils::UpdateBasketIconState)
        .Function("SetObjectActive(obj, active)", &CameraMathUtils::SetObjectActive)
        .Function("IsSingleMovedLowDragging(camera, beginCameraForward, beginCameraRight, beginCameraUp, screenPosX, "
                  "screenPosY, cameraAngleX0, angleThreshold)",
                  &CameraMathUtils::IsSingleMovedLowDragging)
        .Function("SingleMovedNextPos(camera, lastPressPos, curPressPos, beginWorldPos, beginCameraPos, "
                  "beginCameraForward, beginCameraRight, beginCameraUp, screenPosX, screenPosY, isLowDragging)",
                  &CameraMathUtils::SingleMovedNextPos);
}

// GetStage is a member template of VirtualCamera, while the binder needs the address of a concrete
// function. Each instantiation supplies one that takes the camera as its first argument. The
// camera's pointer is passed on unchanged, with no ownership attached.
template <class T>
T* GetStage(VirtualCamera& vcam)
{
    return vcam.GetStage<T>();
}

// Counterpart of GetStage for removal. The stage is chosen by type alone, so the caller names no
// instance.
template <class T>
void DestroyStage(VirtualCamera& vcam)
{
    vcam.DestroyStage<T>();
}

void BindRigHelper(const Module& globals)
{
    using Helper = VirtualCameraHelper;
    // Each rig part has an Add, a Get and a Destroy entry. Add goes to the helper, while Get and
    // Destroy name the stage type directly, and the two must use the same type or a script would
    // remove something other than what it fetched. Script names and C++ types differ: Transposer
    // is FollowStage, Composer is AimStage, TrackedDolly is DollyStage and FollowZoom is
    // ZoomExtension. Among the defaults, CreateTarget(trans, 3) runs with w at 3 and r at 0, and
    // CreateTarget(trans) with w at 1.
    globals.Class<Helper>("VirtualCameraHelper")
        .Constructor<>()
        .Function("AddTransposer(vcam)", &Helper::AddTransposer)
        .Function("GetTransposer(vcam)", &GetStage<FollowStage>)
        .Function("DestroyTransposer(vcam)", &DestroyStage<FollowStage>)
        .Function("AddComposer(vcam)", &Helper::AddComposer)
        .Function("GetComposer(vcam)", &GetStage<AimStage>)
        .Function("DestroyComposer(vcam)", &DestroyStage<AimStage>)
        .Function("AddTrackedDolly(vcam)", &Helper::AddTrackedDolly)
        .Function("GetTrackedDolly(vcam)", &GetStage<DollyStage>)
        .Function("DestroyTrackedDolly(vcam)", &DestroyStage<DollyStage>)
        .Function("AddGroupComposer(vcam)", &Helper::AddGroupComposer)
        .Function("GetGroupComposer(vcam)", &GetStage<GroupAimStage>)
        .Function("DestroyGroupComposer(vcam)", &DestroyStage<GroupAimStage>)
        .Function("AddCollider(vcam)", &Helper::AddCollider)
        .Function("GetCollider(vcam)", &GetStage<CollisionExtension>)
        .Function("DestroyCollider(vcam)", &DestroyStage<CollisionExtension>)
        .Function("AddFollowZoom(vcam)", &Helper::AddFollowZoom)
        .Function("GetFollowZoom(vcam)", &GetStage<ZoomExtension>)
        .Function("DestroyFollowZoom(vcam)", &DestroyStage<ZoomExtension>)
        .Function("AddColliderLayer(collider, mask)", &Helper::AddColliderLayer)
        .Function("AddSmoothPathToObj(objPath, loop, pathPos, pList, rList)", &Helper::AddSmoothPathToObj)
        .Function("CreateSmoothPath(objName, loop, pathPos, pList, rList)", &Helper::CreateSmoothPath)
        .Function("CreateWaypointByPos(pos, r)", &Helper::CreateWaypointByPos, Defaults(0))
        .Function("PathAddWayPoint(path, pos, roll)", &Helper::PathAddWayPoint)
        .Function("AddTargetGroupToObj(objGroup, ptPrefix, pList, wList, rList)", &Helper::AddTargetGroupToObj)
        .Function("CreateTargetGroup(objName, ptPrefix, pList, wList, rList)", &Helper::CreateTargetGroup)
        .Function("CreateTarget(trans, w, r)", &Helper::CreateTarget, Defaults(1, 0))
        .Function("AddPostEvent()", &Helper::AddPostEvent)
        .Function("RemovePostEvent()", &Helper::RemovePostEvent)
        .Function("bitwiseOR(a, b)", &Helper::bitwiseOR)
        .Function("bitwiseAND(a, b)", &Helper::bitwiseAND);
}

void BindGround(const Module& globals)
{
    // Much of what is exposed here concerns grass: a rough and a bunker set, each with a material,
    // three LOD meshes and a scale. A new setting for one set usually needs its twin in the other.
    // The drawing flag is negative in sense, both as a field and in SetNotNeedDrawGrass, so true
    // asks for no grass.
    globals.Class<SunLightPoint, Component>("SunLightPoint")
        .Field("RoughGrassMaterial", &SunLightPoint::RoughGrassMaterial)
        .Field("RoughGrassMeshLOD_0", &SunLightPoint::RoughGrassMeshLOD_0)
        .Field("RoughGrassMeshLOD_1", &SunLightPoint::RoughGrassMeshLOD_1)
        .Field("RoughGrassMeshLOD_2", &SunLightPoint::RoughGrassMeshLOD_2)
        .Field("RoughGrassScale", &SunLightPoint::RoughGrassScale)
        .Field("BunkerGrassMaterial", &SunLightPoint::BunkerGrassMaterial)
        .Field("BunkerGrassMeshLOD_0", &SunLightPoint::BunkerGrassMeshLOD_0)
        .Field("BunkerGrassMeshLOD_1", &SunLightPoint::BunkerGrassMeshLOD_1)
        .Field("BunkerGrassMeshLOD_2", &SunLightPoint::BunkerGrassMeshLOD_2)
        .Field("BunkerGrassScale", &SunLightPoint::BunkerGrassScale)
        .Field("isNotNeedDrawGrass", &SunLightPoint::isNotNeedDrawGrass)
        .Field("Objs", &SunLightPoint::Objs)
        .Field("RefMaterial", &SunLightPoint::RefMaterial)
        .Field("RefMesh", &SunLightPoint::RefMesh)
        .Field("SubMeshIndex", &SunLightPoint::SubMeshIndex)
        .Method("SetDiscPosAndRadius(pos, radius)", &SunLightPoint::SetDiscPosAndRadius)
        .Method("SetNotNeedDrawGrass(notNeed)", &SunLightPoint::SetNotNeedDrawGrass);

    using Mark = TargetMarkVerticesHelper;
    // SetImageMaterialProperty is a template, and scripts can't choose template arguments, so each
    // value type gets a name of its own. Float and Int need separate names because a plain Lua
    // number doesn't tell which of the two is meant.
    globals.Class<Mark, Component>("TargetMarkVerticesHelper")
        .Field("objs", &Mark::objs)
        .Field("imgRenderers", &Mark::imgRenderers)
        .Method("RefreshVertices(size, pos, wind)", &Mark::RefreshVertices)
        .Method("SetImageAlpha(imgIndex, alpha)", &Mark::SetImageAlpha)
        .Method("SetImageMaterialFloatProperty(imgIndex, propName, val)", &Mark::SetImageMaterialProperty<float>)
        .Method("SetImageMaterialIntProperty(imgIndex, propName, val)", &Mark::SetImageMaterialProperty<int>)
        .Method("SetImageMaterialColorProperty(imgIndex, propName, val)", &Mark::SetImageMaterialProperty<Color>)
        .Method("SetImageMaterialVectorProperty(imgIndex, propName, val)", &Mark::SetImageMaterialProperty<Vec4>);
}

void BindEffects(const Module& globals)
{
    globals.Class<PreRenderColor, Component>("PreRenderColor").Field("preColor", &PreRenderColor::preColor);
    // The settings are bound as plain fields, so assigning blur_size or blur_count from a script
    // calls neither InitCommandBuffer nor AddMeshToDraw.
    globals.Class<OutlineGlow, Component>("OutlineGlow")
        .Field("blur_size", &OutlineGlow::blur_size)
        .Field("blur_count", &OutlineGlow::blur_count)
        .Field("meshToGlow", &OutlineGlow::meshToGlow)
        .Method("InitCommandBuffer()", &OutlineGlow::InitCommandBuffer)
        .Method("AddMeshToDraw(renderer)", &OutlineGlow::AddMeshToDraw);

    using Lines = GuideLineColorHelper;
    // The typed material setters follow the same scheme as those of TargetMarkVerticesHelper.
    // Indices such as lineIndex and colorIndex go straight to the C++ methods; no adapter here
    // shifts them from Lua's count from 1, unlike in GaussFunctionSolution.
    globals.Class<Lines, Component>("GuideLineColorHelper")
        .Field("gradients", &Lines::gradients)
        .Field("colors", &Lines::colors)
        .Field("lineRenderers", &Lines::lineRenderers)
        .Method("SetLineColorGradient(lineIndex, colorIndex, alpha)", &Lines::SetLineColorGradient)
        .Method("SetLineMaterialFloatProperty(lineIndex, propName, val)", &Lines::SetLineMaterialProperty<float>)
        .Method("SetLineMaterialIntProperty(lineIndex, propName, val)", &Lines::SetLineMaterialProperty<int>)
        .Method("SetLineMaterialColorProperty(lineIndex, propName, val)", &Lines::SetLineMaterialProperty<Color>)
        .Method("SetLineMaterialVectorProperty(lineIndex, propName, val)", &Lines::SetLineMaterialProperty<Vec4>)
        .Method("SetLineAlpha(lineIndex, baseAlpha, arrowAlpha)", &Lines::SetLineAlpha)
        .Method("SetLineOutlineColor(lineIndex, colorIndex)", &Lines::SetLineOutlineColor);
    // Scripts can reach the renderers in two ways, through the renders field as a whole or by
    // passing one to AddLineRenderer.
    globals.Class<ColorMask, Component>("ColorMask")
        .Field("renders", &ColorMask::renders)
        .Method("AddLineRenderer(renderer)", &ColorMask::AddLineRenderer);
}

} // namespace

void BindView(const Module& globals)
{
    // The helpers bind separate class names, so a new view class belongs in whichever helper
    // covers its area and needs no change here.
    BindCameraMath(globals);
    BindRigHelper(globals);
    BindGround(globals);
    BindEffects(globals);
}

} // namespace dischost
