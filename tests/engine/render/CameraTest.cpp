/*
 * Checks the camera's projection maths against worked numbers, then against drawn pixels. World
 * points go to viewport and screen and back, a quad is looked for where the maths puts it, and
 * useless settings must still give a black picture.
 */
#include "support/render/RenderTest.h"

namespace dischost {
namespace {

using Cameras = RenderTest;

TEST_F(Cameras, ProjectPointsAndRays)
{
    SetScreen(200, 100);
    camera.orthographic = false;
    camera.fieldOfView = 90;
    camera.rect = {0.5f, 0, 0.5f, 0.5f};
    camera.transform().SetPosition({1, 2, 3});
    camera.transform().SetEulerAngles({0, 90, 0});
    camera.transform().SetLocalScale(Vec3(7));

    // It looks along x, so its right is -z.
    const Vec3 world{11, 7, -7};
    // The offset is (10, 5, -10), so 10 ahead, 10 right and 5 up. The rect is 100 by 50 pixels,
    // and at 90 degrees half the view there is 20 by 10: 0.5 + 10 / 20 / 2 = 0.75. The scale of 7
    // must not count.
    EXPECT_THAT(camera.WorldToViewportPoint(world), IsNear(Vec3(0.75f, 0.75f, 10)));
    EXPECT_THAT(camera.WorldToScreenPoint(world), IsNear(Vec3(175, 37.5f, 10)));
    // Dividing by a negative depth mirrors the point to 0.25 of the rect: 100 + 25 and 12.5.
    EXPECT_THAT(camera.WorldToScreenPoint({-9, 7, -7}), IsNear(Vec3(125, 12.5f, -10)));
    // The depth is zero at the camera itself.
    EXPECT_TRUE(IsFinite(camera.WorldToScreenPoint(camera.transform().position())));

    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        const Vec3 screen = camera.WorldToScreenPoint(world);
        EXPECT_THAT(camera.ScreenToWorldPoint(screen), IsNear(world));
        const Ray ray = camera.ScreenPointToRay(Vec2(screen));
        EXPECT_NEAR(ray.origin.x, 1 + camera.nearClipPlane, 1e-4);
        EXPECT_THAT(ray.GetPoint(glm::distance(ray.origin, world)), IsNear(world));
    }
}

TEST_F(Cameras, DrawAPointWhereTheyProjectIt)
{
    SetScreen(96, 64);
    camera.orthographic = false;
    camera.transform().SetEulerAngles({10, -15, 20});
    AddQuad({0, 30, 10, 10}, kRed);
    const Vec3 at = camera.WorldToScreenPoint({5, 35, 0});
    const Bitmap picture = Screenshot();
    EXPECT_THAT(picture.At(ToInt(at.x), ToInt(at.y)), Shows(kRed));
    EXPECT_THAT(picture.At(ToInt(at.x) + 6, ToInt(at.y)), Shows(kBlack));
}

TEST_F(Cameras, SurviveSettingsThatMakeNoSense)
{
    AddQuad({0, 0, 64, 64}, kRed);
    for (const float bad : {0.0f, -1.0f, NAN, INFINITY}) {
        camera.depth = camera.orthographicSize = camera.nearClipPlane = camera.farClipPlane = bad;
        EXPECT_THAT(Screenshot().At(8, 8), Shows(kBlack));
        AddCamera().rect = {bad, bad, bad, bad};
    }
}

} // namespace
} // namespace dischost
