/*
 * Checks how scripts handle scene objects, their lifetime, the value classes, and the beats and
 * tasks that follow the frames. Lua globals carry objects from one snippet to the next, past their
 * destruction where a test needs that. Destroy takes effect when Frames runs, DestroyImmediate at
 * once, and several checks depend on that difference.
 */
#include "engine/base/Application.h"
#include "support/script/ScriptTest.h"

namespace dischost {

using SceneBindings = ScriptTest;

TEST_F(SceneBindings, ScriptsBuildSearchAndDestroyAScene)
{
    // A turn of 90 degrees about y points the tree's forward along x, so a leaf 2 ahead of a tree
    // at 10 stands at 12. The two components found are the transforms of tree and leaf. After
    // Destroy the leaf is still alive for the rest of the snippet.
    Lua(R"(
        tree = Engine.SceneObject.New("tree")
        tree.layer = Engine.Layers.IndexOf("trunk")
        tree.transform.position = Vector3.New(10, 0, 0)
        tree.transform.rotation = Quaternion.Euler(0, 90, 0)
        leaf = Engine.SceneObject.New("leaf", tree.transform)
        leaf.transform.localPosition = Vector3.forward * 2
        assert(Vector3.Distance(leaf.transform.position, Vector3.New(12, 0, 0)) < 1e-5)
        assert(Engine.SceneObject.Find("tree/leaf") == leaf and leaf:GetComponent(Engine.Transform) == leaf.transform)
        assert(#tree:GetComponentsInChildren(Engine.Component) == 2)
        assert(leaf:AddComponent(Engine.RectTransform).rect.width == 100)

        local copy = Engine.Object.Instantiate(tree)
        assert(copy ~= tree and copy.layer == tree.layer and copy.transform:GetChild(0).name == "leaf")
        Engine.Object.Destroy(tree)
        assert(Engine.Object.IsAlive(leaf))
        Engine.Application.Quit(4))");
    Frames();
    EXPECT_FALSE(Eval<bool>("Engine.Object.IsAlive(leaf)"));
    EXPECT_THAT(LuaError("print(leaf.name)"), HasSubstr("got a destroyed SceneObject"));
    EXPECT_THAT(LuaError("Engine.SceneObject.New():AddComponent(Engine.Ray)"), HasSubstr("Ray is no component"));
    // Quit only notes the status here; the test goes on running after it.
    EXPECT_EQ(Global<Application>().exitStatus, 4);
}

TEST_F(SceneBindings, ADestroyedObjectStandsForNoneWhereOneMayBeAbsent)
{
    // The tree first gets a living parent, so that a nil parent afterwards shows that the
    // destroyed one was taken as none and not merely ignored. It gets another before the property
    // is tried in the same way. image is made global for the error checks below.
    Lua(R"(
        gone = Engine.SceneObject.New("gone")
        local place, image = gone.transform, gone:AddComponent(Engine.Image)
        Engine.Object.DestroyImmediate(gone)
        local tree = Engine.SceneObject.New("tree", Engine.SceneObject.New("old").transform)
        tree.transform:SetParent(place)
        assert(tree.transform.parent == nil)
        tree.transform.parent = Engine.SceneObject.New("new").transform
        tree.transform.parent = place
        assert(tree.transform.parent == nil)
        assert(Engine.Object.Instantiate(tree, place).transform.parent == nil)
        assert(UIEventManager.Get(gone) == nil)
        assert(Utils.GetRenderersInChildren(gone) == nil)
        _G.image = image)");
    // Only an object of a class that fits, and only where it may be absent.
    EXPECT_THAT(LuaError("Engine.SceneObject.New('x').transform.parent = image"),
                HasSubstr("bad value (expected Transform?, got a destroyed Image)"));
    EXPECT_THAT(LuaError("Engine.SceneObject.New('x').transform:SetParent(image)"),
                HasSubstr("bad argument 1 (expected Transform?, got a destroyed Image)"));
    // Self can't be absent, so here a destroyed object is an error even though its class fits.
    EXPECT_THAT(LuaError("gone:SetActive(true)"), HasSubstr("bad self (expected SceneObject, got a destroyed"));
    // An exact match: the whole test logs this one line, and the errors caught by LuaError aren't
    // in the log.
    EXPECT_EQ(log.TakeErrors(), "对象为空\n");
}

TEST_F(SceneBindings, ValueClassesAgreeWithTheHost)
{
    const Quat a = FromEuler({10, 20, 30});
    const Quat b = FromEuler({-40, 5, 70});
    Lua("a, b, v = Quaternion.Euler(10, 20, 30), Quaternion.Euler(-40, 5, 70), Vector3.New(1, 2, 3)");
    EXPECT_THAT(Eval<Vec3>("a * b * v"), IsNear(a * b * Vec3(1, 2, 3)));
    EXPECT_THAT(Eval<Vec3>("a.eulerAngles"), IsNear(Vec3(10, 20, 30)));
    // 2v - v/2 is 1.5v, which has the direction of v, so both sides normalize to the same vector.
    EXPECT_THAT(Eval<Vec3>("(2 * v - v / 2).normalized"), IsNear(Normalized(Vec3(1, 2, 3))));
    EXPECT_EQ(Eval<Color>("Color.Lerp(Color.black, Color.red, 0.5)"), (Color{0.5f, 0, 0, 1}));
    // Writing to Vector3.zero must not change what the next reader of it gets.
    Lua("Vector3.zero.x = 1; assert(Vector3.zero == Vector3.New())");
}

TEST_F(SceneBindings, BeatsAndTasksFollowTheFrames)
{
    // once removes itself before it fails, so its error comes a single time and the other
    // listeners still run. Remove without arguments takes out the listener that is running, hence
    // one "fixed" in spite of the long frames.
    Lua(R"lua(
        trace = ""
        local function note(text) trace = trace .. text .. " " end
        local function once(self) note(self.name); UpdateBeat:Remove(once, self); error("broken") end
        UpdateBeat:Add(once, {name = "once"})
        UpdateBeat:Add(function(step) note("update" .. step) end)
        LateUpdateBeat:Add(function() note("late") end)
        FixedUpdateBeat:Add(function() note("fixed"); FixedUpdateBeat:Remove() end)

        local Task = Engine.Task
        local ok, failure = pcall(Task.Wait, 1)
        assert(not ok and failure:find("only inside a task"), failure)
        local first = Task.Start(function(word) note(word); assert(pcall(Task.Wait, 0.4)); note("waited") end, "begun")
        Task.Start(function() Task.WaitUntil(first); Task.EndOfFrame(); note("after"); missing() end)
        Task.Start(function() Task.NextFrame(); note("stopped") end):Stop())lua");
    Frames(2, 0.25);
    // "begun" comes from Start itself, before a frame runs. The wait of 0.4 ends in the second
    // frame, at 0.5 seconds, and its task resumes between update and late; EndOfFrame puts "after"
    // behind late. "stopped" is missing because that task was stopped before its next frame.
    EXPECT_EQ(Eval<std::string>("trace"), "begun fixed once update0.25 late update0.25 waited late after ");
    EXPECT_THAT(log.TakeErrors(), testing::AllOf(HasSubstr("broken\nstack traceback"), HasSubstr("global 'missing'")));
}

} // namespace dischost
