#include "app/Frame.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MemoryReserve.h"
#include "engine/canvas/Canvases.h"
#include "engine/canvas/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/rig/CameraRig.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace dischost {
namespace {

void RunSteps(double seconds)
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

} // namespace

void RunFrame(double seconds)
{
    // Each part catches what its callbacks throw; what is left is the host's own failure, most likely of memory. The
    // frame ends there, and the next one starts afresh.
    MemoryReserve::Refill();
    try {
        RunSteps(seconds);
    } catch (const std::exception& e) {
        Log::Error("scene \"{}\": the frame ends early: {}", Global<World>().sceneName, MemoryReserve::Explain(e));
    }
}

} // namespace dischost
