/*
 * Checks the geometry helpers, root finders and rounding with small inputs whose answers can be
 * worked out by hand.
 */
#include "physics/MathHelper.h"

#include "physics/PhyConst.h"
#include "support/Expect.h"

namespace dischost::DiscPhy::MathHelper {
namespace {

TEST(MathHelper, AnEllipseHoldsWhatIsWithinBothHalfAxes)
{
    // Both versions have to agree on these cases.
    for (bool isNewVersion : {false, true}) {
        EXPECT_TRUE(Circle_Oval(0.4f, 0.4f, 0, 0.7f, 0.8f, 0.5f, isNewVersion));
        EXPECT_FALSE(Circle_Oval(0.4f, 0.4f, 0, 0.7f, 1, 0.5f, isNewVersion));
        EXPECT_FALSE(Circle_Oval(0.4f, 0, 0, 0, 0.1f, 0, isNewVersion));
    }
}

TEST(MathHelper, LinesAndCurvesCross)
{
    // Touching at an end point counts as crossing, while pieces of the same line that lie apart do
    // not.
    EXPECT_TRUE(line_line({0, 0}, {2, 2}, {1, 1}, {3, 0}));
    EXPECT_FALSE(line_line({0, 0}, {2, 2}, {1.5f, 1}, {3, 0}));
    EXPECT_FALSE(line_line({0, 0}, {1, 1}, {2, 2}, {3, 3}));
    // The lines y = x and y = 4 - x meet at 2, beyond the given points, so these are endless
    // lines. The next case has no slope and needs its own path.
    EXPECT_EQ(two_linepoint({0, 0}, {1, 1}, {0, 4}, {1, 3}), Vec2(2, 2));
    EXPECT_EQ(two_linepoint({3, 0}, {3, 1}, {0, 4}, {1, 3}), Vec2(3, 1));
    // -x * x + 4x is 3 at x = 1 and x = 3, and only 3 lies between 2 and 9. A vertical line gives
    // the zero vector.
    EXPECT_EQ(para_line(-1, 4, {2, 3}, {9, 3}), Vec2(3, 3));
    EXPECT_EQ(para_line(-1, 4, {2, 0}, {2, 4}), Vec2(0));
    // The result is a squared distance: the nearest point is (3, 0), and 2 * 2 + 1 * 1 = 5.
    EXPECT_EQ(PointToSegDist({5, 1}, {0, 0}, {3, 0}), 5);

    // The radii add up to 1.5, so contact comes at x = -1.5, and a path 2 to the side misses.
    const line_cylinder hit = SqureDistanceSegmentToSegment({-5, 1, 0}, {5, 1, 0}, {}, {0, 3, 0}, 1, 0.5f);
    EXPECT_THAT(hit.collidePosition, IsNear(Vec3(-1.5f, 1, 0)));
    EXPECT_THAT(hit.normal, IsNear(-kRight));
    EXPECT_FALSE(SqureDistanceSegmentToSegment({-5, 1, 2}, {5, 1, 2}, {}, {0, 3, 0}, 1, 0.5f).haveCollide);
}

TEST(MathHelper, FindsRootsAndRounds)
{
    EXPECT_EQ(Root2(1, 0, 1), NoAnchorHeight);
    EXPECT_EQ(Root2(1, -3, 2), 1);
    // The roots are -1 and -2, and the two functions pick different ones.
    EXPECT_EQ(Root2(1, 3, 2), -1);
    EXPECT_EQ(Root2New(1, 3, 2), -2);
    EXPECT_NEAR(Solvef([](float x) { return x * x - 2; }, 0, 2), 1.41421f, 0.00003f);
    EXPECT_NEAR(Solvef([](float x) { return x - 1e6f; }, 0, 3e6f), 1e6f, 0.1f);
    // 7 * 7 is still below 50 and 8 * 8 is above, so the lower neighbour is returned.
    EXPECT_EQ(Solve([](int x) { return x * x - 50; }, 0, 100), 7);
    EXPECT_THAT(Solvefv([](Vec3 p) { return p.y; }, {0, 1, 0}, {4, -3, 0}), IsWithin(0.005f, kRight));
    EXPECT_NEAR(Solved([](double x) { return x * x - 2; }, 0, 2), 1.4142136, 0.000002);
    const float sorted[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(BinarySearch(sorted, 0, 9, 8.5f), 8);
    // Index 10 lies outside the ten elements and has to give -1.
    EXPECT_EQ(BinarySearch(sorted, 0, 10, 8.5f), -1);
    EXPECT_EQ(FixFloat(0.0000005f), 0);
    EXPECT_EQ(FixFloat(-12345678), -12345700);
    EXPECT_FLOAT_EQ(FixFloat5(3.14159265f), 3.1416f);
}

} // namespace
} // namespace dischost::DiscPhy::MathHelper
