#include "engine/scene/Template.h"
#include "support/script/ScriptTest.h"
#include "view/Controllers.h"

namespace dischost {
namespace {

struct ViewBindings : ScriptTest {
    ViewBindings()
    {
        Lua(R"(
            V, Helper = Vector3.New, VirtualCameraHelper
            function New(class) return Engine.SceneObject.New():AddComponent(class) end
            function Near(a, b) return Vector3.Distance(a, b) < 1e-3 end
            vcam = New(Engine.VirtualCamera))");
    }
};

TEST_F(ViewBindings, CurvesAndTheSolverWorkOnTheScriptsOwnTables)
{
    Lua(R"(
        local rows, answers = {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}}, {8, -11, -3}
        local x = CameraMathUtils.GaussFunctionSolution(3, rows, answers)
        assert(Near(V(unpack(x)), V(2, 3, -1)) and Near(V(unpack(rows[3])), V(0, 0, -1)) and answers[3] == 1)

        local curve = CameraSplines.New()
        curve.ParamsList:Add(V(4, 0, 0))
        curve.ParamsList:Add(V(0, 1, 0))
        assert(curve.TotalLength == 0 and Near(curve:Evaluate(0.5), V(2, 1, 0)))
        curve = CameraSplines.CreateWithBezierControlPoints(V(0, 0, 0), V(0, 0, 5), V(0, 0, 10))
        assert(Near(curve:EvaluateS(3), V(0, 0, 3)))
        assert(#CameraSplines.CreateWithBezierControlPoints(V(), V(), V(), V()).ParamsList == 4)
        CameraSplines.GaussWeight = {1}
        assert(curve:GaussLengendrePathLength(1) == 5 and #CameraSplines.GaussX == 5)
        assert(CameraDunkCloseData.New(2, 0.5).State == 2))");
}

TEST_F(ViewBindings, WrongCallsAreScriptErrors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CameraMathUtils.FitSplines({}, 0)", "index out of range"},
        {"CameraMathUtils.FitSplines(nil, 0)", "FitSplines"},
        {"CameraMathUtils.GaussFunctionSolution(0, {}, {})", "index out of range"},
        {"CameraMathUtils.GaussFunctionSolution(2, {{1, 2}, {3}}, {1, 2})", "index out of range"},
        {"CameraMathUtils.GaussFunctionSolution(1, nil, {1})", "GaussFunctionSolution"},
        {"CameraMathUtils.ScenePt2ScreenPt(nil, V())", "ScenePt2ScreenPt"},
        {"CameraMathUtils.CheckDunkCloseState(nil, 0, 0, 0, 0, 0, 0, 0)", "CheckDunkCloseState"},
        {"CameraSplines.New().ParamsList = nil", "ParamsList"},
        {"Helper.AddTransposer(nil)", "AddTransposer"},
        {"New(OutlineGlow):AddMeshToDraw(New(Engine.MeshRenderer))", "InitCommandBuffer"},
    };
    for (const auto& [code, error] : cases)
        EXPECT_THAT(LuaError(code), HasSubstr(error)) << code;
}

TEST_F(ViewBindings, TheHelperAddsGetsAndDestroysEachKindOfStage)
{
    Lua(R"(
        local renewed = {Transposer = true, Composer = true, TrackedDolly = false, GroupComposer = false,
                         Collider = false, FollowZoom = false}
        for kind, isRenewed in pairs(renewed) do
            local Add, Get, Destroy = Helper["Add" .. kind], Helper["Get" .. kind], Helper["Destroy" .. kind]
            local first, second = Add(vcam), Add(vcam)
            assert((first ~= second) == isRenewed, kind)
            for other in pairs(renewed) do assert(Helper["Get" .. other](vcam) == (other == kind and second or nil)) end
            Destroy(vcam)
            assert(Get(vcam) == nil, kind)
            Destroy(vcam)
        end

        local collider, Mask = Helper.AddCollider(vcam), Engine.Layers.Mask
        for names, mask in pairs{["wall|nothing|trunk"] = Mask("wall", "trunk"), ["|leaf"] = Mask("leaf"), [""] = 0} do
            Helper.AddColliderLayer(collider, names)
            assert(collider.collideAgainst == mask, names)
        end
        assert(Helper.bitwiseOR(5, 3) == 7 and Helper.bitwiseAND(5, 3) == 1))");
}

TEST_F(ViewBindings, TheHelperBuildsPathsAndGroupsFromMatchingArraysOnly)
{
    Lua(R"(
        local points, Find = {V(1, 0, 0), V(3, 0, 0)}, Engine.SceneObject.Find
        assert(not Helper.CreateSmoothPath("path", false, V(), points, {0}))
        assert(not Helper.CreateSmoothPath("path", false, V(), nil, nil) and not Find("path"))
        assert(not Helper.CreateTargetGroup("group", "Pt", points, {1, 1}, {}) and not Find("group") and not Find("Pt0"))

        local path = Helper.CreateSmoothPath("path", true, V(0, 5, 0), points, {0, 15})
        Helper.PathAddWayPoint(path, V(0, 0, 9), 30)
        assert(path.looped and #path.waypoints == 3 and path:RollAt(1) == 15 and Near(path:PositionAt(2), V(0, 5, 9)))
        path.waypoints = {Helper.CreateWaypointByPos(V(1, 0, 0))}
        assert(Near(path:PositionAt(0), V(1, 5, 0)) and path.length == 0)

        local group = Helper.CreateTargetGroup("group", "Pt", points, {1, 3}, {0, 2})
        assert(Find("Pt1").transform == group.targets[2].transform and Find("Pt1").transform.parent == nil)
        assert(Near(group.center, V(2.5, 0, 0)) and group.radius == 2.5)
        group.targets = {Helper.CreateTarget(Find("Pt0").transform)}
        assert(Near(group.center, points[1])))");
}

TEST_F(ViewBindings, ThePostEventRunsOnceForEachRegistrationAfterTheCameraHasMoved)
{
    Lua("director = New(Engine.CameraDirector) Helper.AddPostEvent() Helper.AddPostEvent()");
    Frames();
    EXPECT_THAT(log.text(), Not(HasSubstr("PostEvent")));
    Lua(R"(seen = ""
           LCameraController = {PostEvent = function() seen = seen .. director.transform.position.x end})");
    for (const char* step :
         {"vcam.transform.position = V(1, 0, 0)", "vcam.transform.position = V(2, 0, 0) Helper.RemovePostEvent()",
          "Helper.RemovePostEvent() Helper.RemovePostEvent()"}) {
        Lua(step);
        Frames();
    }
    EXPECT_EQ(Eval<std::string>("seen"), "112");
}

TEST_F(ViewBindings, ControllersForwardToTheirModules)
{
    Lua(R"(
        calls = {}
        local function Module(name, functions)
            local module = {}
            for f in functions:gmatch("%w+") do
                module[f] = function(...) calls[#calls + 1] = name .. "." .. f .. select("#", ...) end
            end
            package.loaded["L" .. name .. "Controller"] = module
        end
        Module("Camera", "Awake MoveByImples OnDestroy")
        Module("GreenCamera", "Update RotateAround SetPositionFromClient OnDestroy")
        Module("TargetMark", "SetPositionFromClient OnDestroy")
        Module("FackTargetMark", "Awake")
        package.loaded.LGameRegionTouchTrigger = true)");
    SceneObject& object =
        std::make_shared<Template>(R"({"components": [{"type": "CameraController"}, {"type": "GreenCameraController"},
        {"type": "TargetMarkController"}, {"type": "FackTargetMarkController"}, {"type": "GameRegionTouchTrigger"}]})")
            ->Instantiate();
    Frames();
    object.GetComponent<CameraController>()->MoveByImples(kUp);
    GreenCameraController::instance()->RotateAround({}, kUp, 5);
    GreenCameraController::instance()->SetPositionFromClient(kUp);
    TargetMarkController::instance()->SetPositionFromClient(1, 2, 3);
    TargetMarkController::instance()->ReleaseTouch();
    object.GetComponent<CameraController>()->DestroyNow();
    TargetMarkController::instance()->DestroyNow();
    SceneObject::Create("newer").AddComponent<GreenCameraController>().DestroyNow();
    EXPECT_FALSE(GreenCameraController::instance());
    EXPECT_THAT(Eval<std::vector<std::string>>("calls"),
                ElementsAre("Camera.Awake1", "FackTargetMark.Awake1", "GreenCamera.Update0", "Camera.MoveByImples1",
                            "GreenCamera.RotateAround3", "GreenCamera.SetPositionFromClient1",
                            "TargetMark.SetPositionFromClient3", "TargetMark.OnDestroy0", "GreenCamera.OnDestroy0"));
}

} // namespace
} // namespace dischost
