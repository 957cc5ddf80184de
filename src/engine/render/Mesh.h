#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/Enum.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"

#include <span>

namespace dischost {

struct ColoredVertex {
    Vec3 position{};
    Color32 color;
    Vec2 uv{};
};

/// Each is 1 across, but for the plane, which is 10 by 10 in as many cells. The quad faces -z, the plane up.
enum class Primitive { Quad, Plane, Cube, Sphere, Cylinder };
DISCHOST_ENUM(Primitive, Quad, Plane, Cube, Sphere, Cylinder)

/// Triangles, clockwise from the front, in one or more sub-meshes. It may be rewritten every frame.
///
/// Each attribute is either absent or there for every vertex, and every index names a vertex: a setter that would
/// break this throws, naming the mesh, and changes nothing.
class Mesh final : public Asset {
public:
    static constexpr int kMaxSubMeshes = 256;

    /// All that a glTF file's scene shows, as one mesh with a sub-mesh for each material. Throws when it is damaged or
    /// its buffers are not embedded.
    static std::shared_ptr<Mesh> Decode(std::string_view bytes);
    /// The shared mesh of a primitive.
    static std::shared_ptr<Mesh> Of(Primitive primitive);

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<Vec2>& lightMapUv() const { return lightMapUv_; }
    const std::vector<Color32>& colors() const { return colors_; }

    /// With another count than before, the other attributes are cut or padded to match.
    void SetVertices(const std::vector<Vec3>& vertices);
    void SetNormals(const std::vector<Vec3>& normals);
    void SetUv(const std::vector<Vec2>& uv);
    void SetLightMapUv(const std::vector<Vec2>& uv);
    void SetColors(const std::vector<Color32>& colors);

    /// The indices of all sub-meshes, one after the other.
    const std::vector<int>& triangles() const { return indices_; }
    /// Leaves one sub-mesh.
    void SetTriangles(const std::vector<int>& indices);

    int subMeshCount() const { return static_cast<int>(subMeshEnds_.size()); }
    /// A part of `triangles`. Throws for a sub-mesh that it lacks.
    std::span<const int> SubMesh(int subMesh) const;
    /// Replaces a sub-mesh or, with `subMeshCount()`, adds one.
    void SetSubMesh(int subMesh, const std::vector<int>& indices);

    /// Replaces everything, without allocating once the mesh has been as large.
    void SetGeometry(std::span<const ColoredVertex> vertices, std::span<const int> indices);
    void Clear();
    /// Smooth ones, from the triangles that share each vertex.
    void RecalculateNormals();

    /// Always follows the vertices.
    const Bounds& bounds() const { return bounds_; }
    /// Grows with every change.
    std::uint64_t revision() const { return revision_; }

    std::shared_ptr<Asset> Clone() override;

private:
    template <class T>
    void SetAttribute(std::vector<T>& attribute, const std::vector<T>& values, std::string_view what);
    void RequireTriangles(std::span<const int> indices, std::size_t vertexCount) const;
    void MeasureBounds();

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<Vec2> lightMapUv_;
    std::vector<Color32> colors_;
    std::vector<int> indices_;
    std::vector<std::size_t> subMeshEnds_{0};
    Bounds bounds_;
    std::uint64_t revision_ = 1;
};

} // namespace dischost
