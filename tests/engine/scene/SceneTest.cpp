/*
 * Checks the callback order, destruction, lookup and transforms of scene objects in a World. Probe
 * components note their lifecycle callbacks as "name:what" in a global Trace, which Take() reads
 * and empties, so tests compare whole histories as text. Trace also holds a hook that runs inside
 * the callback and lets a test interfere at that very moment. World::Step() drives updates, tasks
 * and delayed destruction.
 */
#include "engine/base/Error.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

namespace dischost {
namespace {

struct Trace {
    std::string text;
    std::function<void(Component&, std::string_view)> hook = [](Component&, std::string_view) {};
};

struct Probe : Component {
    void Note(const char* what)
    {
        // Written before the hook runs, since the hook may destroy this probe.
        Global<Trace>().text += name() + ":" + what + " ";
        Global<Trace>().hook(*this, what);
    }

    Task Wait()
    {
        co_await NextFrame{};
        Note("task");
    }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnFrameEnd() override { Note("end"); }
    void OnFocus(bool) override { Note("focus"); }
    void OnPause(bool) override { Note("pause"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    bool OnMessage(std::string_view message, std::string_view) override { return message == "ping"; }
};

struct Scene : EngineTest {
    static std::string Take() { return std::exchange(Global<Trace>().text, {}); }
    static Probe& Make(const char* name, Transform* parent = nullptr)
    {
        return SceneObject::Create(name, parent).AddComponent<Probe>();
    }

    World& world = Global<World>();
};

TEST_F(Scene, CallsBackInOrder)
{
    Probe& a = Make("a");
    a.StartTask(a.Wait());
    world.Step(0.025);
    world.SetFocus(false);
    world.SetPaused(true);
    // 0.025 s bring one fixed update, and the task resumes between update and late update.
    EXPECT_EQ(Take(), "a:create a:enable a:start a:fixed a:update a:task a:late a:end a:focus a:pause ");

    a.StartTask(a.Wait());
    a.sceneObject().SetActive(false);
    // Under an inactive parent b does not even get its create callback until a is switched on. The
    // waiting task of a ends with the deactivation and does not resume later.
    Make("b", &a.transform());
    world.Step(0);
    EXPECT_EQ(Take(), "a:disable ");

    a.sceneObject().SetActive(true);
    // The object lives through the late updates of the next step and goes before the frame end, so
    // no "end" is noted. It started once already and gets no second start.
    Destroy(a.sceneObject());
    world.Step(0);
    EXPECT_EQ(Take(), "a:enable b:create b:enable b:start a:update b:update a:late b:late "
                      "a:disable b:disable a:destroy b:destroy ");
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(Scene, AnyCallbackMayDestroyAnything)
{
    const std::function<void(Component&)> deeds[] = {
        [](Component& self) { self.DestroyNow(); },
        [](Component& self) { self.sceneObject().DestroyNow(); },
        [](Component& self) { self.transform().root().sceneObject().DestroyNow(); },
        [](Component& self) { self.transform().SetParent(nullptr); },
        [](Component&) { Make("new"), Global<World>().DestroyAll(); },
        [](Component&) { Fail("broken"); },
    };
    for (const char* when : {"create", "enable", "start", "update", "end", "disable", "destroy"}) {
        for (const auto& deed : deeds) {
            // Set before Make(), which already runs create and enable.
            Global<Trace>().hook = [&](Component& self, std::string_view what) {
                if (self.name() == "child" && what == when)
                    deed(self);
            };
            const Handle<Probe> parent = Make("parent");
            const Handle<Probe> child = Make("child", &parent->transform());
            Make("other");
            world.Step();
            // The deed may have destroyed the child already, and the handle then reads as false.
            if (child)
                child->sceneObject().DestroyNow();
            world.DestroyAll();
            world.Step();

            EXPECT_FALSE(parent || child);
            EXPECT_EQ(world.objectCount(), 0u);
            const std::string trace = Take();
            for (const std::string name : {"parent", "child", "other"}) {
                // The last entry of a name must also be its first "destroy", which rules out a
                // second destroy and any callback after it.
                const std::size_t last = trace.rfind(name + ":");
                EXPECT_EQ(trace.find(name + ":destroy"), last) << trace;
            }
        }
    }
    // The hook refers to variables of the loops above, which are gone by now, so the global must
    // not keep it.
    Global<Trace>().hook = Trace().hook;
    EXPECT_THAT(log.TakeErrors(), HasSubstr("child: broken"));
}

TEST_F(Scene, DestroysAfterADelay)
{
    const Handle<Probe> probe = Make("a");
    // This destroys the component after 0.3 + 0.3 = 0.6 s, while its object stays and can still be
    // found.
    Destroy(*probe, 0.5f);
    world.Step(0.3);
    EXPECT_TRUE(probe);
    world.Step(0.3);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(SceneObject::Find("a")->GetComponent<Probe>());
    EXPECT_THAT(ErrorOf([&] { probe->name(); }), HasSubstr("destroyed"));
}

TEST_F(Scene, FindsActiveObjectsByNameAndPath)
{
    SceneObject& top = SceneObject::Create("top");
    SceneObject::Create("twin", &top.transform());
    SceneObject& twin = SceneObject::Create("twin", &top.transform());
    SceneObject* leaf = &Make("leaf", &twin.transform()).sceneObject();
    // The first twin has no leaf, so the search must go on to the second. A leading slash starts
    // at the roots, so "/leaf" finds nothing.
    for (const char* path : {"leaf", "twin/leaf", "/top/twin/leaf"})
        EXPECT_EQ(SceneObject::Find(path), leaf) << path;
    EXPECT_FALSE(SceneObject::Find("/leaf"));
    EXPECT_TRUE(leaf->SendMessage("ping", ""));
    EXPECT_FALSE(leaf->SendMessage("pong", ""));
    SendMessage("top/twin/leaf", "ping", "");
    EXPECT_THAT(log.text(), Not(HasSubstr("ping")));
    SendMessage("top/leaf", "ping", "");
    EXPECT_THAT(log.text(), HasSubstr("nothing on \"top/leaf\" takes the message \"ping\""));
    leaf->tag = "Finish";
    EXPECT_EQ(SceneObject::FindWithTag("Finish"), leaf);

    twin.SetActive(false);
    EXPECT_FALSE(SceneObject::Find("top/twin/leaf"));
    EXPECT_FALSE(SceneObject::FindWithTag("Finish"));
    // Transform::Find() still reaches objects that the global lookups skip as inactive.
    EXPECT_EQ(top.transform().Find("twin/leaf"), &leaf->transform());
}

TEST_F(Scene, TransformsComposeAndKeepTheirPlaceUnderANewParent)
{
    Transform& parent = SceneObject::Create("parent").transform();
    Transform& child = SceneObject::Create("child", &parent).transform();
    child.SetLocalPosition({0, 0, 1});
    // Asked before the parent changes, so a remembered world position would be out of date below.
    EXPECT_THAT(child.position(), IsNear(Vec3(0, 0, 1)));
    parent.SetLocalPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(Vec3(2));
    // Scale, turn, shift: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12, 0, 0).
    EXPECT_THAT(child.position(), IsNear(Vec3(12, 0, 0)));
    EXPECT_THAT(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), IsNear(Vec3(1, 2, 3)));

    EXPECT_THAT(ErrorOf([&] { parent.SetParent(&child); }), HasSubstr("under itself"));
    EXPECT_THAT(ErrorOf([&] { child.SetPosition(Vec3(NAN)); }), HasSubstr("finite"));
    // The child keeps its place in the world, so the parent's shift, turn and scale pass into its
    // local values.
    child.SetParent(nullptr);
    EXPECT_THAT(child.localPosition(), IsNear(Vec3(12, 0, 0)));
    EXPECT_THAT(child.forward(), IsNear(kRight));
    EXPECT_THAT(child.localScale(), IsNear(Vec3(2)));
}

TEST_F(Scene, RectanglesFollowTheirAnchors)
{
    Transform& panel = SceneObject::Create("panel").transform();
    Transform& bar = SceneObject::Create("bar", &panel).transform();
    panel.SetSizeDelta({400, 200});
    bar.SetLayout({.anchorMin{0, 1}, .anchorMax{1, 1}, .pivot{0.5f, 1}});
    bar.SetOffsets({10, -50}, {-30, 0});
    // The panel spans -200 to 200 by -100 to 100 and the bar hangs from its top edge. The offsets
    // give x from -190 to 170 and y from 50 to 100.
    EXPECT_THAT(bar.GetWorldCorners()[0], IsNear(Vec3(-190, 50, 0)));
    panel.SetSizeDelta({800, 400});
    // The offsets hold while the panel grows: 800 - 10 - 30 = 760.
    EXPECT_EQ(bar.rect().size(), Vec2(760, 50));
    EXPECT_THAT(bar.GetWorldCorners()[2], IsNear(Vec3(370, 200, 0)));
    bar.SetLocalPosition({0, 0, 5});
    // The anchors now meet the pivot's reference at (0, 200), and the pivot was moved to the
    // panel's centre, 200 below.
    EXPECT_EQ(bar.anchoredPosition(), Vec2(0, -200));
}

} // namespace
} // namespace dischost
