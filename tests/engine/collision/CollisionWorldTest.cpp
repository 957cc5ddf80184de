/*
 * Pins down the answers of CollisionWorld on small scenes that can be worked out by hand. Shapes
 * are added with a layer and a bounciness, then rays, moving boxes and resting boxes are put to
 * the world. The tests cover exact contact, starts inside a collider, meaningless numbers, ties
 * between surfaces at one height and rays along the shared edges of triangles.
 */
#include "physics/support/HillyCourse.h"
#include "support/Expect.h"

namespace dischost {
namespace {

constexpr float kFar = INFINITY;

CollisionWorld::Mesh MeshOf(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices)
{
    return std::make_shared<TriangleMesh>(vertices, indices);
}

/// Two triangles, 20 m across.
CollisionWorld::Mesh Floor(float y)
{
    return MeshOf({{-10, y, -10}, {-10, y, 10}, {10, y, -10}, {10, y, 10}}, {0, 1, 2, 2, 1, 3});
}

TEST(CollisionWorld, CastsStopExactlyAtTheSurface)
{
    // The ray falls from y = 10 and the underside of the box from 9.5. The box's edge at x = 1
    // meets the sphere 3 across and 4 up from its centre, so after 9.5 - 4 = 5.5, with a normal of
    // (-3, 4) / 5. Above x = 1 the slanted capsule is 0.75 + 0.8 / 0.8 = 1.75 high, hence 7.75.
    // Where faces meet flat, the point is the middle of the shared area: from -0.5 to 1 that is
    // 0.25.
    const struct {
        CollisionWorld::Shape shape;
        float rayDistance, boxDistance;
        Vec3 boxPoint, boxNormal;
    } cases[] = {
        {OrientedBox{{0, -1, 0}, {5, 1, 5}}, 10, 9.5f, {0, 0, 0}, kUp},
        {OrientedBox{{1, -1, 0}, {1.5f, 1, 5}}, 10, 9.5f, {0.25f, 0, 0}, kUp},
        {Floor(2), 8, 7.5f, {0, 2, 0}, kUp},
        {Sphere({4, 0, 0}, 5), 7, 5.5f, {1, 4, 0}, {-0.6f, 0.8f, 0}},
        {Capsule{{0, -9, 0}, {0, 1, 0}, 2}, 7, 6.5f, {0, 3, 0}, kUp},
        {Capsule{{-4, -3, 0}, {4, 3, 0}, 0.8f}, 9, 7.75f, {1, 1.75f, 0}, {-0.6f, 0.8f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        CollisionWorld world;
        world.Add(c.shape, 3, 0.25f);
        // The direction has length 7, which must not scale the distances.
        const Ray ray{{0, 10, 0}, {0, -7, 0}};
        const OrientedBox box{ray.origin, {1, 0.5f, 1}};
        EXPECT_FLOAT_EQ(world.RayCast(ray, kFar, MaskOf(3)).value().distance, c.rayDistance);
        const CastHit hit = world.BoxCast(box, ray.direction, kFar, MaskOf(3)).value();
        EXPECT_FLOAT_EQ(hit.distance, c.boxDistance);
        EXPECT_THAT(hit.normal, IsNear(c.boxNormal));
        EXPECT_THAT(hit.point, IsNear(c.boxPoint));
        EXPECT_EQ(hit.bounciness, 0.25f);

        EXPECT_FALSE(world.RayCast(ray, c.rayDistance - 0.0001f, kAllLayers));
        EXPECT_FALSE(world.BoxCast(box, ray.direction, c.boxDistance - 0.0001f, kAllLayers));
        EXPECT_FALSE(world.RayCast(ray, kFar, ~MaskOf(3)));
        // Casts and overlap tests must agree on the surface: just short of the contact the box is
        // free, just past it overlaps.
        for (float beyond : {-0.0001f, 0.0001f})
            EXPECT_EQ(world.BoxOverlaps({box.center - kUp * (c.boxDistance + beyond), box.halfExtents}, kAllLayers),
                      beyond > 0);
    }
}

TEST(CollisionWorld, ACastIgnoresAllOfAColliderThatItStartsIn)
{
    // The mesh is two separate triangles, at y = 0.2 and y = -3. The box starts across the upper
    // one, so the lower one is ignored too and the floor at -8 is hit.
    const CollisionWorld::Shape shapes[] = {
        OrientedBox{{}, {2, 2, 2}}, Sphere({}, 2),
        MeshOf({{-9, 0.2f, -9}, {0, 0.2f, 9}, {9, 0.2f, -9}, {-9, -3, -9}, {0, -3, 9}, {9, -3, -9}},
               {0, 1, 2, 3, 4, 5})};
    for (const auto& shape : shapes) {
        CollisionWorld world;
        world.Add(shape, 0, 0);
        world.Add(Floor(-8), 1, 0);
        EXPECT_EQ(world.BoxCast({{}, Vec3(0.5f)}, -kUp, kFar, kAllLayers).value().layer, 1);
        // A mesh has no inside: a ray that starts between its triangles strikes the lower one,
        // while a ray from within a box or sphere goes on to the floor.
        const bool solid = !std::holds_alternative<CollisionWorld::Mesh>(shape);
        EXPECT_EQ(world.RayCast({{}, -kUp}, kFar, kAllLayers).value().layer, solid ? 1 : 0);
    }
}

TEST(CollisionWorld, SenselessQueriesAndShapesFindNothing)
{
    CollisionWorld world;
    world.Add(Floor(0), 0, 0);
    const struct {
        Vec3 from, direction;
        float distance;
    } cases[] = {{{}, -kUp, 0},
                 {kUp, {}, 9},
                 {kUp, -kUp, -9},
                 {kUp, -kUp, NAN},
                 {kUp, Vec3(NAN), 9},
                 {{NAN, 1, 0}, -kUp, 9},
                 {{0, INFINITY, 0}, -kUp, kFar}};
    for (const auto& c : cases) {
        EXPECT_FALSE(world.RayCast({c.from, c.direction}, c.distance, kAllLayers));
        EXPECT_FALSE(world.BoxCast({c.from, Vec3(0.1f)}, c.direction, c.distance, kAllLayers));
    }
    // This box would straddle the floor at y = 0, so it is the rotation Quat{} that makes the
    // query find nothing.
    EXPECT_FALSE(world.BoxOverlaps({{}, Vec3(1), Quat{}}, kAllLayers));

    // These shapes are placed around y = 2, so a distance of 5, down to the floor, shows that they
    // are left out. The mesh's second triangle uses a corner twice and has no area.
    world.Add(Sphere({0, 2, 0}, NAN), 0, 0);
    world.Add(OrientedBox{{0, 2, 0}, {INFINITY, 1, 1}}, 0, 0);
    world.Add(MeshOf({{0, 2, 0}, {NAN, 2, 9}, {9, 2, 0}}, {0, 1, 2, 0, 0, 2}), 0, 0);
    world.Add(CollisionWorld::Mesh(), 0, 0);
    EXPECT_EQ(world.RayCast({{0, 5, 0}, -kUp}, kFar, kAllLayers).value().distance, 5);
    EXPECT_THROW(MeshOf({{}, {}}, {0, 1, 2}), std::out_of_range);
}

TEST(CollisionWorld, TiesDoNotDependOnTheOrderOfCreation)
{
    // The three surfaces coincide at y = 0. The expected winner has the lower layer, 1 rather than
    // 2, and of the two on that layer the lower bounciness, 0.2 rather than 0.3.
    const Piece pieces[] = {{Floor(0), 2, 0.1f}, {OrientedBox{{0, -1, 0}, {9, 1, 9}}, 1, 0.3f}, {Floor(0), 1, 0.2f}};
    int order[] = {0, 1, 2};
    // The order starts out sorted, so the loop passes through all six permutations before found
    // turns false.
    do {
        CollisionWorld world;
        for (int i : order)
            world.Add(pieces[i].shape, pieces[i].layer, pieces[i].bounciness);
        EXPECT_EQ(world.RayCast({kUp, -kUp}, 1, kAllLayers).value().bounciness, 0.2f);
        EXPECT_EQ(world.BoxCast({kUp, Vec3(0.5f)}, -kUp, 0.5f, kAllLayers).value().bounciness, 0.2f);
    } while (std::ranges::next_permutation(order).found);
}

TEST(CollisionWorld, ADownwardRayNeverSlipsBetweenTwoTriangles)
{
    // A fan of slivers far from the origin, each a collider of its own.
    const Vec3 hub(1000.3f, 7.7f, -2000.9f);
    Dice dice(5);
    std::vector<Vec3> rim;
    for (int i = 0; i < 200; ++i)
        rim.push_back(hub +
                      AngleAxis(static_cast<float>(i) * 1.8f, kUp) * Vec3{dice.Range(5, 9), dice.Range(-3, 3), 0});
    CollisionWorld world;
    for (std::size_t i = 0; i < rim.size(); ++i)
        world.Add(MeshOf({hub, rim[i], rim[(i + 1) % rim.size()]}, {0, 1, 2}), 0, 0);

    for (Vec3 end : rim) {
        for (int i = 0; i < 100; ++i) {
            // Rounding may put the point on either side of the shared edge, and one of the two
            // triangles must still catch the ray. The fractions run from 0, the hub itself, to 99
            // / 128, well short of the rim.
            const Vec3 onEdge = hub + (end - hub) * (static_cast<float>(i) / 128);
            ASSERT_TRUE(world.RayCast({{onEdge.x, 160, onEdge.z}, -kUp}, 200, kAllLayers));
        }
    }
}

} // namespace
} // namespace dischost
