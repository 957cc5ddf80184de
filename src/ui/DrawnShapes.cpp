/*
 * Builds the meshes of three flat shapes: a bordered polygon, an arc or bar, and a chart spanned
 * by child objects. `FillMesh` of each adds vertices and then joins them by index. The polygon
 * fill, the bar and the chart count their indices from 0, so they rely on starting with an empty
 * mesh. The polygon's setters only store values and mark the mesh dirty, which leaves the building
 * to `FillMesh`.
 */
#include "ui/DrawnShapes.h"

#include "engine/assets/Fields.h"
#include "engine/base/Error.h"

#include <algorithm>

namespace dischost {
namespace {

/// Ten times round. More would only be drawn over what is there.
constexpr int kMaxArcSegments = 3600;
constexpr float kBarHeight = 2;
constexpr int kChartCorners = 5;

/// Cuts each channel where `ToColor32` rounds it.
Color32 CutToColor32(Color c)
{
    // A channel of 0.5 gives 127.5 and so becomes 127, where rounding would give 128.
    const auto byte = [](float x) { return static_cast<std::uint8_t>(Clamp01(x) * 255); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

} // namespace

void GreenMapFillPolygon::SetVertices(std::vector<Vec3> vArr)
{
    if (!std::ranges::all_of(vArr, [](Vec3 point) { return IsFinite(point); }))
        Fail("the corners of \"{}\" must be finite", name());
    verticesList = std::move(vArr);
    SetMeshDirty();
}

void GreenMapFillPolygon::SetShapeColor(Color color)
{
    _shapeColor = color;
    SetMeshDirty();
}

void GreenMapFillPolygon::SetBorderColor(Color color)
{
    _borderColor = color;
    SetMeshDirty();
}

void GreenMapFillPolygon::Declare(Fields& fields)
{
    Graphic::Declare(fields);
    fields("verticesList", verticesList);
    fields("ShapeColor", _shapeColor);
    fields("BorderColor", _borderColor);
    fields("BorderWidth", BorderWidth);
}

void GreenMapFillPolygon::FillMesh(MeshBuilder& mesh)
{
    // The fill goes first, both because its indices start at 0 and so that the border is drawn
    // over it. The remainder in the loop closes the outline from the last corner to the first.
    AddFill(mesh);
    if (BorderWidth > 0)
        for (std::size_t i = 0; i < verticesList.size(); ++i)
            AddEdge(mesh, verticesList[i], verticesList[(i + 1) % verticesList.size()]);
}

/// A strip that zig-zags from both ends of the list to its middle.
void GreenMapFillPolygon::AddFill(MeshBuilder& mesh) const
{
    for (const Vec3 point : verticesList)
        mesh.AddVertex(point, CutToColor32(_shapeColor));
    // Five corners give the triangles (0, 1, 4), (3, 4, 1) and (1, 2, 3). The inner check skips
    // the second triangle when a single corner is left between the two ends. Fewer than three
    // corners give none.
    for (int front = 0, back = mesh.vertexCount() - 1; back - front >= 2; ++front, --back) {
        mesh.AddTriangle(front, front + 1, back);
        if (back - front > 2)
            mesh.AddTriangle(back - 1, back, front + 1);
    }
}

void GreenMapFillPolygon::AddEdge(MeshBuilder& mesh, Vec2 start, Vec2 end) const
{
    // Half the border width along the edge. Two equal corners divide zero by zero, and the check
    // below drops that edge.
    const Vec2 along = (end - start) * (BorderWidth * 0.5f) / glm::distance(start, end);
    if (!IsFinite(along))
        return;
    // A quarter turn that never points down. For an edge from (0, 0) to (10, 0) and a width of 4
    // it is (0, 2), so the border reaches 2 to either side of the edge.
    const Vec2 offset = along.x > 0 ? Vec2(-along.y, along.x) : Vec2(along.y, -along.x);
    const auto corner = [&](Vec2 point) { return ColoredVertex{Vec3(point, 0), CutToColor32(_borderColor)}; };
    mesh.AddQuad({corner(start + offset), corner(end + offset), corner(end - offset), corner(start - offset)});
}

void DrawCurve::Declare(Fields& fields)
{
    Graphic::Declare(fields);
    fields("texture", m_Texture);
    fields("FillAmount", fillAmount);
    fields("TotalAmount", totalAmount);
    fields("mode", mode);
    fields("fill", fill);
    fields("thickness", thickness);
    fields("Radius", Radius);
    fields("StartPoint", startPoint);
    fields("EndPoint", endPoint);
}

void DrawCurve::FillMesh(MeshBuilder& mesh)
{
    if (mode == kArcMode) {
        AddArc(mesh);
    } else if (mode == kBarMode) {
        const Vec2 up(0, kBarHeight);
        // The order is both lower corners, then both upper ones, which the two triangles below
        // depend on. The height is added straight up, whatever the slope of the bar.
        AddCorners(mesh, std::array{startPoint, endPoint, startPoint + up, endPoint + up});
        mesh.AddTriangle(0, 2, 1);
        mesh.AddTriangle(1, 2, 3);
    }
}

void DrawCurve::AddArc(MeshBuilder& mesh) const
{
    const auto direction = [&](int degrees) {
        // The arc is centred on straight down. A total of 180 starts at the left, passes the
        // bottom at 90 and ends at the right; a total of 360 starts at the top.
        const float angle = (90 - totalAmount / 2 + static_cast<float>(degrees)) * kDegreesToRadians;
        return -Vec2(std::cos(angle), std::sin(angle));
    };
    const float inner = fill ? 0 : Radius - static_cast<float>(thickness);
    // One point per degree with both ends included: a full arc of 180 has 181 points and thus 180
    // segments. Fewer than two points draw nothing.
    const int points = std::min(ToInt((totalAmount + 1) * fillAmount), kMaxArcSegments + 1);

    Vec2 from = direction(0);
    for (int k = 1; k < points; ++k) {
        const Vec2 to = direction(k);
        const std::array corners{from * Radius, to * Radius, to * inner, from * inner};
        const int first = mesh.vertexCount();
        // A filled segment ends in the centre, where both inner corners coincide, so three corners
        // are enough. Each segment has vertices of its own, hence the indices relative to `first`.
        AddCorners(mesh, std::span(corners).first(fill ? 3 : 4));
        mesh.AddTriangle(first, first + 2, first + 1);
        if (!fill)
            mesh.AddTriangle(first, first + 3, first + 2);
        from = to;
    }
}

void DrawCurve::AddCorners(MeshBuilder& mesh, std::span<const Vec2> corners) const
{
    // In the order of the arc's corners: the outer rim gets the top of the texture and the inner
    // rim the bottom, and every segment spans its full width.
    constexpr Vec2 uvs[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (std::size_t i = 0; i < corners.size(); ++i)
        mesh.AddVertex(Vec3(corners[i], 0), CutToColor32(color()), uvs[i]);
}

void AttributeShape::FillMesh(MeshBuilder& mesh)
{
    for (const Transform* child : transform().children())
        mesh.AddVertex(child->localPosition(), CutToColor32(color()));
    // The first child is the centre and the next five at most are corners; further children add
    // vertices that no triangle uses. Without children this is -1 and nothing is drawn.
    const int corners = std::min(mesh.vertexCount() - 1, kChartCorners);
    for (int i = 1; i < corners; ++i)
        mesh.AddTriangle(0, i, i + 1);
    // Closes the fan: five corners give four triangles in the loop and (0, 1, 5) here. With two
    // corners it would only repeat the single triangle.
    if (corners >= 3)
        mesh.AddTriangle(0, 1, corners);
}

} // namespace dischost
