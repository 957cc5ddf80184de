#include "app/Types.h"

#include "engine/animation/KeyframeAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/Canvases.h"
#include "engine/lines/RibbonRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Template.h"

namespace dischost {

void RegisterTypes()
{
    RegisterSceneTypes();
    RegisterAudioTypes();
    RegisterAnimationTypes();
    RegisterLineTypes();
    RegisterParticleTypes();
    RegisterRenderTypes();
    RegisterCanvasTypes();
}

} // namespace dischost
