/*
 * Enters component classes in the program-wide ComponentTypes, in one chain of calls on the shared
 * registry, each under its class name as text.
 */
#include "view/ViewTypes.h"

#include "view/Controllers.h"
#include "view/FlyCam.h"
#include "view/GuideLines.h"
#include "view/OutlineGlow.h"
#include "view/ParticleEffects.h"
#include "view/ReflectLayer.h"
#include "view/ShadowMeshOnGround.h"
#include "view/SunLightPoint.h"
#include "view/TargetMarkVerticesHelper.h"
#include "view/VirtualCameraHelper.h"

namespace dischost {

// Has to run before a scene that uses one of these types is loaded.
void RegisterViewTypes()
{
    // The text is what files and scripts refer to, and renaming a class does not change it. Edit
    // one, odd spellings included, only together with whatever uses it.
    Global<ComponentTypes>()
        .Add<CameraController>("CameraController")
        .Add<GreenCameraController>("GreenCameraController")
        .Add<TargetMarkController>("TargetMarkController")
        .Add<FackTargetMarkController>("FackTargetMarkController")
        .Add<GameRegionTouchTrigger>("GameRegionTouchTrigger")
        .Add<CameraPostEvent>("CameraPostEvent")
        .Add<FlyCam>("FlyCam")
        .Add<WaypointCam>("WaypointCam")
        .Add<SunLightPoint>("SunLightPoint")
        .Add<ShadowMeshOnGround>("ShadowMeshOnGround")
        .Add<TargetMarkVerticesHelper>("TargetMarkVerticesHelper")
        .Add<ReflectLayer>("ReflectLayer")
        .Add<OutlineGlow>("OutlineGlow")
        .Add<PreRenderColor>("PreRenderColor")
        .Add<GuideLineColorHelper>("GuideLineColorHelper")
        .Add<LineRendererOffsetAnim>("LineRendererOffsetAnim")
        .Add<ColorMask>("ColorMask")
        .Add<BallColliderEff>("BallColliderEff")
        .Add<DiamondManager>("DiamondManager");
}

} // namespace dischost
