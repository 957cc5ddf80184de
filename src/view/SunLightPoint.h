#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "view/SharedList.h"

#include <unordered_map>

namespace dischost {

struct CastHit;

/// Draws the tufts of the rough and the bunkers, one to a square metre, in a half disc before the main camera. They
/// sink toward its rim and as the camera climbs, and are gone when that is more than 15 m above the ground.
///
/// The ground of a cell is looked up once, so the course must stand before the first frame. The materials get
/// "_Disc_Position", "_Rad" and, for each tuft, "_Light_UV", as the shader "Course/Grass" takes them.
class SunLightPoint final : public Component {
public:
    /// A kind that lacks its material or any of its meshes is not drawn. The meshes go from near to far.
    std::shared_ptr<Material> RoughGrassMaterial;
    std::shared_ptr<Mesh> RoughGrassMeshLOD_0, RoughGrassMeshLOD_1, RoughGrassMeshLOD_2;
    float RoughGrassScale = 1;
    std::shared_ptr<Material> BunkerGrassMaterial;
    std::shared_ptr<Mesh> BunkerGrassMeshLOD_0, BunkerGrassMeshLOD_1, BunkerGrassMeshLOD_2;
    float BunkerGrassScale = 1;
    bool isNotNeedDrawGrass = false;

    /// Scenes and scripts still set these four. Nothing reads them.
    SharedList<Handle<SceneObject>> Objs = MakeSharedList<Handle<SceneObject>>();
    SharedList<std::shared_ptr<Material>> RefMaterial = MakeSharedList<std::shared_ptr<Material>>();
    SharedList<std::shared_ptr<Mesh>> RefMesh = MakeSharedList<std::shared_ptr<Mesh>>();
    SharedList<int> SubMeshIndex = MakeSharedList<int>();

    /// Where the grass gives way.
    void SetDiscPosAndRadius(Vec3 pos, float radius);
    void SetNotNeedDrawGrass(bool notNeed) { isNotNeedDrawGrass = notNeed; }

    void Declare(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    static constexpr int kLevels = 3;

    enum class Kind { Rough, Bunker, None };

    struct GrassObject {
        Kind kind = Kind::None;
        Vec4 lightUV{};
        Mat4 matrix{1};
    };

    /// A cell of the half disc, in metres to the camera's right and ahead of it.
    struct Offset {
        Vec2 place;
        float distance;
        int level;
    };

    /// How a kind is drawn. `material` is null when it cannot be.
    struct Look {
        const Material* material;
        std::array<const Mesh*, kLevels> meshes;
        float scale;
    };

    struct Tufts {
        std::vector<Mat4> matrices;
        std::vector<Vec4> lightUVs;
    };

    static Kind KindOf(const CastHit& ground);
    Look LookOf(Kind kind) const;
    std::optional<CastHit> GroundAt(Vec2 xz) const;
    const GrassObject& CellAt(Vec2 xz);
    GrassObject Plant(Vec2 xz) const;
    void Gather(const Camera& camera, float height, Kind kindUnder);
    void DrawGathered(Camera& camera);

    Vec3 discPos_{};
    float discRadius_ = 0.8f;
    LayerMask layerMask_ = 0;
    Handle<Camera> mainCamera_;
    std::vector<Offset> halfDisc_;
    std::unordered_map<std::int64_t, GrassObject> grassObjects_;
    std::array<std::array<Tufts, kLevels>, 2> gathered_; ///< by kind and level
    PropertyBlock properties_;
};

} // namespace dischost
