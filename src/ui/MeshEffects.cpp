/*
 * Both effects rewrite a graphic's finished mesh in ModifyMesh, one by adding shifted copies and
 * the other by tinting vertices. Their setters mark the mesh dirty, so that it is built anew and
 * the effect runs again.
 */
#include "ui/MeshEffects.h"

#include "engine/assets/Fields.h"

#include <utility>

namespace dischost {

void OutlineEffect::SetEffectColor(Color color)
{
    color_ = color;
    SetMeshDirty();
}

void OutlineEffect::SetEffectDistance(Vec2 distance)
{
    distance_ = distance;
    SetMeshDirty();
}

void OutlineEffect::ModifyMesh(MeshBuilder& mesh)
{
    // The sine and cosine of 45 degrees, which keeps the diagonal shifts as long as the straight
    // ones when both distances are equal.
    constexpr float d = 0.70710678f;
    constexpr Vec2 directions[] = {{1, 0}, {d, d}, {0, 1}, {-d, d}, {-1, 0}, {-d, -d}, {0, -1}, {d, -d}};

    // Empties the mesh, so that the copies go in first and the original last, on top of them. The
    // result has nine times the vertices.
    const MeshBuilder original = std::exchange(mesh, {});
    for (const Vec2 direction : directions) {
        mesh.Append(original);
        for (ColoredVertex& vertex : std::span(mesh.vertices).last(original.vertices.size())) {
            vertex.position += Vec3(direction * distance_, 0);
            vertex.color = ToColor32(color_ * Color{1, 1, 1, ToColor(vertex.color).a});
        }
    }
    mesh.Append(original);
}

void OutlineEffect::Declare(Fields& fields)
{
    fields("effectColor", color_);
    fields("effectDistance", distance_);
}

void GradientEffect::SetTopColor(Color color)
{
    top_ = color;
    SetMeshDirty();
}

void GradientEffect::SetBottomColor(Color color)
{
    bottom_ = color;
    SetMeshDirty();
}

void GradientEffect::ModifyMesh(MeshBuilder& mesh)
{
    const Rect extent = mesh.Extent();
    for (ColoredVertex& vertex : mesh.vertices) {
        // 0 at the lowest vertex and 1 at the highest: in a mesh from 10 to 30, a vertex at 15
        // gets 0.25, a quarter of the way from the bottom colour to the top one.
        const float height = InverseLerp(extent.y, extent.max().y, vertex.position.y);
        vertex.color = ToColor32(ToColor(vertex.color) * Lerp(bottom_, top_, height));
    }
}

void GradientEffect::Declare(Fields& fields)
{
    fields("topColor", top_);
    fields("bottomColor", bottom_);
}

} // namespace dischost
