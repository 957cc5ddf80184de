/*
 * Tests the helpers that scripts reach through LuaAssist, Utils and System, mostly by Lua code
 * that asserts its own results. C++ steps in to move time on with Frames, to set the time zone and
 * to check the text of refusals. Names that a script sets without local are globals, which carry
 * objects and results from one Lua call to the next within a test. The last test builds its own
 * Lua state, because it has to supply the script file that is loaded.
 */
#include "engine/lines/TrailRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "support/script/ScriptTest.h"

#include <cstdlib>

namespace dischost {
namespace {

using LuaAssistBindings = ScriptTest;

TEST_F(LuaAssistBindings, MakeContainersNumbersAndGradients)
{
    // FloatToMinInt drops the fraction, so -2.7 gives -2, turns NaN into 0 and stops at the 32 bit
    // limits: 1e10 gives 2147483647. Empty gradient tables give default keys, with an alpha of 0
    // halfway.
    Lua(R"(local A = LuaAssist
        local ints = A.GetIntList(); ints:Add(4); ints:Add(5)
        assert(#ints == 2 and ints[2] == 5 and #A.GetVertorList() == 0 and #A.GetObjectList() == 0)
        local array = A.GetVertorArray(3)
        assert(#array == 3 and array[3] == Vector3.New(0, 0, 0) and A.NewVector3(1, 2, 3).z == 3)
        for _, case in ipairs({{2.7, 2}, {-2.7, -2}, {-0.5, 0}, {0 / 0, 0}, {1e10, 2147483647}, {-1e10, -2147483648}}) do
            assert(A.FloatToMinInt(case[1]) == case[2], case[1])
        end
        assert(A.CreatComponent("UnityEngine.Camera") == nil)

        local plain = A.CreateGradient({}, {}, {}, {})
        assert(#plain.colorKeys == 2 and plain.colorKeys[2].color == Color.New(1, 1, 1, 1))
        assert(plain.alphaKeys[1].alpha == 0 and plain.alphaKeys[2].time == 1 and plain:Evaluate(0.5).a == 0)
        local made = A.CreateGradient({Color.New(1, 0, 0, 1), Color.New(0, 0, 1, 1)}, {0, 1}, {1, 0.5}, {0, 1})
        assert(#made.colorKeys == 2 and made.colorKeys[2].color.b == 1 and made.alphaKeys[2].alpha == 0.5))");
    // The times may be nil as long as there are no colours to go with them; the table below has
    // the same call refused once a colour is given.
    Lua("assert(#LuaAssist.CreateGradient({}, nil, {}, nil).colorKeys == 2)");

    // Each row is a call on LuaAssist and a part of the error it must raise. Lengths are tried at
    // both ends, below zero and at the highest 32 bit value.
    const struct {
        const char *call, *error;
    } refused[] = {
        {"GetVertorArray(-1)", "-1"},
        {"GetVertorArray(2^31 - 1)", "2147483647 long"},
        {"CreateGradient({1}, {0}, {}, {})", "Color"},
        {"CreateGradient({}, {}, {1}, {})", "alpha time 1"},
        {"CreateGradient(nil, nil, nil, nil)", "CreateGradient: bad argument 1 (expected table, got nil)"},
        {"CreateGradient({}, {}, nil, {})", "bad argument 3 (expected table, got nil)"},
        {"CreateGradient({Color.New(1, 0, 0, 1)}, nil, {}, {})", "no table of colour times"},
        {"SetMeshVerticesFromLua(Engine.Mesh.New(), nil)", "bad argument 2 (expected table, got nil)"},
        {"TweenTo_Float(nil, 0, 1, 1)", "TweenTo_Float: bad argument 1 (expected function, got nil)"},
        {"GetFirstMeshRenderer(nil)", "GetFirstMeshRenderer: bad argument 1"},
    };
    for (const auto& c : refused)
        EXPECT_THAT(LuaError(fmt::format("LuaAssist.{}", c.call)), HasSubstr(c.error)) << c.call;
}

// Adding a material to an empty list leaves it empty, while a list of two grows to three. Removing
// from an empty list must raise nothing. The child's rotation is reset in world terms: it reads as
// none although the parent is turned by 90 degrees.
TEST_F(LuaAssistBindings, RebuildMeshesAndMaterials)
{
    // The back side repeats the 4 vertices, so its indices are 4 higher, with the last two of each
    // triangle swapped to turn it round: 0 1 2 becomes 4 6 5, and 2 1 3 becomes 6 7 5. Normals are
    // negated and texture coordinates copied.
    Lua(R"(local A = LuaAssist
        local quad = Engine.Mesh.New()
        quad.vertices = {Vector3.New(0, 0, 0), Vector3.New(1, 0, 0), Vector3.New(0, 1, 0), Vector3.New(1, 1, 0)}
        quad.uv = {Vector2.New(0, 0), Vector2.New(1, 0), Vector2.New(0, 1), Vector2.New(1, 1)}
        quad.normals = {Vector3.New(0, 0, -1), Vector3.New(0, 0, -1), Vector3.New(0, 0, -1), Vector3.New(0, 0, -1)}
        quad.triangles = {0, 1, 2, 2, 1, 3}
        A.MakeDoubleSideMesh(quad)
        assert(#quad.vertices == 8 and table.concat(quad.triangles, " ") == "0 1 2 2 1 3 4 6 5 6 7 5")
        assert(quad.normals[5] == Vector3.New(0, 0, 1) and quad.uv[8] == Vector2.New(1, 1))
        A.SetMeshVerticesFromLua(quad, {Vector3.New(1, 1, 1), Vector3.New(2, 2, 2), Vector3.New(3, 3, 3),
            Vector3.New(4, 4, 4), Vector3.New(5, 5, 5), Vector3.New(6, 6, 6), Vector3.New(7, 7, 7), Vector3.New(8, 8, 8)})
        assert(quad.vertices[8].x == 8)

        local root = Engine.SceneObject.New("root")
        local child = Engine.SceneObject.New("child")
        child.transform:SetParent(root.transform)
        local renderer = child:AddComponent(require "Engine.MeshRenderer")
        assert(A.GetFirstMeshRenderer(root) == renderer)
        local lit, unlit = Engine.Material.New("Lit"), Engine.Material.New("Unlit")
        A.AddMaterialToMeshRenderer(renderer, lit)
        assert(#renderer.sharedMaterials == 0)
        renderer.sharedMaterials = {lit, lit}
        A.AddMaterialToMeshRenderer(renderer, unlit)
        assert(#renderer.sharedMaterials == 3 and renderer.sharedMaterials[3] == unlit)
        renderer.sharedMaterials = {lit}
        A.RemoveLastMaterialOfMeshRenderer(renderer)
        assert(#renderer.sharedMaterials == 0)
        A.RemoveLastMaterialOfMeshRenderer(renderer)
        root.transform.rotation = Quaternion.Euler(0, 90, 0)
        A.ResetRotation(child)
        local turned = child.transform.rotation
        assert(math.abs(turned.w - 1) < 1e-6 and math.abs(turned.y) < 1e-6, tostring(turned)))");
}

// The image on the inactive object is not found, hence the count of 1. A second value listener
// replaces the first, so "first" is never heard, while listeners for the end of editing add up.
TEST_F(LuaAssistBindings, ReachWidgetsAnimationsAndTweens)
{
    // The last key of the clip is at 2 seconds, so playing at speed -1 starts at time 2 and
    // playing forwards starts at 0.
    Lua(R"(local A = LuaAssist
        local panel = Engine.SceneObject.New("panel")
        local shown, hidden = Engine.SceneObject.New("shown"), Engine.SceneObject.New("hidden")
        shown.transform:SetParent(panel.transform); hidden.transform:SetParent(panel.transform)
        shown:AddComponent(Engine.Image); hidden:AddComponent(Engine.Image); shown:AddComponent(Engine.Text)
        hidden:SetActive(false)
        assert(#A.FindAllImageChilds(panel) == 1 and #A.FindAllTextChilds(panel) == 1)
        assert(A.FindAllImageChilds(nil) == nil)

        local field = panel:AddComponent(Engine.InputField)
        heard = {}
        A.AddValueChangeEditListener(field, function(text) heard[#heard + 1] = "first " .. text end)
        A.AddValueChangeEditListener(field, function(text) heard[#heard + 1] = "second " .. text end)
        A.AddOnEndEditListener(field, function(text) heard[#heard + 1] = "end " .. text end)
        A.AddOnEndEditListener(field, function(text) heard[#heard + 1] = "again " .. text end)
        field.text = "ace"
        field.onEndEdit:Invoke("ace")
        assert(table.concat(heard, ", ") == "second ace, end ace, again ace", table.concat(heard, ", "))

        local door = Engine.SceneObject.New("door")
        local animation = door:AddComponent(require "Engine.KeyframeAnimation")
        animation:AddClip(require("Engine.KeyframeClip").New('{"tracks": [{"keys": [[0, 4], [2, 8]]}]}'), "open")
        A.PlayAnimation(animation, -1, "open")
        assert(animation.states[1].time == 2 and animation.states[1].speed == -1)
        A.PlayAnimation(animation, 2, "")
        assert(animation.states[1].time == 0)
        Utils.SetAnimationSpeed(animation, 3)
        assert(animation.states[1].speed == 3)

        values = {}
        A.SetTweenLoop(A.TweenTo_Float(function(v) values[#values + 1] = v end, 10, 20, 1), 2, Engine.LoopType.BackAndForth))");
    // 130 frames of a sixtieth are about 2.17 seconds, enough for both loops of one second. The
    // tween runs from 10 to 20 and back, so the last value is 10.
    Frames(130, 1.0 / 60);
    Lua("assert(values[#values] == 10, values[#values])");
}

TEST_F(LuaAssistBindings, EffectsBelowAnObjectAreStartedStoppedAndCleared)
{
    // The particle system and the trail each account for one renderer. Passing nil as the root is
    // allowed and gives nil or does nothing.
    Lua(R"(root = Engine.SceneObject.New("root")
        local child = Engine.SceneObject.New("child")
        child.transform:SetParent(root.transform)
        sparks = child:AddComponent(Engine.ParticleSystem)
        trail = root:AddComponent(Engine.TrailRenderer)
        assert(#Utils.GetRenderersInChildren(root) == 2 and Utils.GetRenderersInChildren(nil) == nil)
        Utils.PlayParticleSystemsInChildren(root)
        Utils.PlayParticleSystemsInChildren(nil)
        assert(sparks.isPlaying))");
    // Time to emit, so that a count of zero after the stop means the particles were cleared.
    Frames(10);
    Lua(R"(Utils.StopParticleSystemsInChildren(root)
        assert(sparks.particleCount == 0 and not sparks.isPlaying)
        Utils.ClearTrail(root))");
}

TEST_F(LuaAssistBindings, DatesSpansAndStopwatches)
{
    // This zone is 5:30 ahead of UTC all year, so midnight UTC must read as 5:30, which a
    // conversion in whole hours would miss.
    setenv("TZ", "Asia/Kolkata", 1);
    // Makes the C library read the changed variable.
    tzset();
    // 29 February is day 31 + 29 = 60, and a year later falls back to the 28th. Minus 90 seconds
    // has -1 minutes, cut towards zero. The local time made from 2 January 1970 UTC must still
    // stamp as 86400, one day.
    Lua(R"(local D, S = System.DateTime, System.TimeSpan
        local leap = D.New(2024, 2, 29, 23, 59, 58)
        assert(tostring(leap:AddYears(1)) == "2025-02-28 23:59:58" and leap:AddSeconds(2).Day == 1)
        assert(leap.DayOfWeek == 4 and leap.DayOfYear == 60 and leap.Date.Hour == 0)
        assert((leap:AddDays(1.5) - leap).TotalHours == 36 and leap + S.FromMinutes(1) > leap)
        assert(tostring(S.New(1, 2, 3, 4, 5)) == "1.02:03:04.0050000" and S.FromSeconds(-90).Minutes == -1)
        local utc = D.New(1970, 1, 2, 0, 0, 0, 0, System.DateTimeKind.Utc)
        local local_ = utc:ToLocalTime()
        assert(local_.Hour == 5 and local_.Minute == 30 and local_:ToUniversalTime() == utc)
        assert(LuaAssist.GetTimeStamp(local_) == 86400)
        assert(math.abs(LuaAssist.GetTimeStamp(D.Now) - Utils.GetTimeStamp(true)) < 2)
        local watch = System.Diagnostics.Stopwatch.StartNew()
        assert(watch.IsRunning and watch.ElapsedMilliseconds >= 0)
        watch:Stop(); watch:Reset()
        assert(watch.Elapsed.Ticks == 0))");
    EXPECT_THAT(LuaError("System.DateTime.New(2023, 2, 29)"), HasSubstr("2023-2-29 is no date"));
    // From the last day of year 9999 one more day is too far. The large counts test overflow:
    // 178956971 years are 2147483652 months, just past the 32 bit limit, and must be refused, not
    // wrapped.
    for (const char* beyond : {"AddDays(1)", "AddYears(178956971)", "AddYears(-2^31)", "AddMonths(2^31 - 1)"})
        EXPECT_THAT(LuaError(fmt::format("System.DateTime.New(9999, 12, 31):{}", beyond)), HasSubstr("years 1 to 9999"))
            << beyond;
    EXPECT_THAT(LuaError("System.TimeSpan.FromSeconds(0 / 0)"), HasSubstr("too long"));
    // Keeps the zone from carrying over to later tests in the same process.
    unsetenv("TZ");
    tzset();
}

using LuaAssistFiles = EngineTest;

TEST_F(LuaAssistFiles, NewLuaRunsTheFileAnewEachTime)
{
    RegisterTypes();
    // Supplies "Counter" from a string and leaves other names to the base scripts. The file counts
    // its runs in a global, so a cached result would still say 1 on the second load.
    LuaState lua([](std::string_view name) -> std::optional<std::string> {
        if (name == "Counter")
            return "runs = (runs or 0) + 1; return {runs = runs}";
        return LuaState::ReadBaseScript(name);
    });
    LuaBinder::Bind(lua);
    lua.Start();
    // The state lives on this function's stack, so the manager gets a pointer that does not own
    // it.
    LuaFileManager::Instance().SetLuaState(Unowned(lua));
    EXPECT_EQ(ErrorOf([&] { lua.DoString("assert(LuaAssist.NewLua('Counter').runs == 1)"); }), "");
    EXPECT_EQ(ErrorOf([&] { lua.DoString("assert(LuaAssist.NewLua('Counter').runs == 2)"); }), "");
    EXPECT_THAT(ErrorOf([&] { lua.DoString("LuaAssist.NewLua('Nowhere')"); }), HasSubstr("Nowhere"));
    // Must come before lua goes out of scope, or the manager would keep a dangling pointer. The
    // checks above are EXPECTs, which do not return early and skip this line.
    LuaFileManager::Instance().SetLuaState(nullptr);
}

} // namespace
} // namespace dischost
