/*
 * Flattens an indexed mesh into a list of triangles and builds a search tree over their boxes.
 * Each box carries its triangle's index in that list, so a find in the tree leads back to the
 * corners.
 */
#include "engine/collision/TriangleMesh.h"

#include <stdexcept>

namespace dischost {

TriangleMesh::TriangleMesh(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices)
{
    const auto corner = [&](std::size_t at) {
        if (indices[at] >= vertices.size())
            throw std::out_of_range("a triangle of a collision mesh names a vertex that the mesh does not have");
        return vertices[indices[at]];
    };

    // Leftover indices are dropped: 7 of them make 2 triangles.
    const std::size_t count = indices.size() / 3;
    std::vector<BoundedItem> items;
    items.reserve(count);
    triangles_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Triangle t{corner(3 * i), corner(3 * i + 1), corner(3 * i + 2)};
        triangles_.push_back(t);
        // A skipped triangle keeps its place in triangles_, so later indices still match.
        if (!IsFinite(t.a) || !IsFinite(t.b) || !IsFinite(t.c))
            continue;
        const Bounds bounds{glm::min(glm::min(t.a, t.b), t.c), glm::max(glm::max(t.a, t.b), t.c)};
        items.push_back({bounds, static_cast<std::uint32_t>(i)});
        bounds_.Include(bounds);
    }
    tree_ = Bvh(std::move(items));
}

} // namespace dischost
