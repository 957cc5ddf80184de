/*
 * Generates the primitive meshes from grids and shares one of each. `Mesh::Of` looks in a global
 * map and, on a miss, has `Build` choose the patches, which a `SurfaceBuilder` gathers and turns
 * into a mesh. Every shape comes down to `AddPatch`, so the winding of triangles is decided there
 * alone.
 */
#include "engine/base/Global.h"
#include "engine/render/Mesh.h"

#include <map>

namespace dischost {
namespace {

constexpr int kRoundSteps = 32;

struct SharedPrimitives {
    std::map<Primitive, std::shared_ptr<Mesh>> meshes;
};

struct SurfacePoint {
    Vec3 position;
    Vec3 normal;
};

class SurfaceBuilder {
public:
    /// A grid of cells over `at(uv)`, whose front is the side from which u runs right and v up.
    template <class At>
    void AddPatch(int columns, int rows, At at)
    {
        const int first = static_cast<int>(positions_.size());
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                // The coordinates run from 0 to 1 inclusive, so a grid has one more vertex than
                // cells each way: 10 by 10 cells take 121 vertices. On a round shape the first and
                // last columns coincide in space but differ in u, which lets a texture close
                // without running backwards.
                const SurfacePoint point = at(uv_.emplace_back(Vec2(column, row) / Vec2(columns, rows)));
                positions_.push_back(point.position);
                normals_.push_back(point.normal);
                // The last row and column only close the cells before them and start none.
                if (row == rows || column == columns)
                    continue;
                // `high` is the vertex one row above `low`, and may not have been added yet. In a
                // first patch of 10 columns, row 1 and column 2 give low 13 and high 24, hence the
                // triangles 13, 24, 25 and 25, 14, 13.
                const int low = first + row * (columns + 1) + column, high = low + columns + 1;
                indices_.insert(indices_.end(), {low, high, high + 1, high + 1, low + 1, low});
            }
        }
    }

    void AddSquare(Vec3 center, Vec3 right, Vec3 up, int cells = 1)
    {
        // The order of the factors matches the winding in `AddPatch`: right along x and up along y
        // give a normal along -z. Sides may have any length but zero, hence the normalizing.
        const Vec3 normal = Normalized(glm::cross(up, right));
        AddPatch(cells, cells, [&](Vec2 uv) {
            return SurfacePoint{center + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal};
        });
    }

    std::shared_ptr<Mesh> Finish() const
    {
        auto mesh = std::make_shared<Mesh>();
        // The vertices have to be set first, since the other setters check against their count.
        mesh->SetVertices(positions_);
        mesh->SetNormals(normals_);
        mesh->SetUv(uv_);
        mesh->SetLightMapUv(uv_);
        mesh->SetTriangles(indices_);
        return mesh;
    }

private:
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<int> indices_;
};

Vec3 Around(float turns)
{
    return {std::cos(2 * kPi * turns), 0, std::sin(2 * kPi * turns)};
}

void AddCube(SurfaceBuilder& builder)
{
    for (const Vec3 normal : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) {
        // `up` must not be parallel to the normal, or the cross product below would be zero; the
        // top and bottom faces therefore use `kForward`.
        const Vec3 up = normal.y == 0 ? kUp : kForward;
        builder.AddSquare(normal * 0.5f, glm::cross(normal, up), up);
    }
}

void AddSphere(SurfaceBuilder& builder)
{
    // v climbs from the bottom pole to the top one: 0 gives -kUp, 0.5 the equator and 1 kUp. At a
    // pole a whole row of vertices shares one point.
    builder.AddPatch(kRoundSteps, kRoundSteps / 2, [](Vec2 uv) {
        const Vec3 normal = Around(uv.x) * std::sin(kPi * uv.y) - kUp * std::cos(kPi * uv.y);
        return SurfacePoint{normal * 0.5f, normal};
    });
}

void AddCylinder(SurfaceBuilder& builder)
{
    // The bottom disc runs from its centre out to the rim, and the top one from the rim in to its
    // centre. The opposite directions make one face down and the other up. Rim points are repeated
    // in the side, whose normals point outwards.
    builder.AddPatch(kRoundSteps, 1, [](Vec2 uv) { return SurfacePoint{(Around(uv.x) * uv.y - kUp) * 0.5f, -kUp}; });
    builder.AddPatch(kRoundSteps, 1, [](Vec2 uv) {
        return SurfacePoint{Around(uv.x) * 0.5f + kUp * (uv.y - 0.5f), Around(uv.x)};
    });
    builder.AddPatch(kRoundSteps, 1, [](Vec2 uv) {
        return SurfacePoint{(Around(uv.x) * (1 - uv.y) + kUp) * 0.5f, kUp};
    });
}

std::shared_ptr<Mesh> Build(Primitive primitive)
{
    SurfaceBuilder builder;
    switch (primitive) {
    case Primitive::Quad: builder.AddSquare({}, kRight, kUp); break;
    case Primitive::Plane: builder.AddSquare({}, kRight * 10.0f, kForward * 10.0f, 10); break;
    case Primitive::Cube: AddCube(builder); break;
    case Primitive::Sphere: AddSphere(builder); break;
    case Primitive::Cylinder: AddCylinder(builder); break;
    }
    return builder.Finish();
}

} // namespace

std::shared_ptr<Mesh> Mesh::Of(Primitive primitive)
{
    std::shared_ptr<Mesh>& mesh = Global<SharedPrimitives>().meshes[primitive];
    // A new key starts with a null pointer, so the first request and one after the mesh was
    // destroyed both build here. Callers share the result, and a change to it shows for all of
    // them.
    if (!IsLive(mesh)) {
        mesh = Build(primitive);
        mesh->SetName(std::string(NameOf(primitive)));
    }
    return mesh;
}

} // namespace dischost
