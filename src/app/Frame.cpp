#include "app/Frame.h"

#include "engine/base/Clock.h"
#include "engine/canvas/Canvases.h"
#include "engine/canvas/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/rig/CameraRig.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace dischost {

void RunFrame(double seconds)
{
    World& world = Global<World>();
    Global<Clock>().Advance(seconds);
    Global<Input>().BeginFrame();
    Global<EventSystem>().Update();

    world.Update();
    Tweens::Update();

    world.LateUpdate();
    Global<CameraRig>().Update();

    Global<Canvases>().Update();
    Global<Graphics>().DrawFrame();

    world.EndFrame();
}

} // namespace dischost
