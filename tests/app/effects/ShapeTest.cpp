/*
 * Checks the meshes that drawn shapes build, vertex by vertex and index by index, and then their
 * look on screen when scripts set them up. The fixture places a polygon, a curve and a chart side
 * by side. Setters of the polygon and the curve rebuild the mesh at once, whereas the chart takes
 * up changes to its children in the next frame.
 */
#include "EffectTest.h"
#include "ui/DrawnShapes.h"
#include "ui/MeshEffects.h"

namespace dischost {
namespace {

using testing::ElementsAre;

class ShapeTest : public EffectTest {
protected:
    static std::vector<Vec3> Positions(Graphic& graphic, int first, int count)
    {
        std::vector<Vec3> positions;
        for (int i = first; i < first + count; ++i)
            positions.push_back(graphic.mesh().vertices.at(i).position);
        return positions;
    }

    GreenMapFillPolygon& polygon = AddRect("polygon", {-260, 130}).AddComponent<GreenMapFillPolygon>();
    DrawCurve& curve = AddRect("curve", {0, 170}).AddComponent<DrawCurve>();
    AttributeShape& chart = AddRect("chart", {260, 130}).AddComponent<AttributeShape>();
};

TEST_F(ShapeTest, ThePolygonIsAStripFromBothEnds)
{
    polygon.BorderWidth = 0;
    // The order of indices depends on the number of corners alone, so all corners may share one
    // point. Triangles take corners from both ends in turn: five corners give 0 1 4, then 3 4 1,
    // then 1 2 3. Fewer than three give none.
    const std::vector<int> strips[] = {
        {}, {}, {}, {0, 1, 2}, {0, 1, 3, 2, 3, 1}, {0, 1, 4, 3, 4, 1, 1, 2, 3}, {0, 1, 5, 4, 5, 1, 1, 2, 4, 3, 4, 2}};
    for (std::size_t corners = 0; corners < std::size(strips); ++corners) {
        polygon.SetVertices(std::vector(corners, Vec3(1)));
        EXPECT_EQ(polygon.mesh().indices, strips[corners]);
    }
}

TEST_F(ShapeTest, TheBorderSkipsEdgesWithoutLength)
{
    polygon.SetBorderColor({0.5f, 2, -1});
    // The second edge runs along z only and has no length in the plane, so it gets no border. The
    // other two add four vertices each to the three corners.
    polygon.SetVertices({{0, 0, 0}, {10, 0, 0}, {10, 0, 5}});
    ASSERT_EQ(polygon.mesh().vertexCount(), 3 + 8);
    EXPECT_THAT(Positions(polygon, 3, 4), ElementsAre(Vec3(0, 1, 0), Vec3(10, 1, 0), Vec3(10, -1, 0), Vec3(0, -1, 0)));
    EXPECT_THAT(Positions(polygon, 7, 4), ElementsAre(Vec3(10, 1, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(10, -1, 0)));
    // Channels are clamped and then cut to whole numbers: 0.5 becomes 127, 2 becomes 255 and -1
    // becomes 0.
    EXPECT_EQ(polygon.mesh().vertices[3].color, (Color32{127, 255, 0}));

    // A refused corner leaves the earlier mesh as it was.
    EXPECT_NE(ErrorOf([&] { polygon.SetVertices({Vec3(NAN)}); }), "");
    EXPECT_EQ(polygon.mesh().vertexCount(), 3 + 8);
}

TEST_F(ShapeTest, TheGaugeFillsInWholeDegrees)
{
    curve.SetTotalAmount(180);
    // Negative amounts and NaN draw nothing, and a huge one stops at 3600 segments. Half of 180
    // gives 89 segments, the whole gives all 180.
    for (const auto& [amount, segments] :
         {std::pair{0.0f, 0}, {-1e30f, 0}, {NAN, 0}, {1e30f, 3600}, {0.5f, 89}, {1, 180}}) {
        curve.SetFillAmount(amount);
        EXPECT_EQ(curve.mesh().vertexCount(), 4 * segments) << amount;
        EXPECT_EQ(curve.mesh().indices.size(), 6u * segments) << amount;
    }
    EXPECT_THAT(Positions(curve, 0, 1)[0], Near({-50, 0, 0}));
    // Segments are one degree wide and run from the left through the bottom to the right. Segment
    // 90 starts at the bottom, where the inner edge lies 5 inside the radius of 50.
    EXPECT_THAT(Positions(curve, 4 * 90 + 3, 1)[0], Near({0, -45, 0}));
    EXPECT_THAT(Positions(curve, 4 * 179 + 1, 1)[0], Near({50, 0, 0}));

    curve.fill = true;
    EXPECT_EQ(curve.mesh().vertexCount(), 4 * 180) << "a plain field waits for the next rebuild";
    // Setting the same amount again still rebuilds the mesh. Filled segments need three vertices
    // instead of four.
    curve.SetFillAmount(1);
    EXPECT_EQ(curve.mesh().vertexCount(), 3 * 180);

    curve.mode = DrawCurve::kBarMode;
    curve.SetEndPoint({100, 0});
    EXPECT_THAT(Positions(curve, 0, 4), ElementsAre(Vec3(0), Vec3(100, 0, 0), Vec3(0, 2, 0), Vec3(100, 2, 0)));
    EXPECT_THAT(curve.mesh().indices, ElementsAre(0, 2, 1, 1, 2, 3));
}

TEST_F(ShapeTest, TheChartFollowsHoweverManyChildrenItHas)
{
    // The first child is the centre of a fan round the others. Four children give two triangles
    // and a closing one; three give just one, as closing would repeat it. The seventh child adds
    // nothing.
    for (const std::size_t triangles : {0, 0, 1, 3, 4, 5, 5}) {
        AddRect("corner", {}, &chart.transform());
        Frames();
        EXPECT_EQ(chart.mesh().indices.size(), 3 * triangles);
    }
    chart.transform().GetChild(2).SetAnchoredPosition({7, 8});
    Frames();
    EXPECT_THAT(chart.mesh().indices, ElementsAre(0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 1, 5));
    EXPECT_EQ(chart.mesh().vertices[2].position, Vec3(7, 8, 0));
}

TEST_F(ShapeTest, ScriptsDrawShapesAndEffects)
{
    chart.SetColor({1, 0.6f, 0.2f});
    for (const Vec2 corner : {Vec2(0), {0, 100}, {80, 25}, {35, -50}, {-60, -80}, {-50, 18}})
        AddRect("corner", corner, &chart.transform());
    AddRect("pie", {0, 30});
    AddRect("label", {-130, -150}).transform().SetSize({440, 100});
    AddRect("plate", {260, -150});
    Lua(R"(local polygon, corners = Get("polygon", GreenMapFillPolygon), {}
           for i = 1, 9 do corners[i] = Vector3.New(100 * math.cos(i * 0.698), 80 * math.sin(i * 0.698), 0) end
           polygon.BorderWidth, polygon.ShapeColor = 6, Color.New(0, 1, 0, 1)
           polygon:SetVertices(corners)

           local function Add(name, class) return Engine.SceneObject.Find(name):AddComponent(class) end
           local ring, pie = Get("curve", DrawCurve), Add("pie", DrawCurve)
           ring.Radius, ring.thickness, ring.TotalAmount, ring.FillAmount = 90, 16, 270, 0.8
           pie.fill, pie.TotalAmount, pie.FillAmount = true, 120, 1
           assert(pie.texture == nil and pie.mainTexture.width == 1)

           local label = Add("label", LinkImageText)
           label.text, label.fontSize = "Hole in one!", 64
           Add("label", ThirdTools.Gradient).bottomColor = Color.New(1, 0.7, 0, 1)
           Add("label", BetterOutline).effectDistance = Vector2.New(3, 3)

           Add("plate", Engine.Image)
           Add("plate", GradientColor).bottomColor = Color.New(0, 0, 1, 1)
           local outline = Add("plate", OutlineEx)
           outline.effectColor, outline.effectDistance = Color.New(1, 0, 0, 1), Vector2.New(6, 6)
           assert(AnchorPresets.StretchAll ~= AnchorPresets.TopLeft and PivotPresets.MiddleCenter))");
    Frames();
    const Bitmap picture = Screenshot();
    EXPECT_THAT(picture.At(140, 430), Shows(kGreen));
    // The ring's centre is at (400, 470). This point lies 82 below it, between the radii 74 and
    // 90, and the sweep of 0.8 times 270, or 216 degrees, takes in the bottom.
    EXPECT_THAT(picture.At(400, 388), Shows(kWhite));
    EXPECT_THAT(picture.At(400, 470), Shows(camera.backgroundColor));
    EXPECT_THAT(picture.At(660, 450), Shows(chart.color()));
    EXPECT_THAT(picture.At(660, 174), Shows({0.75f, 0.75f, 1}));
    // The plate's centre is at x 660, so this point lies 53 to the right, on the outline of 6
    // round the plate.
    EXPECT_THAT(picture.At(713, 150), Shows(kRed));
}

} // namespace
} // namespace dischost
