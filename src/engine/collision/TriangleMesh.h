#pragma once

#include "engine/collision/Bvh.h"
#include "engine/collision/Shapes.h"

namespace dischost {

/// Triangles in world space, with the tree that finds them.
class TriangleMesh {
public:
    /// Three indices to a triangle. Throws for an index beyond the vertices; a triangle with a corner that is not
    /// finite is never hit.
    TriangleMesh(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices);

    const std::vector<Triangle>& triangles() const { return triangles_; }
    const Bounds& bounds() const { return bounds_; }
    const Bvh& tree() const { return tree_; }

private:
    std::vector<Triangle> triangles_;
    Bounds bounds_;
    Bvh tree_;
};

} // namespace dischost
