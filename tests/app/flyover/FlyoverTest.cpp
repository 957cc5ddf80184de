/*
 * Plays a disc's flight from a scene file and its Lua script, and checks that the disc can be seen
 * where the camera projects it. The script's table supplies the disc and the duration; Aim is
 * called once, then Show for each frame.
 */
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "support/render/Pixels.h"
#include "support/script/ScriptTest.h"

namespace dischost {
namespace {

/// The whole course view at once, as a script drives it. Set DISCHOST_PICTURES to look at it.
using Flyover = ScriptTest;

TEST_F(Flyover, TheRigKeepsAComputedThrowInThePicture)
{
    constexpr Color kDisc{1, 0, 0.6f};
    SetScreen(540, 720);
    std::make_shared<SceneAsset>(Files::Read(FLYOVER_FOLDER "/hole.scene"))->Open();
    const LuaTableRef hole = *lua.DoString(Files::Read(FLYOVER_FOLDER "/hole.lua"), "hole").If<LuaTableRef>();
    const Transform& disc = *hole.Get<Transform*>("disc");
    const float step = 1 / (60 * hole.Get<float>("duration"));
    Frames();
    hole.Call("Aim");

    float shown = 0;
    for (const int percent : {0, 15, 35, 70, 110}) {
        do {
            hole.Call("Show", shown);
            Frames();
        } while ((shown += step) * 100 < percent);
        const Vec3 seen = Camera::Main()->WorldToScreenPoint(disc.position());
        EXPECT_THAT(Screenshot(std::to_string(percent)).At(ToInt(seen.x), ToInt(seen.y)), Shows(kDisc, 12)) << percent;
    }
}

} // namespace
} // namespace dischost
