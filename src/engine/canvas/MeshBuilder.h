#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"

#include <array>
#include <vector>

namespace dischost {

/// The triangles of one graphic. They show from both sides, later ones over earlier ones.
struct MeshBuilder {
    std::vector<ColoredVertex> vertices;
    std::vector<int> indices; ///< three to a triangle

    int vertexCount() const { return static_cast<int>(vertices.size()); }

    void Clear();
    void AddVertex(Vec3 position, Color32 color, Vec2 uv = {}) { vertices.push_back({position, color, uv}); }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    /// The corners, and their triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const std::array<ColoredVertex, 4>& corners);
    void AddRect(const Rect& rect, Color32 color, const Rect& uv = {0, 0, 1, 1});
    /// `other` must be another mesh.
    void Append(const MeshBuilder& other);

    /// Around the vertices, in x and y.
    Rect Extent() const;

    /// Cuts off what lies outside `rect`.
    void ClipTo(const Rect& rect);
    /// Keeps the side of the line through `point` that `normal` points to.
    void ClipToSide(Vec2 point, Vec2 normal);

    /// Throws for an index that names no vertex, a triangle left unfinished or a position that is not finite.
    void Validate() const;
};

} // namespace dischost
