/*
 * Tests the colour gradient by itself, then draws lines and trails and checks single pixels. Under
 * the fixture's camera, world x and y serve as pixel coordinates, so the places to look at follow
 * from the positions and widths. Trails grow and expire as the world is stepped.
 */
#include "engine/lines/LineRenderer.h"
#include "engine/lines/TrailRenderer.h"
#include "engine/scene/World.h"
#include "support/render/RenderTest.h"

namespace dischost {
namespace {

using Lines = RenderTest;

TEST(ColorGradient, BlendsColourAndAlphaBetweenTheirOwnKeysInAnyOrder)
{
    // Colour and alpha keys are separate lists, both unsorted here. At 0.875 the colour stays
    // blue, past its last key at 0.75, while alpha is three quarters of the way from 1 at 0.5 to 0
    // at 1, so 0.25. The alpha of 0 inside the red key has no effect.
    const ColorGradient gradient{{{{0, 0, 1}, 0.75f}, {{1, 0, 0, 0}, 0.25f}}, {{0, 1}, {1, 0.5f}}};
    EXPECT_EQ(gradient.Evaluate(NAN), (Color{1, 0, 0, 1}));
    EXPECT_EQ(gradient.Evaluate(0.5f), (Color{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(gradient.Evaluate(0.875f), (Color{0, 0, 1, 0.25f}));
    EXPECT_EQ(ColorGradient().Evaluate(0.5f), Color());
}

TEST_F(Lines, WidthAndColourFollowTheDistanceAndTheFrontFacesTheCamera)
{
    LineRenderer& line = SceneObject::Create("line").AddComponent<LineRenderer>();
    line.SetSharedMaterial(Material::Default("Unlit"));
    line.positions = {{0, 50, 0}, {10, 50, 0}, {10, 50, 0}, {NAN, 0, 0}, {100, 50, 0}};
    line.startWidth = 40;
    line.endWidth = 0;
    line.colorGradient = ColorGradient::Between({1, 0, 0}, {0, 0, 1});
    EXPECT_THAT(Screenshot().At(50, 58), Shows({0.5f, 0, 0.5f}));
    EXPECT_THAT(Screenshot().At(50, 62), Shows(kBlack));

    // Seen from above, the ribbon turns to lie flat to the camera; one that kept its direction
    // would be edge on.
    camera.transform().SetPosition({32, 150, 0});
    camera.transform().SetEulerAngles({90, 0, 0});
    EXPECT_THAT(Screenshot().At(50, 40), Shows({0.5f, 0, 0.5f}));
    line.facing = RibbonFacing::Back;
    EXPECT_THAT(Screenshot().At(50, 40), Shows(kBlack));

    EXPECT_THAT(ErrorOf([&] { line.SetPosition(5, {}); }), HasSubstr("\"line\" has 5 positions"));
    EXPECT_THAT(ErrorOf([&] { line.SetPositionCount(-1); }), HasSubstr("cannot have -1"));
}

TEST_F(Lines, ALocalLoopMovesWithItsObjectAndIsClosed)
{
    LineRenderer& line = SceneObject::Create("ring").AddComponent<LineRenderer>();
    line.positions = {{0, 0, 0}, {40, 0, 0}, {40, 40, 0}, {0, 40, 0}};
    line.startWidth = line.endWidth = 6;
    line.useWorldSpace = false;
    line.transform().SetPosition({20, 20, 0});
    EXPECT_THAT(Screenshot().At(60, 50), Shows(kWhite));
    EXPECT_THAT(Screenshot().At(20, 50), Shows(kBlack));
    // The side at x = 20 joins the last position to the first, so it needs the loop.
    line.loop = true;
    EXPECT_THAT(Screenshot().At(20, 50), Shows(kWhite));
}

TEST_F(Lines, ATrailCoversItsTimeAndThenFades)
{
    TrailRenderer& trail = SceneObject::Create("disc").AddComponent<TrailRenderer>();
    trail.startWidth = trail.endWidth = 4;
    trail.time = 0.45f;
    trail.minVertexDistance = 15;
    // The disc moves 10 in 0.1 s, so 0.45 s of trail reach from 60 back to 15. That is between two
    // positions of the disc, so the tail has to be cut part way.
    for (int x = -30; x <= 60; x += 10) {
        trail.transform().SetPosition({x, 50, 0});
        Global<World>().Step(0.1);
    }
    EXPECT_EQ(trail.positionCount(), 4);
    for (const auto& [x, color] : {std::pair{13, kBlack}, {17, kWhite}, {58, kWhite}, {62, kBlack}})
        EXPECT_THAT(Screenshot().At(x, 50), Shows(color)) << x;

    // Another 0.5 s at rest outlasts the trail's 0.45 s.
    for (int i = 0; i < 5; ++i)
        Global<World>().Step(0.1);
    EXPECT_TRUE(trail.bounds().IsEmpty());
}

} // namespace
} // namespace dischost
