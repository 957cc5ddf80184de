#include "engine/canvas/MeshBuilder.h"

#include "engine/base/Error.h"

#include <algorithm>

namespace dischost {
namespace {

ColoredVertex Between(const ColoredVertex& a, const ColoredVertex& b, float t)
{
    return {Lerp(a.position, b.position, t), ToColor32(Lerp(ToColor(a.color), ToColor(b.color), t)),
            Lerp(a.uv, b.uv, t)};
}

} // namespace

void MeshBuilder::Clear()
{
    vertices.clear();
    indices.clear();
}

void MeshBuilder::AddQuad(const std::array<ColoredVertex, 4>& corners)
{
    const int first = vertexCount();
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void MeshBuilder::AddRect(const Rect& rect, Color32 color, const Rect& uv)
{
    const auto corner = [&](Vec2 at) {
        return ColoredVertex{Vec3(rect.min() + rect.size() * at, 0), color, uv.min() + uv.size() * at};
    };
    AddQuad({corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})});
}

void MeshBuilder::Append(const MeshBuilder& other)
{
    const int first = vertexCount();
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const int index : other.indices)
        indices.push_back(first + index);
}

Rect MeshBuilder::Extent() const
{
    if (vertices.empty())
        return {};
    Vec2 min = vertices.front().position;
    Vec2 max = min;
    for (const ColoredVertex& vertex : vertices) {
        min = glm::min(min, Vec2(vertex.position));
        max = glm::max(max, Vec2(vertex.position));
    }
    return Rect::Between(min, max);
}

void MeshBuilder::ClipTo(const Rect& rect)
{
    ClipToSide(rect.min(), {1, 0});
    ClipToSide(rect.min(), {0, 1});
    ClipToSide(rect.max(), {-1, 0});
    ClipToSide(rect.max(), {0, -1});
}

void MeshBuilder::ClipToSide(Vec2 point, Vec2 normal)
{
    const auto depth = [&](const ColoredVertex& vertex) { return glm::dot(Vec2(vertex.position) - point, normal); };
    if (std::all_of(vertices.begin(), vertices.end(), [&](const auto& vertex) { return depth(vertex) >= 0; }))
        return;

    MeshBuilder kept;
    for (std::size_t triangle = 0; triangle + 2 < indices.size(); triangle += 3) {
        const int first = kept.vertexCount();
        for (std::size_t edge = 0; edge < 3; ++edge) {
            const ColoredVertex& from = vertices[indices[triangle + edge]];
            const ColoredVertex& to = vertices[indices[triangle + (edge + 1) % 3]];
            if (depth(from) > 0)
                kept.vertices.push_back(from);
            if ((depth(from) > 0) != (depth(to) > 0))
                kept.vertices.push_back(Between(from, to, depth(from) / (depth(from) - depth(to))));
        }
        for (int corner = first + 2; corner < kept.vertexCount(); ++corner)
            kept.AddTriangle(first, corner - 1, corner);
    }
    *this = std::move(kept);
}

void MeshBuilder::Validate() const
{
    if (indices.size() % 3 != 0)
        Fail("the mesh has {} indices, which are no whole triangles", indices.size());
    for (const int index : indices)
        if (index < 0 || index >= vertexCount())
            Fail("index {} lies outside a mesh of {} vertices", index, vertexCount());
    for (const ColoredVertex& vertex : vertices)
        if (!IsFinite(vertex.position))
            Fail("the mesh has a position that is not finite");
}

} // namespace dischost
