/*
 * Keeps a mesh's attributes, indices and sub-mesh ends in step while they are replaced. Setters
 * check their input before they touch any member, which is what leaves the mesh unchanged after
 * bad input. Vertices come first: the counts of the other attributes and the range of the indices
 * are measured against them. Changes to the content raise `revision_`, by which a holder of
 * derived data can tell that it is stale.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Error.h"

namespace dischost {
namespace {

// An empty attribute means an absent one and must stay empty; padding it would make it present,
// with zeros for every vertex.
template <class T>
void Fit(std::vector<T>& attribute, std::size_t count)
{
    if (!attribute.empty())
        attribute.resize(count, T{});
}

} // namespace

void Mesh::SetVertices(const std::vector<Vec3>& vertices)
{
    // Only a smaller count can leave an index without its vertex, so growing skips the walk over
    // the indices.
    if (vertices.size() < vertices_.size())
        RequireTriangles(indices_, vertices.size());
    vertices_ = vertices;
    Fit(normals_, vertices.size());
    Fit(uv_, vertices.size());
    Fit(lightMapUv_, vertices.size());
    Fit(colors_, vertices.size());
    MeasureBounds();
    ++revision_;
}

template <class T>
void Mesh::SetAttribute(std::vector<T>& attribute, const std::vector<T>& values, std::string_view what)
{
    // Empty values pass for any vertex count, and remove the attribute.
    if (!values.empty() && values.size() != vertices_.size())
        Fail("mesh \"{}\": {} {} do not fit its {} vertices", name(), values.size(), what, vertices_.size());
    attribute = values;
    ++revision_;
}

void Mesh::SetNormals(const std::vector<Vec3>& normals)
{
    SetAttribute(normals_, normals, "normals");
}

void Mesh::SetUv(const std::vector<Vec2>& uv)
{
    SetAttribute(uv_, uv, "texture coordinates");
}

void Mesh::SetLightMapUv(const std::vector<Vec2>& uv)
{
    SetAttribute(lightMapUv_, uv, "light-map coordinates");
}

void Mesh::SetColors(const std::vector<Color32>& colors)
{
    SetAttribute(colors_, colors, "colours");
}

void Mesh::SetTriangles(const std::vector<int>& indices)
{
    RequireTriangles(indices, vertices_.size());
    indices_ = indices;
    subMeshEnds_.assign(1, indices_.size());
    ++revision_;
}

std::span<const int> Mesh::SubMesh(int subMesh) const
{
    if (subMesh < 0 || subMesh >= subMeshCount())
        Fail("mesh \"{}\" has no sub-mesh {}", name(), subMesh);
    // Only ends are stored, as each sub-mesh starts where the one before it stops. With ends {6,
    // 9}, sub-mesh 1 starts at 6 and has 3 indices.
    const std::size_t start = subMesh ? subMeshEnds_[subMesh - 1] : 0;
    return std::span(indices_).subspan(start, subMeshEnds_[subMesh] - start);
}

void Mesh::SetSubMesh(int subMesh, const std::vector<int>& indices)
{
    RequireTriangles(indices, vertices_.size());
    // Adding is replacing an empty sub-mesh at the end. Any other number out of range, or one more
    // than `kMaxSubMeshes`, is left for `SubMesh` to reject on the next line.
    if (subMesh == subMeshCount() && subMesh < kMaxSubMeshes)
        subMeshEnds_.push_back(indices_.size());
    const std::size_t oldCount = SubMesh(subMesh).size();
    const auto end = indices_.begin() + subMeshEnds_[subMesh];

    std::vector<int> all(indices_.begin(), end - oldCount);
    all.insert(all.end(), indices.begin(), indices.end());
    all.insert(all.end(), end, indices_.end());
    // This and all later ends shift by the difference in size. With ends {6, 9, 15}, giving
    // sub-mesh 1 six indices instead of three makes them {6, 12, 18}.
    for (int i = subMesh; i < subMeshCount(); ++i)
        subMeshEnds_[i] = subMeshEnds_[i] - oldCount + indices.size();
    indices_ = std::move(all);
    ++revision_;
}

void Mesh::SetGeometry(std::span<const ColoredVertex> vertices, std::span<const int> indices)
{
    RequireTriangles(indices, vertices.size());
    // Emptying the vectors keeps their capacity, which the refill below uses again. It also raises
    // the revision for the whole call.
    Clear();
    for (const ColoredVertex& vertex : vertices) {
        vertices_.push_back(vertex.position);
        colors_.push_back(vertex.color);
        uv_.push_back(vertex.uv);
    }
    indices_.assign(indices.begin(), indices.end());
    subMeshEnds_[0] = indices_.size();
    MeasureBounds();
}

void Mesh::Clear()
{
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    lightMapUv_.clear();
    colors_.clear();
    indices_.clear();
    subMeshEnds_.assign(1, 0);
    bounds_ = {};
    ++revision_;
}

void Mesh::RecalculateNormals()
{
    normals_.assign(vertices_.size(), Vec3(0));
    for (std::size_t i = 0; i < indices_.size(); i += 3) {
        const int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // The cross product is twice as long as the triangle's area, so large triangles bend a
        // shared normal more than small ones.
        const Vec3 weighted = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        for (const int corner : {a, b, c})
            normals_[corner] += weighted;
    }
    // A vertex without triangles, or whose triangles cancel out or have no area, has a zero sum
    // that can't be normalized, so it gets `kUp`.
    for (Vec3& normal : normals_)
        normal = glm::dot(normal, normal) > 0 ? glm::normalize(normal) : kUp;
    ++revision_;
}

std::shared_ptr<Asset> Mesh::Clone()
{
    return std::make_shared<Mesh>(*this);
}

void Mesh::RequireTriangles(std::span<const int> indices, std::size_t vertexCount) const
{
    if (indices.size() % 3)
        Fail("mesh \"{}\": {} indices are not whole triangles", name(), indices.size());
    for (const int index : indices)
        if (static_cast<std::size_t>(index) >= vertexCount)
            Fail("mesh \"{}\": the index {} is outside its {} vertices", name(), index, vertexCount);
}

void Mesh::MeasureBounds()
{
    bounds_ = {};
    for (const Vec3& vertex : vertices_)
        bounds_.Include(vertex);
}

} // namespace dischost
