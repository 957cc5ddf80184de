/*
 * Compares the queries of CollisionWorld with Bullet's on the same random scene. The fixture fills
 * both from one list of pieces, and the tests put thousands of random probes and layer masks to
 * them. As Bullet's answers are inexact, they are held between bounds that come from slightly
 * changed probes. The counts at the end of a test make sure that enough probes hit something for
 * the comparison to mean anything.
 */
#include "physics/bullet/BulletColliders.h"
#include "support/Expect.h"

namespace dischost {
namespace {

constexpr int kCases = 4000;
constexpr float kReach = 30;
/// Bullet's own error: it iterates in single precision.
constexpr float kTolerance = 0.02f;

/// Random shapes of every kind, in both libraries.
struct BulletCheck : testing::Test {
    // The four kinds of shape get layers 0 to 3, so a random mask also picks kinds. The seed is
    // fixed and braced lists are evaluated from left to right, so a failing case number comes back
    // on the next run.
    BulletCheck()
    {
        std::vector<Piece> pieces;
        for (int i = 0; i < 40; ++i) {
            const Vec3 at = dice.Within(15);
            const std::vector<Vec3> corners{at + dice.Within(4), at + dice.Within(4), at + dice.Within(4), at};
            pieces.push_back({std::make_shared<TriangleMesh>(corners, std::vector{0u, 1u, 2u, 1u, 2u, 3u}), 0, 0});
            pieces.push_back({RandomBox(2), 1, 0});
            pieces.push_back({Sphere(dice.Within(15), 1.5f), 2, 0});
            const Vec3 end = dice.Within(15);
            pieces.push_back({Capsule{end, end + dice.Within(4), dice.Range(0.2f, 1)}, 3, 0});
        }
        for (const Piece& piece : pieces)
            ours.Add(piece.shape, piece.layer, piece.bounciness);
        bullet = MakeBulletColliders(pieces);
    }

    OrientedBox RandomBox(float size)
    {
        // The least half extent of 0.05 keeps a box from turning inside out when Grown shrinks it
        // by 0.02.
        return {dice.Within(15), glm::abs(dice.Within(size)) + 0.05f, dice.Rotation()};
    }
    LayerMask RandomLayers() { return 1 + dice.Below(15); }
    static OrientedBox Grown(OrientedBox box, float by) { return {box.center, box.halfExtents + by, box.rotation}; }
    // A miss counts as the full reach, so it can be compared with a hit near the end of the cast.
    static float Travel(const std::optional<CastHit>& hit) { return hit ? hit->distance : kReach; }

    Dice dice{7};
    CollisionWorld ours;
    std::unique_ptr<CollisionQueries> bullet;
};

TEST_F(BulletCheck, Rays)
{
    int hits = 0, grazing = 0;
    for (int i = 0; i < kCases; ++i) {
        const Ray ray{dice.Within(15), i % 2 ? dice.Within(1) : kUp * dice.Range(-1, 1)};
        const LayerMask layers = RandomLayers();
        const OrientedBox thick{ray.origin, Vec3(kTolerance)};
        // Casts ignore a collider that they start in, and this close to a surface the libraries
        // may disagree on whether they do.
        if (ours.BoxOverlaps(thick, layers))
            continue;
        const auto hit = ours.RayCast(ray, kReach, layers), theirs = bullet->RayCast(ray, kReach, layers);
        // Now and then Bullet runs out of iterations, and reports a hit where by its own overlap test there is nothing.
        if (theirs && !bullet->BoxOverlaps({theirs->point, Vec3(2 * kTolerance)}, layers))
            continue;
        // It may stop short at something that the ray only just misses, but never later.
        ASSERT_LE(Travel(theirs), Travel(hit) + kTolerance) << i;
        // The thick box meets things no later than the ray at its centre, which gives the lower
        // bound.
        ASSERT_GE(Travel(theirs), Travel(ours.BoxCast(thick, ray.direction, kReach, layers)) - kTolerance) << i;
        if (hit && theirs) {
            ++hits;
            // Near an edge the two may report different points, or normals more than about 18
            // degrees apart, but in fewer than one hit in 20.
            grazing += glm::distance(hit->point, theirs->point) > 0.1f || glm::dot(hit->normal, theirs->normal) < 0.95f;
        }
    }
    EXPECT_GT(hits, kCases / 8);
    EXPECT_LT(grazing, hits / 20);
}

TEST_F(BulletCheck, BoxCasts)
{
    int hits = 0, otherNormal = 0;
    for (int i = 0; i < kCases; ++i) {
        const OrientedBox box = RandomBox(1);
        const Vec3 direction = dice.Within(1);
        const LayerMask layers = RandomLayers();
        if (ours.BoxOverlaps(Grown(box, kTolerance), layers))
            continue;
        const auto theirs = bullet->BoxCast(box, direction, kReach, layers);
        // The grown box arrives first and the shrunken one last, so Bullet's distance must lie
        // between theirs.
        ASSERT_GE(Travel(theirs), Travel(ours.BoxCast(Grown(box, kTolerance), direction, kReach, layers))) << i;
        ASSERT_LE(Travel(theirs), Travel(ours.BoxCast(Grown(box, -kTolerance), direction, kReach, layers))) << i;
        if (const auto hit = ours.BoxCast(box, direction, kReach, layers); hit && theirs) {
            ++hits;
            otherNormal += glm::dot(hit->normal, theirs->normal) < 0.99f;
            ASSERT_TRUE(ours.BoxOverlaps({hit->point, Vec3(0.0001f)}, MaskOf(hit->layer))) << i;
            const Vec3 center = box.center + glm::normalize(direction) * hit->distance;
            // In the box's own frame, a point on the surface has no coordinate beyond its half
            // extent and at least one equal to it. With half extents 1, 2, 3 and a local point of
            // 1, 0.5, -2 the differences are 0, -1.5, -1, and their maximum is 0.
            const Vec3 beyond = glm::abs(glm::conjugate(box.rotation) * (hit->point - center)) - box.halfExtents;
            ASSERT_NEAR(std::max({beyond.x, beyond.y, beyond.z}), 0, 0.0001f) << i;
        }
    }
    EXPECT_GT(hits, kCases / 4);
    EXPECT_LT(otherNormal, hits / 20);
}

TEST_F(BulletCheck, Overlaps)
{
    int overlaps = 0;
    for (int i = 0; i < kCases; ++i) {
        const OrientedBox box = RandomBox(2);
        const LayerMask layers = RandomLayers();
        const bool theirs = bullet->BoxOverlaps(box, layers);
        overlaps += theirs;
        // An overlap that Bullet sees must exist for the grown box, and one that it does not see
        // must be absent for the shrunken box.
        ASSERT_EQ(ours.BoxOverlaps(Grown(box, theirs ? kTolerance : -kTolerance), layers), theirs) << i;
    }
    EXPECT_GT(overlaps, kCases / 8);
}

} // namespace
} // namespace dischost
