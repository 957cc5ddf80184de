/*
 * Plays skeleton animations on figures and boxes, mostly through Lua, and checks what reaches the
 * scene: child objects that follow slots, freeze flags, callbacks, skins and turns. In the figure
 * cases AddView attaches the view and publishes it to Lua, a script then changes its state, and
 * Frames moves time on before the result is read. The box case builds its own renderers and uses
 * no view.
 */
#include "EffectTest.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "support/Puppet.h"
#include "ui/BoxAnimationControll.h"
#include "ui/UIArmatureView.h"

namespace dischost {
namespace {

using testing::HasSubstr;

class ArmatureTest : public EffectTest {
protected:
    ArmatureTest() { hand.sceneObject().AddComponent<CanvasGroup>(); }

    // The skeleton data is set before the view is added, so that the view starts with a skeleton
    // to read. Another call sets the Lua globals view, heard and Hear anew.
    UIArmatureView& AddView(const std::string& extra = "")
    {
        graphic.SetSkeletonData(Puppet(extra));
        UIArmatureView& view = figure.AddComponent<UIArmatureView>();
        Lua(R"(view = Get("figure", UIArmatureView)
               heard = ""
               function Hear(name) heard = heard .. name .. ";" end)");
        return view;
    }

    SceneObject& figure = AddRect("figure");
    SkeletonGraphic& graphic = figure.AddComponent<SkeletonGraphic>();
    Image& hand = AddRect("Btn_hand", {}, &figure.transform()).AddComponent<Image>();
};

TEST_F(ArmatureTest, ObjectsFollowTheirSlotsUntilTheViewFreezes)
{
    GraphicRaycaster& raycaster = canvas.sceneObject().AddComponent<GraphicRaycaster>();
    // The figure's own graphic must not be hit, because the counts below are meant for the hand
    // alone.
    graphic.raycastTarget = false;
    UIArmatureView& view = AddView();
    Lua(R"(view.IsColor = true; view:ChangeState("reach", false, 0, 0))");

    // Half a second brings the hand to half its fade, where it still takes a hit. After two more
    // frames it no longer does.
    Frames(2, 0.25);
    EXPECT_NEAR(hand.transform().eulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(hand.color(), (Color{0.5f, 0.5f, 1, 1}));
    EXPECT_EQ(hand.sceneObject().GetComponent<CanvasGroup>()->alpha(), 0.5f);
    EXPECT_EQ(raycaster.Raycast(Vec2(hand.transform().position())).size(), 1u);

    Frames(2, 0.25);
    EXPECT_THAT(Vec3(hand.transform().anchoredPosition(), 0), Near({150, -25, 0}));
    EXPECT_TRUE(raycaster.Raycast(Vec2(hand.transform().position())).empty());
    EXPECT_FALSE(view.IsFreeze);
    Frames();
    EXPECT_TRUE(view.IsFreeze && graphic.freeze);

    for (const char* call : {R"(view:ChangeState("idle", true))", R"(view.m_SkeletonGraphic:ChangeAnimation("idle"))"})
        EXPECT_NE(LuaError(call), "") << "it takes all four";
    Lua(R"(view:ChangeState("idle", true, 0, 0))");
    Frames(20, 0.25);
    EXPECT_FALSE(view.IsFreeze || graphic.freeze);

    // Freezing the graphic alone leaves the view's flag unset until UpdateAnimation sets it and
    // empties track 0. ChangeAnimation then poses the bones at once, without a frame in between.
    Lua(R"(view:FreezeAnimation(true, false)
           assert(view.m_SkeletonGraphic.freeze and not view.IsFreeze)
           view:UpdateAnimation()
           local graphic = view.m_SkeletonGraphic
           assert(view.IsFreeze and graphic.animationState:GetCurrent(0) == nil)
           graphic:ChangeAnimation("still", true, 0, 0)
           assert(graphic.skeleton:FindBone("root").rotation == 5 and not graphic.loop))");

    // A new animation keeps the count of finished frames: replayed between the two, it freezes on its first.
    for (const bool frozen : {false, true}) {
        // Freezing takes two finished frames, which is why the fifth frame froze the view above
        // and not the fourth. Four frames give one per round, so the count stands at one, then at
        // two.
        Lua(R"(view:ChangeState("reach", false, 0, 0))");
        Frames(4, 0.25);
        EXPECT_EQ(view.IsFreeze, frozen);
    }
}

TEST_F(ArmatureTest, SpecialBlendModesNeedTheirMaterials)
{
    Image& glow = AddRect("glow", {}, &figure.transform()).AddComponent<Image>();
    AddView().DestroyNow();
    EXPECT_THAT(log.TakeErrors(), HasSubstr("blendModeMaterials"));

    AddView(R"("blendModeMaterials": {},)").IsColor = true;
    Lua(R"(view.m_SkeletonGraphic.skeleton:FindSlot("glow").color = Color.New(1, 0, 0, 0.5))");
    // The hand goes after the view was set up, so the next frame meets a slot whose object is
    // gone.
    hand.sceneObject().DestroyNow();
    Frames();
    EXPECT_EQ(glow.material()->blending, Blending::Additive);
    EXPECT_EQ(glow.material()->color(), (Color{1, 0, 0, 0.5f})) << "it follows without a canvas group";
    // The tint must land on the image's own material; the one kept in the skeleton data still has
    // its default colour afterwards.
    EXPECT_EQ(graphic.skeletonData()->blendModeMaterials()->additive->color(), Color{});
}

TEST_F(ArmatureTest, TellsTheScriptsWhateverTheyDo)
{
    AddView();
    // Once removes itself while it is being called, and Hear, registered after it, must still be
    // told of that same start.
    Lua(R"(local function Once() view:RemoveCallBack("ArmatureAnimationStart", Once); Hear("once") end
           view:AddCallBack("ArmatureAnimationStart", Once)
           view:AddCallBack("ArmatureAnimationStart", nil)
           view:AddCallBack("ArmatureAnimationStart", Hear)
           for _ = 1, 3 do view:AddCallBack("ArmatureAnimationComplete", Hear) end
           view:RemoveCallBack("ArmatureAnimationComplete", Hear)
           view:RemoveCallBack("other", Hear)
           view:ChangeState("idle", true, 0, 0))");
    Frames(10, 0.25);
    EXPECT_EQ(Eval<std::string>("heard"), "once;idle;");

    // Hear is still registered for the start, so the names heard do not come from completions
    // alone. The failing callback precedes the destroying one, which must run all the same.
    Lua(R"(heard = ""
           view:AddCallBack("ArmatureAnimationComplete", function() error("oops") end)
           view:AddCallBack("ArmatureAnimationComplete", function() Engine.Object.DestroyImmediate(view.sceneObject) end)
           view:AddCallBack("ArmatureAnimationComplete", Hear)
           view:ChangeState("reach", false, 0, 0))");
    const Handle<SceneObject> object = figure;
    Frames(5, 0.25);
    EXPECT_EQ(Eval<std::string>("heard"), "reach;reach;reach;");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("oops"));
    EXPECT_FALSE(object);
}

TEST_F(ArmatureTest, SwapsSkinsAndAttachments)
{
    hand.sceneObject().SetActive(false);
    graphic.SetAnimationName("idle");
    AddView();
    // The body covers the centre of the screen. A sprite 40 wide reaches 20 to each side and so
    // covers the point 15 to the right, which the unswapped body leaves free. The part 20 above
    // stays green throughout.
    const auto expectLook = [&](Color body, bool isWide) {
        Frames();
        const Bitmap picture = Screenshot();
        EXPECT_THAT(picture.At(400, 300), Shows(body));
        EXPECT_THAT(picture.At(415, 300), Shows(isWide ? body : camera.backgroundColor));
        EXPECT_THAT(picture.At(400, 320), Shows(kGreen));
    };
    Lua(R"(function Wide(r, g, b) return Engine.Sprite.New(Engine.Texture.New(40, 10, Color.New(r, g, b, 1)), nil) end
           graphic = view.m_SkeletonGraphic
           assert(view.m_InitAnimation == "idle" and view.baseSkinName == "default" and view.repack)
           assert(view.runtimeAtlas == nil and view.runtimeMaterial == nil)
           view:ChangeMixSkin("body", "plain", Wide(0, 0, 1)))");
    expectLook(kBlue, true);
    EXPECT_EQ(graphic.layers().size(), 1u);
    Lua("assert(graphic.overrideTexture == view.runtimeAtlas and view.runtimeMaterial.mainTexture == "
        "view.runtimeAtlas)");

    // A skin of the figure's own is drawn from its own atlas, not through the repacked one.
    Lua(R"(view:ChangeSkin("green"))");
    // Both failing calls must leave the green skin in place.
    EXPECT_THAT(LuaError(R"(view:ChangeSkin("pink"))"), HasSubstr("no skin"));
    EXPECT_THAT(LuaError(R"(view:ChangeMixSkin("tail", "plain", Wide(1, 0, 0)))"), HasSubstr("no attachment"));
    EXPECT_EQ(graphic.initialSkinName, "green");
    expectLook(kGreen, false);

    // So are the swapped pictures when they are not repacked, although an earlier repack left its atlas.
    Lua(R"(view.repack = false
           view:ChangeMixSkin("body", "plain", Wide(1, 1, 1))
           assert(graphic.overrideTexture == nil and view.runtimeAtlas))");
    expectLook(kWhite, true);
}

TEST_F(ArmatureTest, BoxesTakeTurnsFromTheLast)
{
    Transform& shelf = SceneObject::Create("shelf").transform();
    std::string turns;
    std::vector<double> times;
    for (const char number : std::string("12345")) {
        SceneObject& box = SceneObject::Create("box", &shelf);
        auto& renderer = box.AddComponent<SkeletonRenderer>();
        renderer.SetSkeletonData(Puppet());
        renderer.animationState().onStart.Add([&, number](const auto&) {
            turns += number;
            times.push_back(Global<Clock>().time());
        });
        box.AddComponent<BoxAnimationControll>().AnimationCount = 3;
    }
    // Only the turns are cleared, while times keeps growing. The limit of 2000 frames ends the
    // wait if too few boxes start.
    const auto next = [&](std::size_t count) {
        turns.clear();
        for (int frame = 0; frame < 2000 && turns.size() < count; ++frame)
            Frames();
        return turns;
    };
    ASSERT_EQ(next(5), "54354");
    EXPECT_NEAR(times[0], 2.5, 0.55);
    // The pause between rounds, from box 3 back to box 5, is four times the gap between two boxes
    // of one round.
    EXPECT_NEAR(times[1] - times[0], (times[3] - times[2]) / 4, 0.03);

    // Places are counted from the end of the shelf. Without box 3 the third from last is box 2, so
    // the round ends with 2 and the next begins with 5 and 4.
    shelf.GetChild(2).sceneObject().DestroyNow();
    EXPECT_EQ(next(3), "254");
    while (shelf.childCount() > 1)
        shelf.GetChild(0).sceneObject().DestroyNow();
    EXPECT_EQ(next(2), "55");
}

} // namespace
} // namespace dischost
