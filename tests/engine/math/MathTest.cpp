/*
 * Checks rotations and colour parsing against known values, including inputs without a unique
 * answer.
 */
#include "engine/math/Color.h"
#include "engine/math/Rotation.h"
#include "support/Expect.h"

namespace dischost {

TEST(Rotation, EulerAnglesApplyZThenXThenY)
{
    EXPECT_THAT(FromEuler({0, 90, 0}) * kForward, IsNear(kRight));
    EXPECT_THAT(FromEuler({90, 0, 0}) * kForward, IsNear(-kUp));
    // Z takes right to up, X takes up to forward and Y takes forward to right; another order ends
    // elsewhere.
    EXPECT_THAT(FromEuler({90, 90, 90}) * kRight, IsNear(kRight));
    // With X at 90 or 270, Y and Z turn about one axis, and the result must come back with Z as 0.
    for (const Vec3 angles : {Vec3(10, 200, 30), Vec3(300, 0, 359), Vec3(90, 40, 0), Vec3(270, 40, 0)})
        EXPECT_THAT(ToEuler(FromEuler(angles)), IsWithin(0.01, angles));
}

TEST(Rotation, DegenerateDirectionsStillGiveRotations)
{
    for (const Vec3 direction : {kUp, -kUp, -kForward, kRight, Normalized(Vec3(1, 2, 3))}) {
        EXPECT_THAT(LookRotation(direction) * kForward, IsNear(direction));
        EXPECT_THAT(FromToRotation(kForward, direction) * kForward, IsNear(direction));
    }
    EXPECT_EQ(LookRotation({}), kNoRotation);
    EXPECT_EQ(Normalized(Quat(0, 0, 0, 0)), kNoRotation);
}

TEST(Color, ParsesHexadecimalForms)
{
    EXPECT_EQ(ToColor32(*Color::Parse("#1a2B3c")), (Color32{0x1a, 0x2b, 0x3c, 255}));
    // In the short form a digit is doubled, so 8 becomes 0x88.
    EXPECT_EQ(ToColor32(*Color::Parse("#f008")), (Color32{255, 0, 0, 0x88}));
    for (const char* bad : {"", "fff", "#ff", "#fffff", "#12345g"})
        EXPECT_FALSE(Color::Parse(bad)) << bad;
}

} // namespace dischost
