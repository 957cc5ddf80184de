/*
 * Checks that the scene's collision queries follow its collider components. The fixture provides a
 * parent with a child object, and helpers that cast a ray straight down and turn the hit into a
 * height. Tests change a component or transform and query again at once, so a shape left out of
 * date would show as the old height.
 */
#include "engine/colliders/SceneColliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

namespace dischost {
namespace {

// Rays start at y = 100 and run 200 down, so no hit lies below -100 and this value cannot be
// mistaken for one.
constexpr float kNothing = -1000;

struct ColliderTest : EngineTest {
    static std::optional<CastHit> LookDown(float x, float z, LayerMask layers = kAllLayers)
    {
        return Global<SceneColliders>().RayCast({{x, 100, z}, -kUp}, 200, layers);
    }

    static float HeightAt(float x, float z, LayerMask layers = kAllLayers)
    {
        const auto hit = LookDown(x, z, layers);
        return hit ? hit->point.y : kNothing;
    }

    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& object = SceneObject::Create("object", &parent.transform());
};

TEST_F(ColliderTest, TheNextQuerySeesEveryChange)
{
    EXPECT_EQ(HeightAt(0, 0), kNothing);
    auto& box = object.AddComponent<BoxCollider>();
    EXPECT_EQ(HeightAt(0, 0), 0.5f);
    box.SetSize({1, 4, 1});
    EXPECT_EQ(HeightAt(0, 0), 2);
    for (float y : {1.0f, 5.0f}) {
        parent.transform().SetPosition({0, y, 0});
        EXPECT_EQ(HeightAt(0, 0), y + 2);
    }
    object.SetLayer(9);
    EXPECT_EQ(HeightAt(0, 0, MaskOf(0)), kNothing);
    box.SetBounciness(0.25f);
    EXPECT_EQ(LookDown(0, 0, MaskOf(9)).value().bounciness, 0.25f);
    EXPECT_EQ(&Global<SceneColliders>().ColliderOf(LookDown(0, 0).value()), &box);

    box.SetEnabled(false);
    EXPECT_EQ(HeightAt(0, 0), kNothing);
    box.SetEnabled(true);
    parent.SetActive(false);
    EXPECT_EQ(HeightAt(0, 0), kNothing);
    parent.SetActive(true);
    EXPECT_EQ(HeightAt(0, 0), 7);

    // The copy has no parent, so it outlives this one and stands at its local position. Its top is
    // 4 / 2 = 2; sharing the centre set afterwards would give 3.
    object.Copy();
    box.SetCenter(kUp);
    parent.DestroyNow();
    Global<World>().Step();
    EXPECT_EQ(HeightAt(0, 0), 2);
}

TEST_F(ColliderTest, RoundShapesScaleAndTurnWithTheirObject)
{
    // A sphere stays round by taking the largest scale: its centre rises to 1 * 3 and its radius
    // grows to 0.5 * 3, so the top is at 4.5.
    object.transform().SetLocalScale({1, 3, -2});
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.SetCenter({10, 1, 0});
    EXPECT_FLOAT_EQ(HeightAt(10, 0), 4.5f);
    sphere.DestroyNow();

    auto& capsule = object.AddComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(HeightAt(0, 0), 3);
    object.transform().SetEulerAngles({90, 0, 0});
    // Lying along z, the capsule reaches 3 out with a radius of 0.5 * 2 = 1, so its straight part
    // ends at 2, just beyond this ray.
    EXPECT_NEAR(HeightAt(0, 1.9f), 1, 1e-5f);
    EXPECT_EQ(HeightAt(0, 3.1f), kNothing);
    EXPECT_THAT(ErrorOf([&] { capsule.SetDirection(3); }), HasSubstr("0, 1 or 2"));
}

TEST_F(ColliderTest, AMeshReportsItsLightMapCoordinate)
{
    const auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 0, 4}, {4, 0, 0}, {4, 0, 4}});
    mesh->SetLightMapUv({{0, 0}, {0, 1}, {0.5f, 0}, {0.5f, 1}});
    mesh->SetTriangles({0, 1, 2, 2, 1, 3});
    object.transform().SetPosition({10, 2, 0});
    auto& collider = object.AddComponent<MeshCollider>();
    EXPECT_EQ(HeightAt(13, 2), kNothing);
    collider.SetSharedMesh(mesh);
    const CastHit hit = LookDown(13, 2).value();
    // The hit must stay usable after its mesh changes. It lies 3 / 4 along x and 2 / 4 along z,
    // which gives 0.75 * 0.5 = 0.375 and 0.5.
    mesh->Clear();
    EXPECT_EQ(hit.point.y, 2);
    EXPECT_THAT(Global<SceneColliders>().LightMapCoordOf(hit), IsNear(Vec2(0.375f, 0.5f)));

    object.AddComponent<MeshFilter>().sharedMesh = Mesh::Of(Primitive::Cube);
    // Without a mesh of its own the collider falls back on the MeshFilter's cube, whose top is at
    // 2 + 0.5.
    collider.SetSharedMesh(nullptr);
    EXPECT_EQ(HeightAt(10, 0), 2.5f);
}

} // namespace
} // namespace dischost
