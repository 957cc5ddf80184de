/*
 * Plays and draws a small test skeleton and compares the bones, slots, events and pixels that
 * result. The fixture places a SkeletonGraphic on a canvas and writes the starts and completions
 * on its tracks into a string, so their order and timing can be compared as text. Animations are
 * put on tracks, Update moves time on and poses the skeleton, and the drawing tests read single
 * pixels of a screenshot. Further tests cover malformed data and repacking a skin into a new
 * atlas.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Canvases.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "support/Puppet.h"
#include "support/render/RenderTest.h"

namespace dischost {
namespace {

using testing::HasSubstr;

class SkeletonTest : public RenderTest {
protected:
    // The members are already built when this body runs, so tracks was bound before the graphic
    // got its data. The tests rely on the state staying the same object when the data is replaced.
    // A start is noted as + and a completion as -, followed by the animation's name.
    SkeletonTest()
    {
        RegisterSkeletonTypes();
        graphic.SetSkeletonData(Puppet());
        tracks.onStart.Add([this](const auto& entry) { events += "+" + entry->animationName(); });
        tracks.onComplete.Add([this](const auto& entry) { events += "-" + entry->animationName(); });
    }

    SkeletonGraphic& AddGraphic()
    {
        return SceneObject::Create("figure", &canvas.transform())
            .transform()
            .MakeRect()
            .sceneObject()
            .AddComponent<SkeletonGraphic>();
    }

    std::string EventsAfter(float seconds)
    {
        graphic.Update(seconds);
        // Takes the events and empties the string, so each call reports only what has come in
        // since the last one.
        return std::exchange(events, "");
    }

    static Bitmap Picture()
    {
        // Brings the canvases up to date first, so that the screenshot shows changes just made to
        // the skeleton.
        Global<Canvases>().Update();
        return Screenshot();
    }

    // The name must exist, as the pointer is followed without a test. The lookup is made on each
    // call, so it reaches the current skeleton even after the data was replaced.
    Bone& bone(std::string_view name) { return *graphic.skeleton()->FindBone(name); }
    SkeletonSlot& slot(std::string_view name) { return *graphic.skeleton()->FindSlot(name); }

    // The order of these members matters: AddGraphic parents its object to canvas, and tracks is
    // taken from graphic.
    Canvas& canvas = SceneObject::Create("canvas").AddComponent<Canvas>();
    SkeletonGraphic& graphic = AddGraphic();
    SkeletonTracks& tracks = graphic.animationState();
    std::string events;
};

TEST_F(SkeletonTest, PosesBonesByTheirKeysAndParents)
{
    tracks.SetAnimation(0, "reach", false);
    graphic.Update(0.5f);
    EXPECT_NEAR(bone("hand").world.origin.x, 0.125f, 1e-5f);
    EXPECT_NEAR(bone("hand").world.origin.y, 1.6f, 1e-5f);
    EXPECT_EQ(slot("Btn_hand").color, (Color{0.5f, 0.5f, 1, 0.5f}));

    tracks.SetAnimation(0, "idle", true);
    graphic.Update(3);
    EXPECT_EQ(bone("hand").position, Vec2(0.1f, 0)) << "what the replaced animation keyed goes back";
    EXPECT_NEAR(bone("hand").worldRotation(), 100, 1e-3f);
    EXPECT_EQ(slot("body").attachment, "grey");

    tracks.SetAnimation(1, "still", false);
    graphic.Update(1);
    EXPECT_EQ(bone("root").rotation, 5) << "the higher track wins";
    EXPECT_EQ(slot("body").attachment, "plain");
}

TEST_F(SkeletonTest, QueuesAndReportsAnimations)
{
    graphic.ChangeAnimation("reach", false, 0, 0);
    // The delay of 0.5 counts from the end of reach. Reach ends after 1 second and idle starts at
    // 1.5, so after 0.75 + 0.5 + 0.5 = 1.75 seconds idle stands at 0.25.
    graphic.ChangeAnimation("idle", true, 0.5f, 0);
    EXPECT_EQ(EventsAfter(0.75f), "+reach");
    EXPECT_EQ(EventsAfter(0.5f), "-reach");
    EXPECT_FALSE(tracks.isFinished());
    EXPECT_EQ(EventsAfter(0.5f), "+idle");
    EXPECT_EQ(tracks.GetCurrent(0)->time(), 0.25);
    EXPECT_EQ(EventsAfter(2), "-idle");

    // Idle stands at 2.25 here and its second pass ends at 4. Another 1.875 makes 4.125, which
    // only completes that pass. The delay of 0.25 then runs out at 4.25, which the next 0.125
    // reaches exactly.
    graphic.ChangeAnimation("still", true, 0.25f, 0);
    EXPECT_EQ(EventsAfter(1.875f), "-idle") << "a loop finishes its pass";
    EXPECT_EQ(EventsAfter(0.125f), "+still-still");
    // Although a loop was asked for, still starts and completes within one update, and the graphic
    // no longer counts as looping.
    EXPECT_FALSE(graphic.loop);
    EXPECT_TRUE(tracks.isFinished());

    // Nothing plays on track 3, so the delay of 1 runs from the call and ends with the second half
    // second. The unknown name adds no event.
    graphic.ChangeAnimation("", false, 1, 3);
    graphic.ChangeAnimation("unknown", false, 0, 0);
    EXPECT_EQ(EventsAfter(0.5f), "");
    EXPECT_EQ(EventsAfter(0.5f), "+still-still");
    EXPECT_THAT(ErrorOf([&] { tracks.SetAnimation(-1, "idle", false); }), HasSubstr("no track"));
}

TEST_F(SkeletonTest, SurvivesItsListeners)
{
    // A start listener that starts an animation would go on without end, so the tracks must break
    // it off and log an error. The second argument marks the owner, by which Remove finds this
    // listener later and leaves the fixture's in place.
    tracks.onStart.Add([&](const auto&) { tracks.SetAnimation(0, "idle", false); }, this);
    tracks.SetAnimation(0, "reach", false);
    EXPECT_THAT(log.TakeErrors(), HasSubstr("keep starting"));
    tracks.onStart.Remove(this);

    // Destroys the graphic while its own Update is still running, so Update has to cope with
    // losing it in the middle of an event.
    tracks.onComplete.Add([&](const auto&) { graphic.sceneObject().DestroyNow(); });
    // The huge step must still complete the animation, so the NAN before it may not have spoiled
    // the track's time.
    graphic.Update(NAN);
    graphic.Update(1e30f);
    EXPECT_TRUE(graphic.IsDestroyed());
}

TEST_F(SkeletonTest, RefusesMalformedFiles)
{
    const auto atlas = PuppetAtlas::Open();
    // A valid beginning to which each case using it adds one mistake. The region [25, 0, 9, 1]
    // ends at 25 + 9 = 34, past the edge of the atlas, and the two rotate keys run from time 1
    // back to 0.
    const std::string rig = R"("bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], )";
    const std::pair<std::string, const char*> cases[] = {
        {R"("bones": [{"name": "a", "parent": "a"}])", "no earlier bone"},
        {R"("bones": [{"name": "a"}, {"name": "a"}])", "name of its own"},
        {R"("slots": [{"name": "s", "bone": "a"}])", "no bone"},
        {rig + R"("skins": {"x": {"s": {"k": {"region": [0, 0, 1, 1]}}}})", "needs an atlas"},
        {rig + R"("atlas": {"asset": "puppet"}, "skins": {"x": {"s": {"k": {"region": [25, 0, 9, 1]}}}})", "inside"},
        {rig + R"("animations": {"x": {"slots": {"t": {}}}})", "no slot"},
        {rig + R"("animations": {"x": {"bones": {"a": {"rotate": [[1, 0], [0, 0]]}}}})", "order"},
        {rig + R"("animations": {"x": {"bones": {"a": {"rotate": [[1]]}}}})", "a key is"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(ErrorOf([&] { SkeletonData("{" + c.first + "}"); }), HasSubstr(c.second));
}

TEST_F(SkeletonTest, DrawsEachBlendMode)
{
    camera.backgroundColor = kBlue;
    // The colours fit a mid grey at half strength over pure red. Normal gives red 0.5 + 0.25 =
    // 0.75 and green 0.25. Additive gives 1 + 0.25, capped at 1, and green 0.25. Multiply scales
    // red by 0.5 + 0.25 = 0.75 and leaves green at 0. Screen gives 1 and 0.25.
    const std::pair<const char*, Color> cases[] = {
        {"Normal", {0.75f, 0.25f, 0.25f}},
        {"Additive", {1, 0.25f, 0.25f}},
        {"Multiply", {0.75f, 0, 0}},
        {"Screen", {1, 0.25f, 0.25f}},
    };
    for (const auto& [blend, expected] : cases) {
        graphic.SetSkeletonData(Puppet("", blend));
        // These changes belong to the current skeleton, so they are made after the data is set and
        // again for each mode.
        slot("glow").attachment = "lit";
        slot("glow").color.a = 0.5f;
        const Bitmap picture = Picture();
        EXPECT_THAT(picture.At(32, 32), Shows(expected)) << blend;
        // This pixel and the next lie outside the glow and must look the same whichever mode it
        // uses.
        EXPECT_THAT(picture.At(32, 59), Shows(kGreen)) << blend;
        EXPECT_THAT(picture.At(39, 52), Shows(kBlue)) << blend;
    }
}

TEST_F(SkeletonTest, DrawsInTheSceneWithItsSkin)
{
    // Keeps the fixture's own figure out of the picture.
    graphic.SetEnabled(false);
    auto& renderer = SceneObject::Create("box").AddComponent<SkeletonRenderer>();
    renderer.transform().SetPosition({10, 10, 0});
    renderer.transform().SetLocalScale(Vec3(100));
    renderer.initialSkinName = "green";
    renderer.SetSkeletonData(Puppet());
    // One bone without a usable position may not spoil the rest: the part at (10, 10) must still
    // appear in the green skin.
    renderer.skeleton()->FindBone("hand")->position.x = NAN;
    const Bitmap picture = NextPicture();
    EXPECT_THAT(picture.At(10, 10), Shows(kGreen));
    EXPECT_THAT(picture.At(10, 30), Shows(kBlack));
}

TEST_F(SkeletonTest, RepackingSharesRegionsAndShrinksWhatDoesNotFit)
{
    const Sprite large(std::make_shared<Texture>(Bitmap(1500, 300, {0, 0, 255})));
    Skin skin("mixed");
    skin.AddAttachments(graphic.skeletonData()->defaultSkin());
    skin.SetAttachment(0, "large", Attachment().RemappedTo(large));

    const auto [packed, atlas] = skin.Repack(1024, 2);
    const Attachment& shrunk = *packed->GetAttachment(0, "large");
    EXPECT_LE(atlas->width(), 1024);
    // 1500 pixels plus 2 of padding on each side exceed 1024, so the picture is halved to 750 by
    // 150. Its size stays 15 by 3, so it is drawn as large as before.
    EXPECT_EQ(shrunk.region, (Rect{2, 2, 750, 150}));
    EXPECT_EQ(shrunk.size, Vec2(15, 3));
    // Attachments that show the same piece of the source are packed once and share the region.
    EXPECT_EQ(packed->GetAttachment(0, "grey")->region, packed->GetAttachment(2, "lit")->region);
    const Vec2 hand = packed->GetAttachment(1, "plain")->region.center();
    // A correct region could still hold the wrong pixels, so the colour at its centre is checked
    // too.
    EXPECT_THAT(atlas->bitmap().At(ToInt(hand.x), ToInt(hand.y)), Shows(kGreen));
}

TEST_F(SkeletonTest, TheMascotEntersAndIdles)
{
    SetScreen(1600, 800);
    camera.backgroundColor = {0.16f, 0.42f, 0.5f};
    graphic.SetEnabled(false);
    const std::pair<const char*, float> moments[] = {{"enter", 0.4f}, {"enter", 0.7f}, {"enter", 1},   {"enter", 1.4f},
                                                     {"idle", 0},     {"idle", 0.8f},  {"idle", 1.8f}, {"idle", 2.35f}};
    for (int i = 0; const auto& [animation, time] : moments) {
        SkeletonGraphic& mascot = AddGraphic();
        mascot.SetSkeletonData(Global<AssetLibrary>().Builtin<SkeletonData>("Internal/Characters/Mascot"));
        // Four columns, 400 apart, run from -600 to 600. The first four moments fill the row at
        // 180 and the others the row at -200.
        mascot.transform().SetAnchoredPosition({i % 4 * 400 - 600, i < 4 ? 180 : -200});
        mascot.ChangeAnimation(animation, false, 0, 0);
        mascot.Update(time);
        ++i;
    }
    const Bitmap picture = Picture();
    // Compares the last entrance with the first idle at the same spot of the figure. The columns
    // differ by 600 + 600 = 1200 and the rows by 180 + 200 = 380, just as the two pixels do.
    EXPECT_EQ(picture.At(1400, 600), picture.At(200, 220)) << "the entrance ends where the idling starts";
    EXPECT_THAT(picture.At(200, 260), Shows(*Color::Parse("#ffb865")));
}

} // namespace
} // namespace dischost
