/*
 * Registers the component and asset types of every area by calling each area's function in turn,
 * with the application's own types near the end and the course setup last. The entries go into the
 * run's global ComponentTypes, so a new run has to register them again.
 */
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
#include "engine/rig/CameraRig.h"
#include "engine/scene/Template.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "services/ServiceTypes.h"
#include "ui/UiEffectTypes.h"
#include "ui/UiTypes.h"
#include "view/ViewTypes.h"

namespace dischost {
namespace {

// Each string is the name under which the class is registered. It is separate from the C++ name,
// so renaming a class must leave its string alone if existing content is to keep finding it.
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
    RegisterSkeletonTypes();
    RegisterUiEffectTypes();
    RegisterParticleTypes();
    RegisterRenderTypes();
    RegisterCanvasTypes();
    RegisterServiceTypes();
    RegisterUiTypes();
    RegisterRigTypes();
    RegisterViewTypes();
    RegisterAppTypes();
    SetUpCourse();
}

} // namespace dischost
