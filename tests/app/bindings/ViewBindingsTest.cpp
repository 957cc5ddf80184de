/*
 * Drives the camera, ground mark and guide line bindings as scripts do: Lua chunks call them and
 * assert on the results, while C++ runs frames between chunks and checks error texts. The fixture
 * leaves a few globals, among them one virtual camera, for the chunks of a test to share. Whatever
 * a later chunk needs must be global too, since a local ends with its chunk. The last test turns
 * the direction round: C++ calls the controllers, and Lua modules record what reaches them.
 */
#include "engine/scene/Template.h"
#include "support/script/ScriptTest.h"
#include "view/Controllers.h"

namespace dischost {
namespace {

struct ViewBindings : ScriptTest {
    ViewBindings()
    {
        // V, Helper and New shorten the chunks below. Near allows for rounding, so vectors that
        // come out of a computation are compared with it and not with ==.
        Lua(R"(
            V, Helper = Vector3.New, VirtualCameraHelper
            function New(class) return Engine.SceneObject.New():AddComponent(class) end
            function Near(a, b) return Vector3.Distance(a, b) < 1e-3 end
            vcam = New(Engine.VirtualCamera))");
    }
};

// The solver eliminates in place, so the script's own tables change. Adding 1.5 times row one to
// row two gives 0, 0.5, 0.5 | 1, and adding row one to row three gives 0, 2, 1 | 5. Taking four
// times the new row two from that leaves 0, 0, -1 | 1, hence z = -1. The asserts on rows[3] and
// answers[3] look at exactly this last row.
TEST_F(ViewBindings, CurvesAndTheSolverWorkOnTheScriptsOwnTables)
{
    // ParamsList holds coefficients, highest power first: (4, 0, 0) * 0.5 + (0, 1, 0) = (2, 1, 0).
    // Filling the list by hand leaves TotalLength at 0. The Bezier curve is a straight line of
    // length 10, so arc length 3 lies at z = 3. With the single weight 1, the integral up to 1
    // becomes half the interval times the speed, 0.5 * 10 = 5, which shows that the script's
    // weights are really used.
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
    // Both arguments are required; leaving out one or both is an error that names the constructor.
    for (const char* call : {"CameraDunkCloseData.New()", "CameraDunkCloseData.New(1)"})
        EXPECT_THAT(LuaError(call), HasSubstr("CameraDunkCloseData.New")) << call;
}

// FitSplines replaces each height by its last argument and fits z over x. The three points lie on
// z = 1 + x * x, and the middle of the x range is 1.5, so z = 3.25 at height 3.
// RotateVectorByUpAxis drops the height as well, and a quarter turn takes +x to -z.
TEST_F(ViewBindings, ScriptsReachTheRestOfTheCameraMaths)
{
    // `square` is x = t * t, so its slope at 0.5 is 1, its second derivative is 2, and length 0.25
    // is reached at t = 0.5. With no Newton iterations allowed the answer is 0. For a point behind
    // the camera ScenePt2ScreenPt keeps the negative depth, while the WithSide form gives it as
    // positive. SetObjectActive takes nil without an error, and a drag whose two points are equal
    // leaves the camera where it stands.
    Lua(R"(
        local M, forward = CameraMathUtils, V(0, 0, 1)
        assert(M.CheckSameSide(forward, V(1, 0, 1), V(2, 0, -9)) and not M.CheckSameSide(forward, V(1, 0, 0), V(-1, 0, 9)))
        assert(math.abs(M.CalcEaseInOutTime(1, 0.3) - 0.3) < 1e-6 and M.GetQuadTime(0.5) == 0.5)
        assert(M.DamplyConcussiveFunc(3, 2, 0) == 0.5 and Near(M.RotateVectorByUpAxis(V(1, 5, 0), math.pi / 2), V(0, 0, -1)))
        assert(Near(M.FitSplines({V(0, 9, 1), V(1, 9, 2), V(3, 9, 10)}, 3):Evaluate(0.5), V(1.5, 3, 3.25)))

        local square = CameraSplines.CreateWithParams({V(1, 0, 0), V(), V()})
        assert(Near(square:GetDerivativeValue(0.5), V(1, 0, 0)) and Near(square:GetDerivative2Value(0), V(2, 0, 0)))
        assert(math.abs(square:GaussLengendrePathLengthDerivative(0.5) - 1) < 1e-5)
        assert(math.abs(square:ConvertPathLengthToT(0.25) - 0.5) < 1e-4)
        CameraSplines.NewtonIterationCount = 0
        assert(square:ConvertPathLengthToT(0.25) == 0 and CameraSplines.NewtonIterationCount == 0)

        local camera, icon, arrow = New(Engine.Camera), Engine.SceneObject.New().transform, Engine.SceneObject.New().transform
        local ahead, behind = V(0, 0, 10), V(0, 0, -10)
        assert(Near(M.ScenePt2ScreenPt(camera, ahead), V(0, 0, 10)) and M.ScenePt2ScreenPt(camera, behind, 5, 5).z == -10)
        assert(M.ScenePt2ScreenPtWithSide(camera, behind).z == 10)
        M.UpdateBasketIconState(camera, ahead, 720, 1280, 50, icon, arrow)
        assert(Near(icon.localPosition, V(0, 0, 10)) and not arrow.sceneObject.activeSelf)
        M.SetObjectActive(arrow.sceneObject, true)
        M.SetObjectActive(nil, false)
        assert(arrow.sceneObject.activeSelf)

        local eye = camera.transform
        assert(M.IsSingleMovedLowDragging(camera, eye.forward, eye.right, eye.up, 360, 640, 0, 10))
        eye.position = V(1, 2, 3)
        local still = M.SingleMovedNextPos(camera, V(9, 9, 0), V(9, 9, 0), V(), V(), eye.forward, eye.right, eye.up,
                                           0, 0, true)
        assert(Near(still, V(1, 2, 3)))
        assert(M.CheckDunkCloseState(PhyDataManager.New(), 0, 0, 0, 0, 0, 0, 0).State == -1))");
}

TEST_F(ViewBindings, ScriptsStyleTheGroundMarksAndLines)
{
    // mark, image, line and style are global on purpose, because the chunk after the frames uses
    // them; object and preset are not needed again. Lists read from Lua count from 1, as in
    // SubMeshIndex[1], but the index arguments of the styling methods count from 0.
    Lua(R"(
        grass = New(SunLightPoint)
        grass:SetNotNeedDrawGrass(true)
        grass:SetDiscPosAndRadius(V(1, 2, 3), 0.5)
        grass.RoughGrassScale, grass.BunkerGrassMaterial = 2, Engine.Material.New("Course/Grass")
        grass.Objs:Add(grass.sceneObject)
        grass.SubMeshIndex:Add(1)
        assert(grass.isNotNeedDrawGrass and grass.RoughGrassScale == 2 and #grass.Objs == 1 and grass.SubMeshIndex[1] == 1)

        local object = Engine.SceneObject.NewPrimitive(Engine.Primitive.Quad)
        mark, image = object:AddComponent(TargetMarkVerticesHelper), object:GetComponent(Engine.Renderer)
        mark.objs:Add(object)
        mark.imgRenderers:Add(image)

        line = New(Engine.LineRenderer)
        line.sharedMaterial = Engine.Material.New("Course/GuideLine")
        style = line.sceneObject:AddComponent(GuideLineColorHelper)
        style.lineRenderers:Add(line)
        style.colors:Add(Color.New(0, 1, 0, 1))
        local preset = Engine.ColorGradient.New()
        preset.alphaKeys = {Engine.GradientAlphaKey.New(1, 0), Engine.GradientAlphaKey.New(0.6, 1)}
        style.gradients:Add(preset))");
    Frames();
    // Each list holds one entry, so the calls with index 1 point past the end and must change
    // nothing: the value 9 may not show up in either material. SetLineColorGradient scales alpha
    // on a copy: the keys 1 and 0.6 become 0.5 and 0.3 on the line, while the preset in
    // style.gradients keeps 0.6. SetLineOutlineColor takes entry 0 of style.colors, the green. The
    // script adds no PreRenderColor itself, yet finds one after AddMeshToDraw, with the colour
    // 255, 235, 4 in bytes.
    Lua(R"(
        mark:SetImageAlpha(0, 0.5)
        mark:SetImageMaterialIntProperty(0, "_Count", 3)
        mark:SetImageMaterialColorProperty(0, "_Tint", Color.New(1, 0, 0, 1))
        mark:SetImageMaterialVectorProperty(0, "_Way", Vector4.New(1, 2, 3, 4))
        mark:SetImageMaterialFloatProperty(1, "_Alpha", 9)
        local m = image.material
        assert(m:GetFloat("_Alpha") == 0.5 and m:GetInt("_Count") == 3 and m:GetColor("_Tint") == Color.New(1, 0, 0, 1))
        assert(m:GetVector("_Way") == Vector4.New(1, 2, 3, 4))
        mark:RefreshVertices(2, V(0, 1, 0), V(0, 0, -1))
        assert(math.abs(mark.sceneObject:GetComponent(Engine.MeshFilter).mesh.vertices[1].y - (-186 - 1.2) / 2) < 1e-4)

        style:SetLineColorGradient(0, 0, 0.5)
        style:SetLineAlpha(0, 0.25, 0.75)
        style:SetLineOutlineColor(0, 0)
        style:SetLineMaterialFloatProperty(0, "_OutLineWidth", 0.1)
        style:SetLineMaterialIntProperty(0, "_Count", 2)
        style:SetLineMaterialColorProperty(0, "_Tint", Color.New(0, 0, 1, 1))
        style:SetLineMaterialVectorProperty(0, "_Way", Vector4.New(4, 3, 2, 1))
        style:SetLineMaterialFloatProperty(1, "_OutLineWidth", 9)
        local keys, m = line.colorGradient.alphaKeys, line.material
        assert(keys[1].alpha == 0.5 and math.abs(keys[2].alpha - 0.3) < 1e-6 and keys[2].time == 1)
        assert(math.abs(style.gradients[1].alphaKeys[2].alpha - 0.6) < 1e-6)
        assert(m:GetFloat("_BaseAlpha") == 0.25 and m:GetFloat("_ArrowAlpha") == 0.75)
        assert(m:GetColor("_OutLineColor") == Color.New(0, 1, 0, 1) and math.abs(m:GetFloat("_OutLineWidth") - 0.1) < 1e-6)
        assert(m:GetInt("_Count") == 2 and m:GetColor("_Tint") == Color.New(0, 0, 1, 1))
        assert(m:GetVector("_Way") == Vector4.New(4, 3, 2, 1))

        local mask = New(ColorMask)
        mask:AddLineRenderer(line)
        assert(#mask.renders == 1 and mask.renders[1] == line)

        local glow = New(OutlineGlow)
        glow.blur_size, glow.blur_count = 2, 3
        glow:InitCommandBuffer()
        glow:AddMeshToDraw(image)
        assert(glow.blur_size == 2 and glow.blur_count == 3 and #glow.meshToGlow == 1 and glow.meshToGlow[1] == image)
        local yellow = image.sceneObject:GetComponent(PreRenderColor).preColor
        assert(yellow.r == 1 and math.abs(yellow.g - 0.92156863) < 1e-7 and math.abs(yellow.b - 0.015686275) < 1e-7))");
}

TEST_F(ViewBindings, WrongCallsAreScriptErrors)
{
    // Each pair is a wrong call and a part of the error it must raise. A nil where an object or
    // table is needed names the member that was called, and tables that are too short report the
    // index. GaussX = {0} leaves fewer nodes than weights, so the sum runs off its end.
    // AddMeshToDraw before InitCommandBuffer must name the call that has to come first.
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
        {"Helper.AddSmoothPathToObj(nil, false, V(), {}, {})", "AddSmoothPathToObj"},
        {"Helper.CreateSmoothPath(nil, false, V(), {}, {})", "CreateSmoothPath"},
        {"Helper.AddColliderLayer(Helper.AddCollider(vcam), nil)", "AddColliderLayer"},
        {"Helper.PathAddWayPoint(nil, V(), 0)", "PathAddWayPoint"},
        {"CameraMathUtils.UpdateBasketIconState(New(Engine.Camera), V(), 9, 9, 1, nil, nil)", "UpdateBasketIconState"},
        {"CameraMathUtils.SingleMovedNextPos(nil, V(), V(), V(), V(), V(), V(), V(), 0, 0, true)",
         "SingleMovedNextPos"},
        {"New(TargetMarkVerticesHelper):RefreshVertices(1, nil, V())", "RefreshVertices"},
        {"CameraSplines.GaussWeight = nil", "GaussWeight"},
        {"CameraSplines.GaussX = {0} CameraSplines.New():GaussLengendrePathLength(1)", "index out of range"},
        {"New(OutlineGlow):AddMeshToDraw(New(require 'Engine.MeshRenderer'))", "InitCommandBuffer"},
    };
    for (const auto& [code, error] : cases)
        EXPECT_THAT(LuaError(code), HasSubstr(error)) << code;
}

TEST_F(ViewBindings, TheHelperAddsGetsAndDestroysEachKindOfStage)
{
    // `true` marks the kinds for which a second Add makes a new stage; for the others it returns
    // the one already there. Every round uses the same vcam, and pairs has no fixed order, so each
    // round has to end with its stage destroyed, or the check that the other getters give nil
    // would fail. A second Destroy finds nothing and must do no harm. AddColliderLayer sets the
    // whole mask each time: unknown and empty names add no bits, and "" gives 0.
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
    // Arrays of unequal length or nil give no result and must leave no object in the scene, hence
    // the Find checks. Waypoints are relative to the path: (0, 0, 9) on a path at height 5 lies at
    // (0, 5, 9). The group's centre is weighted, (1 * 1 + 3 * 3) / 4 = 2.5, and its radius reaches
    // the far edge of the second member, 0.5 + 2 = 2.5. A path with a single waypoint has length
    // 0.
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
    // Two registrations are made while LCameraController does not exist yet. The event then has
    // nothing to call, and that must pass without a line in the log.
    Lua("director = New(Engine.CameraDirector) Helper.AddPostEvent() Helper.AddPostEvent()");
    Frames();
    EXPECT_THAT(log.text(), Not(HasSubstr("PostEvent")));
    // The event reads the director's position, not that of vcam. Seeing the new x in the same
    // frame proves that it runs after the director has followed.
    Lua(R"(seen = ""
           LCameraController = {PostEvent = function() seen = seen .. director.transform.position.x end})");
    // The first step runs with two registrations and adds "11", the second with one left and adds
    // "2". The third removes one more than there are, which must be harmless, and adds nothing.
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
    // Each recorder notes the module, the function and how many arguments it got, so
    // "Camera.Awake1" is a call with one argument. Filling package.loaded beforehand makes
    // `require` return these tables without looking for a file. LGameRegionTouchTrigger is just
    // `true`, as for a script file that returns nothing, and its controller has to cope with that.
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
    // The TargetMark module has no ReleaseTouch, so this call must pass silently and leave no
    // entry.
    TargetMarkController::instance()->ReleaseTouch();
    object.GetComponent<CameraController>()->DestroyNow();
    TargetMarkController::instance()->DestroyNow();
    // The newer controller has taken over as the instance, so destroying it leaves none, although
    // the first one still exists on `object`.
    SceneObject::Create("newer").AddComponent<GreenCameraController>().DestroyNow();
    EXPECT_FALSE(GreenCameraController::instance());
    // The order counts too: both Awake calls come before the first Update. The Camera module
    // offers OnDestroy, yet destroying its controller above must not call it, so the list has no
    // such entry.
    EXPECT_THAT(Eval<std::vector<std::string>>("calls"),
                ElementsAre("Camera.Awake1", "FackTargetMark.Awake1", "GreenCamera.Update0", "Camera.MoveByImples1",
                            "GreenCamera.RotateAround3", "GreenCamera.SetPositionFromClient1",
                            "TargetMark.SetPositionFromClient3", "TargetMark.OnDestroy0", "GreenCamera.OnDestroy0"));
}

} // namespace
} // namespace dischost
