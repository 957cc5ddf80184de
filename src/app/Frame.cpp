#include "app/Frame.h"

#include "engine/base/Clock.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace dischost {

void RunFrame(double seconds)
{
    World& world = Global<World>();
    Global<Clock>().Advance(seconds);
    Global<Input>().BeginFrame();

    world.Update();
    Tweens::Update();

    world.LateUpdate();

    Global<Graphics>().DrawFrame();

    world.EndFrame();
}

} // namespace dischost
