/*
 * Enters the UI's animation and decoration components, each under a string, in the shared
 * ComponentTypes registry.
 */
#include "ui/UiEffectTypes.h"

#include "engine/base/Global.h"
#include "ui/BoxAnimationControll.h"
#include "ui/DrawnShapes.h"
#include "ui/MeshEffects.h"
#include "ui/NewParticleMove.h"
#include "ui/ParticleMove.h"
#include "ui/ParticleRepeat.h"
#include "ui/UIArmatureView.h"

namespace dischost {

void RegisterUiEffectTypes()
{
    // The calls chain, each on the result of the one before. The strings match the class names
    // here but are written separately, so renaming a class does not change its registered name.
    Global<ComponentTypes>()
        .Add<UIArmatureView>("UIArmatureView")
        .Add<BoxAnimationControll>("BoxAnimationControll")
        .Add<GreenMapFillPolygon>("GreenMapFillPolygon")
        .Add<DrawCurve>("DrawCurve")
        .Add<AttributeShape>("AttributeShape")
        .Add<BetterOutline>("BetterOutline")
        .Add<OutlineEx>("OutlineEx")
        .Add<GradientColor>("GradientColor")
        .Add<Gradient>("Gradient")
        .Add<LinkImageText>("LinkImageText")
        .Add<ParticleMove>("ParticleMove")
        .Add<NewParticleMove>("NewParticleMove")
        .Add<ParticleRepeat>("ParticleRepeat");
}

} // namespace dischost
