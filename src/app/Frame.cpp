#include "app/Frame.h"

#include "engine/base/Clock.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"

namespace dischost {

void RunFrame(double seconds)
{
    World& world = Global<World>();
    Global<Clock>().Advance(seconds);

    world.Update();

    world.LateUpdate();

    Global<Graphics>().DrawFrame();

    world.EndFrame();
}

} // namespace dischost
