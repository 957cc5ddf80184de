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
    auto equations = equList.As<std::vector<std::vector<double>>>();
    auto answers = answerList.As<std::vector<double>>();
    if (!equations || !answers)
        throw std::invalid_argument("expected a sequence of rows of numbers, and a sequence of numbers");
    const std::vector<double> solution = CameraMathUtils::GaussFunctionSolution(n, *equations, *answers);
    for (int row = 0; row < n; ++row) {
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
    constexpr auto quadratic = Pick<Vec3, Vec3, Vec3>(&CameraSplines::CreateWithBezierControlPoints);
    constexpr auto cubic = Pick<Vec3, Vec3, Vec3, Vec3>(&CameraSplines::CreateWithBezierControlPoints);
    globals.Class<CameraSplines>("CameraSplines")
        .Constructor<>()
        .Function("CreateWithParams", &CameraSplines::CreateWithParams)
        .Function("CreateWithBezierControlPoints", quadratic)
        .Function("CreateWithBezierControlPoints", cubic)
        .StaticField("GaussWeight", &Settings::GaussWeight)
        .StaticField("GaussX", &Settings::GaussX)
        .StaticField("NewtonIterationCount", &Settings::NewtonIterationCount)
        .Field("ParamsList", &CameraSplines::ParamsList)
        .Field("TotalLength", &CameraSplines::TotalLength)
        .Method("Evaluate", &CameraSplines::Evaluate)
        .Method("GetDerivativeValue", &CameraSplines::GetDerivativeValue)
        .Method("GetDerivative2Value", &CameraSplines::GetDerivative2Value)
        .Method("GaussLengendrePathLength", &CameraSplines::GaussLengendrePathLength)
        .Method("GaussLengendrePathLengthDerivative", &CameraSplines::GaussLengendrePathLengthDerivative)
        .Method("ConvertPathLengthToT", &CameraSplines::ConvertPathLengthToT)
        .Method("EvaluateS", &CameraSplines::EvaluateS);

    globals.Class<CameraDunkCloseData>("CameraDunkCloseData")
        .Function("New",
                  [](int s, float t) {
                      return CameraDunkCloseData{s, t};
                  })
        .Field("State", &CameraDunkCloseData::State)
        .Field("Time", &CameraDunkCloseData::Time);

    globals.Static("CameraMathUtils")
        .Function("GaussFunctionSolution", &GaussFunctionSolution)
        .Function("FitSplines", &CameraMathUtils::FitSplines)
        .Function("CheckSameSide", &CameraMathUtils::CheckSameSide)
        .Function("CalcEaseInOutTime", &CameraMathUtils::CalcEaseInOutTime)
        .Function("GetQuadTime", &CameraMathUtils::GetQuadTime)
        .Function("RotateVectorByUpAxis", &CameraMathUtils::RotateVectorByUpAxis)
        .Function("DamplyConcussiveFunc", &CameraMathUtils::DamplyConcussiveFunc)
        .Function("CheckDunkCloseState", &CameraMathUtils::CheckDunkCloseState)
        .Function("ScenePt2ScreenPt", &CameraMathUtils::ScenePt2ScreenPt, Defaults(0, 0))
        .Function("ScenePt2ScreenPtWithSide", &CameraMathUtils::ScenePt2ScreenPtWithSide, Defaults(0, 0))
        .Function("UpdateBasketIconState", &CameraMathUtils::UpdateBasketIconState)
        .Function("SetObjectActive", &CameraMathUtils::SetObjectActive)
        .Function("IsSingleMovedLowDragging", &CameraMathUtils::IsSingleMovedLowDragging)
        .Function("SingleMovedNextPos", &CameraMathUtils::SingleMovedNextPos);
}

template <class T>
T* GetStage(VirtualCamera& vcam)
{
    return vcam.GetStage<T>();
}

template <class T>
void DestroyStage(VirtualCamera& vcam)
{
    vcam.DestroyStage<T>();
}

void BindRigHelper(const Module& globals)
{
    using Helper = VirtualCameraHelper;
    globals.Class<Helper>("VirtualCameraHelper")
        .Constructor<>()
        .Function("AddTransposer", &Helper::AddTransposer)
        .Function("GetTransposer", &GetStage<FollowStage>)
        .Function("DestroyTransposer", &DestroyStage<FollowStage>)
        .Function("AddComposer", &Helper::AddComposer)
        .Function("GetComposer", &GetStage<AimStage>)
        .Function("DestroyComposer", &DestroyStage<AimStage>)
        .Function("AddTrackedDolly", &Helper::AddTrackedDolly)
        .Function("GetTrackedDolly", &GetStage<DollyStage>)
        .Function("DestroyTrackedDolly", &DestroyStage<DollyStage>)
        .Function("AddGroupComposer", &Helper::AddGroupComposer)
        .Function("GetGroupComposer", &GetStage<GroupAimStage>)
        .Function("DestroyGroupComposer", &DestroyStage<GroupAimStage>)
        .Function("AddCollider", &Helper::AddCollider)
        .Function("GetCollider", &GetStage<CollisionExtension>)
        .Function("DestroyCollider", &DestroyStage<CollisionExtension>)
        .Function("AddFollowZoom", &Helper::AddFollowZoom)
        .Function("GetFollowZoom", &GetStage<ZoomExtension>)
        .Function("DestroyFollowZoom", &DestroyStage<ZoomExtension>)
        .Function("AddColliderLayer", &Helper::AddColliderLayer)
        .Function("AddSmoothPathToObj", &Helper::AddSmoothPathToObj)
        .Function("CreateSmoothPath", &Helper::CreateSmoothPath)
        .Function("CreateWaypointByPos", &Helper::CreateWaypointByPos, Defaults(0))
        .Function("PathAddWayPoint", &Helper::PathAddWayPoint)
        .Function("AddTargetGroupToObj", &Helper::AddTargetGroupToObj)
        .Function("CreateTargetGroup", &Helper::CreateTargetGroup)
        .Function("CreateTarget", &Helper::CreateTarget, Defaults(1, 0))
        .Function("AddPostEvent", &Helper::AddPostEvent)
        .Function("RemovePostEvent", &Helper::RemovePostEvent)
        .Function("bitwiseOR", &Helper::bitwiseOR)
        .Function("bitwiseAND", &Helper::bitwiseAND);
}

void BindGround(const Module& globals)
{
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
        .Method("SetDiscPosAndRadius", &SunLightPoint::SetDiscPosAndRadius)
        .Method("SetNotNeedDrawGrass", &SunLightPoint::SetNotNeedDrawGrass);

    using Mark = TargetMarkVerticesHelper;
    globals.Class<Mark, Component>("TargetMarkVerticesHelper")
        .Field("objs", &Mark::objs)
        .Field("imgRenderers", &Mark::imgRenderers)
        .Method("RefreshVertices", &Mark::RefreshVertices)
        .Method("SetImageAlpha", &Mark::SetImageAlpha)
        .Method("SetImageMaterialFloatProperty", &Mark::SetImageMaterialProperty<float>)
        .Method("SetImageMaterialIntProperty", &Mark::SetImageMaterialProperty<int>)
        .Method("SetImageMaterialColorProperty", &Mark::SetImageMaterialProperty<Color>)
        .Method("SetImageMaterialVectorProperty", &Mark::SetImageMaterialProperty<Vec4>);
}

void BindEffects(const Module& globals)
{
    globals.Class<PreRenderColor, Component>("PreRenderColor").Field("preColor", &PreRenderColor::preColor);
    globals.Class<OutlineGlow, Component>("OutlineGlow")
        .Field("blur_size", &OutlineGlow::blur_size)
        .Field("blur_count", &OutlineGlow::blur_count)
        .Field("meshToGlow", &OutlineGlow::meshToGlow)
        .Method("InitCommandBuffer", &OutlineGlow::InitCommandBuffer)
        .Method("AddMeshToDraw", &OutlineGlow::AddMeshToDraw);

    using Lines = GuideLineColorHelper;
    globals.Class<Lines, Component>("GuideLineColorHelper")
        .Field("gradients", &Lines::gradients)
        .Field("colors", &Lines::colors)
        .Field("lineRenderers", &Lines::lineRenderers)
        .Method("SetLineColorGradient", &Lines::SetLineColorGradient)
        .Method("SetLineMaterialFloatProperty", &Lines::SetLineMaterialProperty<float>)
        .Method("SetLineMaterialIntProperty", &Lines::SetLineMaterialProperty<int>)
        .Method("SetLineMaterialColorProperty", &Lines::SetLineMaterialProperty<Color>)
        .Method("SetLineMaterialVectorProperty", &Lines::SetLineMaterialProperty<Vec4>)
        .Method("SetLineAlpha", &Lines::SetLineAlpha)
        .Method("SetLineOutlineColor", &Lines::SetLineOutlineColor);
    globals.Class<ColorMask, Component>("ColorMask")
        .Field("renders", &ColorMask::renders)
        .Method("AddLineRenderer", &ColorMask::AddLineRenderer);
}

} // namespace

void BindView(const Module& globals)
{
    BindCameraMath(globals);
    BindRigHelper(globals);
    BindGround(globals);
    BindEffects(globals);
}

} // namespace dischost
