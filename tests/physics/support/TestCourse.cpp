/*
 * Runs a simulated course on a collision world, the fixture's own unless Use puts another in its
 * place.
 */
#include "physics/support/TestCourse.h"

namespace dischost {

TestCourse::TestCourse()
{
    Use(world);
    course.targetPos = {500, 0, 500};
    shots.Init();
}

void TestCourse::Use(const CollisionQueries& colliders)
{
    const auto layerIndex = [](std::string_view name) {
        // In the order of TestLayer, so that a position is the enum's value; an unknown name gives
        // 8, one past kAir.
        static constexpr std::string_view kNames[] = {"terrain", "wall",   "Water",        "leaf",
                                                      "trunk",   "target", "targetBottom", "air"};
        return static_cast<int>(std::ranges::find(kNames, name) - kNames);
    };
    course.Attach({&colliders, layerIndex, [] { return false; }});
}

void TestCourse::AddBox(int layer, Vec3 center, Vec3 size, float bounciness)
{
    world.Add(OrientedBox{center, size * 0.5f}, layer, bounciness);
}

} // namespace dischost
