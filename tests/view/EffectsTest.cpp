/*
 * Renders small scenes and reads back pixels to check mirrors, outline glow, guide lines and
 * particle gravity. Expected colours follow from simple geometry, such as a square's height
 * reflected in a pool's plane. Besides the picture, the tests count temporary textures, scene
 * objects and draw calls, so that an effect which leaves something behind fails even when it looks
 * right. Bad sizes, indexes and counts are tried as well.
 */
#include "ViewTest.h"
#include "view/GuideLines.h"
#include "view/OutlineGlow.h"
#include "view/ParticleEffects.h"
#include "view/ReflectLayer.h"

namespace dischost {
namespace {

/// A red square hangs over two pools that share a material, the right one a metre lower.
struct Reflection : ViewTest {
    Reflection()
    {
        PlaceCamera({0, 3, -8}, {15, 0, 0});
        AddQuad({-3, 2, 6, 1}, kRed, 2);
        AddQuad({-3, 0.5f, 6, 0.8f}, kBlue, 2).sceneObject().SetLayer(1);
        // Full reflection without ripples lets the tests expect plain colours at exact places.
        water->SetFloat("_Reflectivity", 1);
        water->SetFloat("_Ripple", 0);
    }

    ReflectLayer& AddPool(Vec3 center)
    {
        SceneObject& pool = CreatePrimitive(Primitive::Plane);
        pool.transform().SetPosition(center);
        pool.transform().SetLocalScale({1, 1, 2});
        pool.GetComponent<MeshRenderer>()->SetSharedMaterial(water);
        auto& mirror = pool.AddComponent<ReflectLayer>();
        mirror.LayerMask = MaskOf(0);
        return mirror;
    }

    // Declared before the pools because AddPool uses it, and members are initialised in this
    // order.
    std::shared_ptr<Material> water = std::make_shared<Material>("Course/Reflection");
    ReflectLayer& left = AddPool({-5, 0, 0});
    ReflectLayer& right = AddPool({5, -1, 0});
};

TEST_F(Reflection, EachMirrorShowsItsLayersMirroredInItsOwnPlane)
{
    const Bitmap picture = NextPicture();
    // The red square spans heights 2 to 3. Mirrored at 0 it spans -3 to -2, and mirrored at -1 it
    // spans -5 to -4, so -2.5 and -4.5 are the middles. With one shared material, a single texture
    // for both pools couldn't show both.
    EXPECT_THAT(PixelAt(picture, {-2, -2.5f, 2}), Shows(kRed));
    EXPECT_THAT(PixelAt(picture, {2, -4.5f, 2}), Shows(kRed));
    // In turn: the blue square, which is on a layer outside the mask; the right pool's height seen
    // in the left one; the reverse; and a point beyond the square's left edge at -3.
    for (const Vec3 empty : {Vec3(-2, -0.9f, 2), Vec3(-2, -4.5f, 2), Vec3(2, -2.5f, 2), Vec3(-4, -2.5f, 2)})
        EXPECT_THAT(PixelAt(picture, empty), Shows(kBlack));
    EXPECT_FALSE(SceneObject::Find("Reflection Camera"));
}

TEST_F(Reflection, HandsItsTextureBackAndOutlivesAFailure)
{
    const std::size_t objects = Global<World>().objectCount();
    NextPicture();
    left.textureSize = right.textureSize = 128;
    NextPicture();
    EXPECT_EQ(water->GetTexture("_ReflectionTex")->width(), 128);
    // One texture per mirror: those of the former size must have been returned.
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 2);

    // The left mirror fails at this size. The right one still has to draw, and the inverted
    // culling has to be put back despite the failure.
    left.textureSize = -1;
    EXPECT_THAT(PixelAt(NextPicture(), {2, -4.5f, 2}), Shows(kRed));
    EXPECT_NE(log.TakeErrors(), "");
    EXPECT_FALSE(graphics.invertCulling);

    left.DestroyNow();
    right.DestroyNow();
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
    NextPicture();
    // The helper camera must not remain as an extra object.
    EXPECT_EQ(Global<World>().objectCount(), objects);
}

struct Glow : RenderTest {
    MeshRenderer& first = AddQuad({8, 8, 12, 12}, kBlue);
    MeshRenderer& second = AddQuad({44, 44, 12, 12}, kBlue);
    OutlineGlow& glow = camera.sceneObject().AddComponent<OutlineGlow>();
};

TEST_F(Glow, SurroundsItsObjectsAndNothingElse)
{
    EXPECT_THAT(NextPicture().At(14, 14), Shows(kBlue));
    // Meshes can be added only after InitCommandBuffer has run.
    EXPECT_THAT(ErrorOf([&] { glow.AddMeshToDraw(first); }), HasSubstr("InitCommandBuffer"));

    first.sceneObject().AddComponent<PreRenderColor>().preColor = kRed;
    glow.blur_count = 0;
    glow.InitCommandBuffer();
    glow.AddMeshToDraw(first);
    Bitmap picture = NextPicture();
    // The square covers pixels 8 to 19, so these four lie just outside its edges. Without blur the
    // glow stays narrow: (34, 14) is black again.
    for (const auto& [x, y] : {std::pair(7, 14), {20, 14}, {14, 7}, {14, 20}})
        EXPECT_THAT(picture.At(x, y), testing::FieldsAre(testing::Gt(100), 0, 0, 255));
    EXPECT_THAT(picture.At(8, 14), Shows(kBlue));
    EXPECT_THAT(picture.At(34, 14), Shows(kBlack, 0));
    EXPECT_THAT(picture.At(43, 50), Shows(kBlack, 0));

    glow.AddMeshToDraw(second);
    first.sceneObject().GetComponent<PreRenderColor>()->preColor = kGreen;
    first.transform().SetPosition({14, 14, 50});
    // Neither mesh is added again, so both must outlast a second InitCommandBuffer. The first now
    // glows green; the second has no PreRenderColor and gets a default of red and green.
    glow.InitCommandBuffer();
    picture = NextPicture();
    EXPECT_THAT(picture.At(20, 14), testing::FieldsAre(0, testing::Gt(100), 0, 255));
    EXPECT_THAT(picture.At(43, 50), testing::FieldsAre(testing::Gt(100), testing::Gt(100), testing::Lt(9), 255));

    // The destroyed mesh is still registered, and drawing has to cope with that.
    first.sceneObject().DestroyNow();
    EXPECT_THAT(NextPicture().At(20, 14), Shows(kBlack, 0));
}

TEST_F(Glow, BlursAsOftenAsAskedAndHandsItsTexturesBack)
{
    glow.InitCommandBuffer();
    // Sets the count before drawing, so the two calls in a comparison may run in either order.
    const auto drawCalls = [&](int count) {
        glow.blur_count = count;
        graphics.DrawFrame();
        return graphics.stats().drawCalls;
    };
    // Each blur pass costs two draw calls. Negative counts act as 0, and a huge count costs no
    // more than 64.
    EXPECT_EQ(drawCalls(3), drawCalls(0) + 6);
    EXPECT_EQ(drawCalls(-5), drawCalls(0));
    EXPECT_EQ(drawCalls(1 << 30), drawCalls(64));
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 1);
    glow.DestroyNow();
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

using Effects = RenderTest;

TEST_F(Effects, AGuideLineTakesItsPresetsAndScrolls)
{
    auto& line = SceneObject::Create("line").AddComponent<LineRenderer>();
    line.positions = {{0, 32, 0}, {64, 32, 0}};
    line.startWidth = line.endWidth = 40;
    line.SetSharedMaterial(Material::Default("Course/GuideLine"));
    auto& helper = line.sceneObject().AddComponent<GuideLineColorHelper>();
    *helper.lineRenderers = {line};
    *helper.gradients = {{{{kGreen}}, {{0.8f, 0}, {0.8f, 1}}}};
    *helper.colors = {kRed};
    Global<World>().Step();
    // Only (0, 0) names both an existing line and an existing preset; the rest must change
    // nothing. Applying it twice mustn't compound: the start keeps alpha 0.8 * 0.5 = 0.4.
    for (const auto& [index, preset] : {std::pair(0, 0), {0, 0}, {1, 0}, {0, 1}, {-1, -1}}) {
        helper.SetLineColorGradient(index, preset, 0.5f);
        helper.SetLineOutlineColor(index, preset);
    }
    helper.SetLineAlpha(0, 0.5f, 1);
    const Bitmap picture = NextPicture();
    EXPECT_THAT(picture.At(3, 32), Shows(kGreen * 0.4f));
    EXPECT_THAT(picture.At(32, 32), Shows(kGreen * 0.2f));
    // The line covers heights 12 to 52, so 50 falls in its outline.
    EXPECT_THAT(picture.At(32, 50), Shows(kRed * 0.4f));

    line.sceneObject().AddComponent<LineRendererOffsetAnim>();
    for (int frame = 1; frame <= 52; ++frame) {
        Global<World>().Step(0.1);
        // The offset drops by 0.02 a frame to -1 at frame 50, returns to 0 at frame 51 and starts
        // down again at 52.
        ASSERT_THAT(line.material()->mainTextureOffset(), IsNear(Vec2(frame % 51 * -0.02f, 0))) << frame;
    }
}

TEST_F(Effects, DiamondsRiseByHowLowTheyStart)
{
    SceneObject& holder = SceneObject::Create("diamonds");
    auto& particles = SceneObject::Create("particles", &holder.transform()).AddComponent<ParticleSystem>();
    holder.AddComponent<DiamondManager>();
    EXPECT_EQ(particles.gravityModifier, -1);
    // Switching the object off and on around the move makes the gravity be worked out afresh,
    // without a frame passing.
    holder.SetActive(false);
    holder.transform().SetLocalPosition({0, 900, 0});
    holder.SetActive(true);
    EXPECT_EQ(particles.gravityModifier, 0.5f);

    // The camera was given no particle system, which is logged as an error.
    camera.sceneObject().AddComponent<DiamondManager>();
    EXPECT_NE(log.TakeErrors(), "");
}

} // namespace
} // namespace dischost
