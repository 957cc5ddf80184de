#include "app/Types.h"

#include "app/CourseSetup.h"
#include "app/GameLauncher.h"
#include "app/UICheckHotfix.h"
#include "app/viewer/VSLauncher.h"
#include "app/viewer/VSLuaBehaviour.h"
#include "core/FPS.h"
#include "engine/animation/KeyframeAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/Canvases.h"
#include "engine/lines/RibbonRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Template.h"
#include "services/ServiceTypes.h"

namespace dischost {
namespace {

void RegisterAppTypes()
{
    Global<ComponentTypes>()
        .Add<GameLauncher>("GameLauncher")
        .Add<UICheckHotfix>("UICheckHotfix")
        .Add<FPS>("FPS")
        .Add<VSLauncher>("VSLauncher")
        .Add<VSCameraController>("VSCameraController")
        .Add<VSGameRegionTouchTrigger>("VSGameRegionTouchTrigger")
        .Add<VSNoTerrainCameraController>("VSNoTerrainCameraController")
        .Add<VSNoTerrainTouchTrigger>("VSNoTerrainTouchTrigger");
}

} // namespace

void RegisterTypes()
{
    RegisterSceneTypes();
    RegisterAudioTypes();
    RegisterAnimationTypes();
    RegisterLineTypes();
    RegisterParticleTypes();
    RegisterRenderTypes();
    RegisterCanvasTypes();
    RegisterServiceTypes();
    RegisterAppTypes();
    SetUpCourse();
}

} // namespace dischost
