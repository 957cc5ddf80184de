/*
 * Lays out, meshes, batches and draws canvases, then compares the numbers and pixels with values
 * worked out by hand. Some tests read a mesh straight from an Image, while others run whole frames
 * through the fixture and read the statistics or a screenshot. Most tests change one scene step by
 * step, so each expectation depends on the changes before it.
 */
#include "CanvasFixture.h"
#include "engine/base/Application.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Text.h"
#include "engine/render/Camera.h"

namespace dischost {
namespace {

using CanvasTest = CanvasFixture;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlack{0, 0, 0, 1};

std::shared_ptr<Sprite> PlainSprite(int side = 4)
{
    return std::make_shared<Sprite>(std::make_shared<Texture>(Bitmap(side, side)));
}

/// The area of the triangles, and its centre.
Vec3 Weigh(const MeshBuilder& mesh)
{
    // x and y gather the centres weighted by area, and z gathers the area itself. The area has no
    // sign, so the winding of a triangle does not matter, but overlapping triangles count twice.
    Vec3 sum{};
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](std::size_t n) { return mesh.vertices[mesh.indices[i + n]].position; };
        const float area = glm::length(glm::cross(corner(1) - corner(0), corner(2) - corner(0))) / 2;
        sum += area * Vec3(Vec2(corner(0) + corner(1) + corner(2)) / 3.0f, 1);
    }
    // An empty mesh has no centre. It gives zeros here instead of a division by zero.
    return sum.z > 0 ? Vec3(Vec2(sum) / sum.z, sum.z) : sum;
}

TEST_F(CanvasTest, ScalerDecidesTheSizeInUnits)
{
    Global<Application>().screenWidth = 1440;
    Global<Application>().screenHeight = 1280;
    auto& scaler = canvas.sceneObject().AddComponent<CanvasScaler>();
    // The screen is 1440 by 1280. Against 720 by 1280 the ratios are 2 and 1: a match of 0 takes
    // the width's, 1 the height's, Expand the smaller and Shrink the larger. Against 360 by 1280
    // they are 4 and 1, and half a match gives 2, their geometric mean and not their average of
    // 2.5. A reference of zero leaves the scale at 1.
    const struct {
        ScaleMode mode;
        float match;
        Vec2 reference, size;
    } cases[] = {
        {ScaleMode::MatchWidthOrHeight, 0, {720, 1280}, {720, 640}},
        {ScaleMode::MatchWidthOrHeight, 1, {720, 1280}, {1440, 1280}},
        {ScaleMode::MatchWidthOrHeight, 0.5f, {360, 1280}, {720, 640}},
        {ScaleMode::Expand, 0, {720, 1280}, {1440, 1280}},
        {ScaleMode::Shrink, 0, {720, 1280}, {720, 640}},
        {ScaleMode::Shrink, 0, {0, 0}, {1440, 1280}},
    };
    for (const auto& c : cases) {
        scaler.scaleMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        scaler.referenceResolution = c.reference;
        Frames();
        EXPECT_THAT(canvas.transform().rect().size(), IsNear(c.size));
        // Whatever the size in units, the top right corner must stay on that of the screen.
        EXPECT_THAT(canvas.transform().GetWorldCorners()[2], IsNear(Vec3(1440, 1280, 0)));
    }
}

TEST_F(CanvasTest, FilledImagesShowTheirShare)
{
    using enum FillOrigin;
    Image& image = Add("image", {0, 0, 4, 2});
    image.SetImageType(ImageType::Filled);
    // A quarter from the left of a 4 by 2 image is a strip 1 wide, with area 2 and centre (0.5,
    // 1). Radial shares turn about the middle (2, 1), and an eighth reaches exactly to the corner
    // although the image is not square: the triangle (2, 1), (2, 2), (4, 2) has area 1 and centre
    // (8/3, 5/3). NAN shows nothing.
    const struct {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        Vec3 centreAndArea;
    } cases[] = {
        {FillMethod::Linear, Left, true, 0.25f, {0.5f, 1, 2}},
        {FillMethod::Linear, Top, true, 0.5f, {2, 1.5f, 4}},
        {FillMethod::Linear, Left, true, NAN, {0, 0, 0}},
        {FillMethod::Radial, Top, true, 0.25f, {3, 1.5f, 2}},
        {FillMethod::Radial, Top, true, 0.125f, {8 / 3.0f, 5 / 3.0f, 1}},
        {FillMethod::Radial, Top, false, 0.5f, {1, 1, 4}},
        {FillMethod::Radial, Left, true, 0.75f, {7 / 3.0f, 7 / 6.0f, 6}},
    };
    for (const auto& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        EXPECT_THAT(Weigh(image.mesh()), IsNear(c.centreAndArea)) << c.amount;
        // Filling cuts the picture and does not squeeze it, so each point keeps the texture
        // coordinate it has in the full image.
        for (const ColoredVertex& vertex : image.mesh().vertices)
            EXPECT_THAT(vertex.uv * Vec2(4, 2), IsNear(Vec2(vertex.position)));
    }
}

TEST_F(CanvasTest, SlicedBordersKeepTheirSizeUntilTheyMeet)
{
    Image& image = Add("image", {0, 0, 100, 10});
    image.SetSprite(PlainSprite(40));
    image.sprite()->border = Vec4(10);
    image.SetImageType(ImageType::Sliced);
    // Two borders of 10 do not fit in a height of 10, so each shrinks to 5 and the middle row
    // vanishes. Three columns by two rows leave 6 quads.
    EXPECT_EQ(image.mesh().vertexCount(), 6 * 4);
    EXPECT_THAT(image.mesh().vertices[2].position, IsNear(Vec3(10, 5, 0)));
    // The border is squeezed on screen only. In the texture it is still 10 of 40 pixels, both
    // ways.
    EXPECT_THAT(image.mesh().vertices[2].uv, IsNear(Vec2(0.25f)));
}

TEST_F(CanvasTest, EffectsReworkTheMeshAndABadOneIsLeftOut)
{
    struct Extra : MeshEffect {
        int index = 0;
        void ModifyMesh(MeshBuilder& mesh) override { mesh.AddTriangle(0, 1, index); }
    };
    Add("sound", {0, 0, 10, 10});
    auto& effect = Add("shape", {0, 0, 10, 10}).sceneObject().AddComponent<Extra>();
    const auto triangles = [&] { return Frames(), Global<Graphics>().stats().triangles; };
    // Two quads make 4 triangles, and the effect adds one.
    EXPECT_EQ(triangles(), 5);
    effect.index = 4;
    // `index` is a plain field, so the mesh has to be told that it changed.
    effect.SetMeshDirty();
    // A quad has vertices 0 to 3, so index 4 is out of range. The whole mesh of "shape" is dropped
    // and only the other image's 2 triangles remain.
    EXPECT_EQ(triangles(), 2);
    EXPECT_THAT(log.TakeErrors(), HasSubstr("shape: index 4"));
    effect.DestroyNow();
    EXPECT_EQ(triangles(), 4);
}

TEST_F(CanvasTest, BatchesByTextureAndRebuildsOnlyWhatChanged)
{
    Camera& camera = SceneObject::Create("camera").AddComponent<Camera>();
    camera.clearFlags = ClearFlags::SolidColor;
    camera.transform().SetEulerAngles({10, 20, 30});
    canvas.renderMode = RenderMode::Camera;
    canvas.worldCamera = camera;
    const auto sprite = PlainSprite();
    Text* label = nullptr;
    // The cards stand 50 apart and are 48 high, so none overlap. All the cards can share one draw
    // call and all the labels a second.
    for (int i = 0; i < 20; ++i) {
        Image& card = Add("card", {0, 50.0f * i, 200, 48});
        card.SetSprite(sprite);
        (label = &Add<Text>("label", {5, 5, 190, 38}, &card))->SetText("card");
    }
    const auto work = [&] {
        Global<Canvases>().stats = {};
        Frames();
        return Vec3(Global<Canvases>().stats.meshRebuilds, Global<Canvases>().stats.batchings,
                    Global<Graphics>().stats().drawCalls);
    };
    // The first frame builds everything and must not count in the measurements.
    Frames();
    EXPECT_EQ(work(), Vec3(0, 0, 2));
    label->SetText("card");
    EXPECT_EQ(work(), Vec3(0, 0, 2));
    label->SetText("other");
    EXPECT_EQ(work(), Vec3(1, 1, 2));
    // This moves the last card, from 950 down onto the first. No mesh changes, but the order of
    // drawing does: cards, labels, the moved card, then its label.
    label->transform().parent()->SetAnchoredPosition({0, 0});
    EXPECT_EQ(work(), Vec3(0, 1, 4)) << "the card now covers a label, and so must be drawn after it";
}

TEST_F(CanvasTest, WhatIsSeenOnTopIsHitFirst)
{
    Global<Application>().screenWidth = Global<Application>().screenHeight = 32;
    Camera& camera = SceneObject::Create("camera").AddComponent<Camera>();
    camera.clearFlags = ClearFlags::SolidColor;
    camera.backgroundColor = kBlack;
    // Its object has nothing on it that the canvas knows.
    Transform& holder = Add<Transform>("holder", {0, 0, 16, 32});
    // Red is wider than its holder, so the probed point (24, 16) lies on red but outside the
    // holder. That is what lets the clip below hide it.
    Image& red = Add("red", {0, 0, 32, 32}, &holder);
    red.SetColor(kRed);
    Image& green = Add("green", {8, 0, 24, 32});
    green.SetColor(kGreen);
    const auto expect = [&](Color color, std::string_view hits) {
        Frames();
        const Color seen = ToColor(Global<Graphics>().Screenshot().At(24, 16)) - color;
        EXPECT_LT(glm::length(Vec3(seen.r, seen.g, seen.b)), 0.02f) << hits;
        EXPECT_EQ(HitsAt({24, 16}), hits);
    };

    expect(kGreen, "green red");
    holder.SetAsLastSibling();
    expect(kRed, "red green");
    auto& clip = holder.sceneObject().AddComponent<RectClip>();
    expect(kGreen, "green");
    // A nested canvas with its own sorting escapes the clip of its ancestor, so red shows again.
    Canvas& nested = AddCanvas(red.sceneObject());
    nested.SetOverrideSorting(true);
    expect(kRed, "red green");
    nested.SetSortingOrder(-1);
    expect(kGreen, "green red");
    nested.DestroyNow();
    clip.SetEnabled(false);
    auto& group = holder.sceneObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    // Half of red over green gives (0.5, 0.5, 0), yet the pointer passes through to green: being
    // seen and being hit are separate here.
    group.SetBlocksRaycasts(false);
    expect({0.5f, 0.5f, 0}, "green");
    red.transform().SetParent(nullptr);
    expect(kGreen, "green");

    canvas.renderMode = RenderMode::World;
    canvas.worldCamera = camera;
    canvas.transform().SetPosition({0, 0, 20});
    expect(kGreen, "green");
    // Behind the camera the canvas must be neither drawn nor hit.
    canvas.transform().SetPosition({0, 0, -20});
    expect(kBlack, "");
    canvas.renderMode = RenderMode::Camera;
    expect(kGreen, "green");
    canvas.SetEnabled(false);
    expect(kBlack, "");
}

} // namespace
} // namespace dischost
