/*
 * Covers the ground ahead of the main camera with instanced grass. OnStart lays out a half disc of
 * places once; in each frame OnUpdate has Gather turn them with the camera and look up the ground
 * cell at each, and DrawGathered issue one draw for each kind and level that has tufts. CellAt
 * plants a cell with a random turn and size when it first meets it, and keeps it in grassObjects_
 * from then on. gathered_ carries the tufts from one step to the other and is emptied as they are
 * drawn.
 */
#include "view/SunLightPoint.h"

#include "engine/assets/Fields.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Layers.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/colliders/SceneColliders.h"
#include "engine/render/Graphics.h"
#include "physics/ServerStaticData.h"

namespace dischost {
namespace {

constexpr int kRadius = 14;

// Heights of the camera above the ground.
constexpr float kLowHeight = 2.5f;
constexpr float kSinkHeight = 8;
constexpr float kGoneHeight = 15;

/// From 0 at `start` down to -1 at `end`.
float Sinking(float start, float end, float value)
{
    // Squaring makes the drop quick at first and gentle near the end: between 8 and 15, a value of
    // 11.5 leaves 0.5 and gives -0.75.
    const float left = InverseLerp(end, start, value);
    return left * left - 1;
}

/// With a margin for the width and height of a tuft, and for the camera's move later in the frame.
bool IsInView(const Mat4& worldToClip, Vec3 point)
{
    const Vec4 clip = worldToClip * Vec4(point, 1);
    const Vec2 viewport = clip.w == 0 ? Vec2(0) : Vec2(clip) / clip.w * 0.5f + 0.5f;
    // The point is the foot of a tuft. One below the lower edge may still reach into the picture,
    // hence the wide margin there and none at the top.
    return viewport.x >= -0.3f && viewport.x <= 1.3f && viewport.y >= -0.5f && viewport.y <= 1;
}

Vec2 LevelDirection(Vec3 direction)
{
    // Normalized, so that a camera that looks steeply down still gets a half disc of full size.
    return Normalized(Vec2(direction.x, direction.z));
}

} // namespace

void SunLightPoint::SetDiscPosAndRadius(Vec3 pos, float radius)
{
    discPos_ = pos;
    discRadius_ = radius;
}

void SunLightPoint::Declare(Fields& fields)
{
    fields("RoughGrassMaterial", RoughGrassMaterial);
    fields("RoughGrassMeshLOD_0", RoughGrassMeshLOD_0);
    fields("RoughGrassMeshLOD_1", RoughGrassMeshLOD_1);
    fields("RoughGrassMeshLOD_2", RoughGrassMeshLOD_2);
    fields("RoughGrassScale", RoughGrassScale);
    fields("BunkerGrassMaterial", BunkerGrassMaterial);
    fields("BunkerGrassMeshLOD_0", BunkerGrassMeshLOD_0);
    fields("BunkerGrassMeshLOD_1", BunkerGrassMeshLOD_1);
    fields("BunkerGrassMeshLOD_2", BunkerGrassMeshLOD_2);
    fields("BunkerGrassScale", BunkerGrassScale);
    fields("isNotNeedDrawGrass", isNotNeedDrawGrass);
    fields("Objs", Objs);
    fields("RefMaterial", RefMaterial);
    fields("RefMesh", RefMesh);
    fields("SubMeshIndex", SubMeshIndex);
}

void SunLightPoint::OnStart()
{
    Log::Info("Using instancing");
    mainCamera_ = Camera::Main();
    layerMask_ = Layers::Mask("terrain") | Layers::Mask("Water") | Layers::Mask("air");
    for (int right = -kRadius; right <= kRadius; ++right) {
        for (int ahead = 0; ahead <= kRadius; ++ahead) {
            const Vec2 place(right, ahead);
            const float distance = glm::length(place);
            const int level = distance <= 0.2f * kRadius ? 0 : distance <= 0.4f * kRadius ? 1 : 2;
            // Measured at the far corner of the cell: (4, 13) reaches 14.23 and stays, (5, 13)
            // reaches 14.58 and goes. No distance that is kept exceeds kRadius, where the sinking
            // ends.
            if (glm::length(glm::abs(place) + 0.5f) <= kRadius + 0.5f)
                halfDisc_.push_back({place, distance, level});
        }
    }
}

void SunLightPoint::OnUpdate()
{
    if (isNotNeedDrawGrass)
        return;
    if (!mainCamera_ && !(mainCamera_ = Camera::Main()))
        Fail("SunLightPoint \"{}\": the scene has no main camera", name());

    Camera& camera = *mainCamera_;
    const Vec3 eye = camera.transform().position();
    const std::optional<CastHit> under = GroundAt({eye.x, eye.z});
    // Over no ground the height counts as 0, so the grass around is still drawn.
    const float height = under ? eye.y - under->point.y : 0;
    if (height > kGoneHeight)
        return;
    Gather(camera, height, under ? KindOf(*under) : Kind::None);
    DrawGathered(camera);
}

/// Of the two tags of each ground, only the first grows grass.
SunLightPoint::Kind SunLightPoint::KindOf(const CastHit& ground)
{
    // The bounciness of a collider doubles as the tag of its ground. The tolerance is narrow
    // enough that a plain 0.2 is not taken for 0.2001.
    const auto isTagged = [&](float tag) { return std::abs(ground.bounciness - tag) < 1e-7f; };
    return isTagged(0.2001f) ? Kind::Rough : isTagged(0.05f) ? Kind::Bunker : Kind::None;
}

SunLightPoint::Look SunLightPoint::LookOf(Kind kind) const
{
    const auto look = [](const auto& material, const auto& near, const auto& middle, const auto& far, float scale) {
        // One missing part voids the whole look. Gather then collects no tufts of that kind, so
        // DrawGathered does not get to dereference the null.
        const bool whole = IsLive(material) && IsLive(near) && IsLive(middle) && IsLive(far);
        return Look{whole ? material.get() : nullptr, {near.get(), middle.get(), far.get()}, scale};
    };
    if (kind == Kind::Rough)
        return look(RoughGrassMaterial, RoughGrassMeshLOD_0, RoughGrassMeshLOD_1, RoughGrassMeshLOD_2, RoughGrassScale);
    return look(BunkerGrassMaterial, BunkerGrassMeshLOD_0, BunkerGrassMeshLOD_1, BunkerGrassMeshLOD_2,
                BunkerGrassScale);
}

std::optional<CastHit> SunLightPoint::GroundAt(Vec2 xz) const
{
    const auto& tuning = Global<ServerStaticData>();
    return Global<SceneColliders>().RayCast({{xz.x, tuning.rayStartY, xz.y}, -kUp}, tuning.rayMaxDistance, layerMask_);
}

/// A tuft stays at the point where its cell was first looked at.
const SunLightPoint::GrassObject& SunLightPoint::CellAt(Vec2 xz)
{
    // x fills the upper half and z the lower. Without the unsigned cast a z of -1 would set all
    // the upper bits too, and the cells of every x would share one key.
    const std::int64_t key = (std::int64_t{ToInt(xz.x)} << 32) | static_cast<std::uint32_t>(ToInt(xz.y));
    const auto [cell, isNew] = grassObjects_.try_emplace(key);
    if (isNew)
        cell->second = Plant(xz);
    return cell->second;
}

SunLightPoint::GrassObject SunLightPoint::Plant(Vec2 xz) const
{
    const std::optional<CastHit> ground = GroundAt(xz);
    if (!ground)
        return {};
    Random& random = Global<Random>();
    const Vec3 chance = Vec3{random.Value(), random.Value(), random.Value()} - 0.5f;
    const Kind kind = KindOf(*ground);
    if (kind == Kind::None)
        return {};
    const float scale = (random.Value() * 0.5f + 0.5f) * LookOf(kind).scale;
    // The cross product with up is level, so the tuft turns about the vertical and stands upright.
    return {kind, Vec4(Global<SceneColliders>().LightMapCoordOf(*ground), 0, 0),
            Compose({xz.x, ground->point.y, xz.y}, LookRotation(glm::cross(chance, kUp)), Vec3(scale))};
}

void SunLightPoint::Gather(const Camera& camera, float height, Kind kindUnder)
{
    const Transform& eye = camera.transform();
    const Vec2 origin(eye.position().x, eye.position().z);
    const Vec2 right = LevelDirection(eye.right()), ahead = LevelDirection(eye.forward());
    const Mat4 worldToClip = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Look looks[] = {LookOf(Kind::Rough), LookOf(Kind::Bunker)};
    // From down among the tufts, the near ones hide the far ones.
    const Kind shortened = height < kLowHeight ? kindUnder : Kind::None;
    const float sunk = Sinking(kSinkHeight, kGoneHeight, height);

    for (const Offset& offset : halfDisc_) {
        const Vec2 xz = origin + right * offset.place.x + ahead * offset.place.y;
        const GrassObject& cell = CellAt(xz);
        // None must be ruled out first, as it would index past the two looks. Low down, the tufts
        // of the kind under the camera end at 8.4 m.
        if (cell.kind == Kind::None || (cell.kind == shortened && offset.distance > 0.6f * kRadius))
            continue;
        const Look& look = looks[static_cast<int>(cell.kind)];
        if (!look.material || !IsInView(worldToClip, {xz.x, cell.matrix[3].y, xz.y}))
            continue;
        Tufts& tufts = gathered_[static_cast<int>(cell.kind)][offset.level];
        tufts.matrices.push_back(cell.matrix);
        // Only the copy sinks. The cell keeps its true height, or its tuft would go deeper with
        // every frame. At a camera height of 11.5 and a distance of 10.5 both parts are -0.75,
        // which makes 1.5 times the scale.
        tufts.matrices.back()[3].y += (sunk + Sinking(0.5f * kRadius, kRadius, offset.distance)) * look.scale;
        tufts.lightUVs.push_back(cell.lightUV);
    }
}

void SunLightPoint::DrawGathered(Camera& camera)
{
    properties_.SetVector("_Disc_Position", {discPos_, 0});
    properties_.SetFloat("_Rad", discRadius_);
    for (const Kind kind : {Kind::Rough, Kind::Bunker}) {
        const Look look = LookOf(kind);
        for (int level = 0; level < kLevels; ++level) {
            Tufts& tufts = gathered_[static_cast<int>(kind)][level];
            if (tufts.matrices.empty())
                continue;
            // Entry i belongs to matrix i, since Gather fills both lists together.
            properties_.SetVectorArray("_Light_UV", tufts.lightUVs);
            Global<Graphics>().DrawMeshInstanced(*look.meshes[level], 0, *look.material, tufts.matrices, &properties_,
                                                 0, &camera);
            tufts.matrices.clear();
            tufts.lightUVs.clear();
        }
    }
}

} // namespace dischost
