#pragma once

#include "engine/collision/CollisionQueries.h"
#include "physics/PhyConst.h"
#include "physics/ServerStaticData.h"

#include <functional>

namespace dischost::DiscPhy {

/// The indices of the layers that a course is built on; -1 for one that does not exist.
struct CourseLayers {
    int terrain = -1, wall = -1, water = -1, leaf = -1, trunk = -1, target = -1, targetBottom = -1, air = -1;

    /// What has a height and a ground type.
    LayerMask surfaces() const { return MaskOf(terrain) | MaskOf(water) | MaskOf(air); }
    /// What a disc must not end up in.
    LayerMask solids() const { return MaskOf(terrain) | MaskOf(wall) | MaskOf(water) | MaskOf(trunk); }
    LayerMask all() const { return solids() | MaskOf(leaf) | MaskOf(target) | MaskOf(targetBottom); }
};

/// What a downward ray found.
struct Ground {
    float height = 0;
    CastHit hit;
};

enum class BasketZone {
    Away,
    Near, ///< close enough to look again between two samples
    Top,
    Inside,
};

/// All that a shot depends on besides its own inputs: the colliders, the basket and the tuning.
class Course {
public:
    /// What the host provides.
    struct Host {
        const CollisionQueries* colliders = nullptr;
        std::function<int(std::string_view name)> layerIndex;
        /// Versions are numbered differently there.
        std::function<bool()> isIos;
    };

    /// Both must outlive the course, and so must the host's colliders.
    Course(const ServerStaticData& tuning, const PhyConst& constants) : tuning(tuning), constants(constants) {}

    void Attach(Host host) { host_ = std::move(host); }
    /// Looks up the layers; until then no ray finds anything. Throws when no host is attached.
    void Init();

    const CollisionQueries& colliders() const { return *host_.colliders; }
    const CourseLayers& layers() const { return layers_; }

    /// The first version that has the newer physics on this platform.
    const std::string& GetNewPhyVersion() const;

    /// Straight down from the height `rayStartY`.
    std::optional<Ground> GroundAt(Vec2 xz, LayerMask mask) const { return GroundAt(xz, mask, tuning.rayMaxDistance); }
    std::optional<Ground> GroundAt(Vec2 xz, LayerMask mask, float rayLength) const;
    std::optional<Ground> TerrainAt(Vec2 xz) const { return GroundAt(xz, MaskOf(layers_.terrain)); }
    /// NoTerrainHeight where there is no surface.
    float GetTerrainHeight(float x, float z) const;
    /// The bounciness of the surface, which is all that there is to a material.
    std::optional<float> GetTerrainMaterial(Vec2 xz) const;
    /// A ground type; -1 where there is no surface, and -2 for a surface of no known type.
    int GetTerrainType(Vec2 xz) const;

    /// The box that stands for the disc in a cast.
    OrientedBox DiscBox(Vec3 pos, Quat rotation) const;

    BasketZone CheckInTarget(Vec3 pos, Quat rotation, float bottomRadius, bool isNewVersion) const;
    /// Whether `pos` is close enough to the basket's axis to be tested at all.
    bool IsByBasket(Vec3 pos) const;

    const ServerStaticData& tuning;
    const PhyConst& constants;
    /// The foot of the basket.
    Vec3 targetPos{};

private:
    Host host_;
    CourseLayers layers_;
};

/// The centre of a disc whose rim rests on the ground under `point`. `rim` reaches from that spot to the centre.
Vec3 SeatOnRim(Vec3 point, Vec3 normal, Vec3 rim);
/// The same, from the disc's axis, and with the steps cut. The disc must lean.
Vec3 SeatLeaning(Vec3 point, Vec3 normal, Vec3 axis, float radius);
/// The centre of a disc that lies flat at `point`.
Vec3 SeatFlat(Vec3 point, Vec3 normal);

/// A disc that leans no more than this lies flat.
inline constexpr float kFlatTilt = 0.05235988f;

} // namespace dischost::DiscPhy
