/*
 * Lets the scripts act on the particle systems, trails, renderers and animation states of an
 * object in one call. Each function collects the components afresh, so nothing is remembered
 * between calls.
 */
#include "app/UtilsEffects.h"

#include "engine/animation/KeyframeAnimation.h"
#include "engine/lines/TrailRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

// Each system is reached on its own, so that none is reached twice through its parent.

void UtilsEffects::PlayParticleSystemsInChildren(SceneObject* obj)
{
    // The false keeps Play to the system itself, as the loop visits the children too.
    if (obj)
        for (ParticleSystem* system : obj->GetComponentsInChildren<ParticleSystem>())
            system->Play(false);
}

void UtilsEffects::StopParticleSystemsInChildren(SceneObject* obj)
{
    if (!obj)
        return;
    for (ParticleSystem* system : obj->GetComponentsInChildren<ParticleSystem>()) {
        system->Clear(false);
        system->Stop(false);
    }
}

void UtilsEffects::ClearTrail(SceneObject* obj)
{
    if (obj)
        for (TrailRenderer* trail : obj->GetComponentsInChildren<TrailRenderer>())
            trail->Clear();
}

std::optional<std::vector<Renderer*>> UtilsEffects::GetRenderersInChildren(SceneObject* obj)
{
    // No object gives nullopt, while an object without renderers gives an empty list, so a caller
    // can tell the two apart.
    if (!obj)
        return std::nullopt;
    return obj->GetComponentsInChildren<Renderer>();
}

void UtilsEffects::SetAnimationSpeed(KeyframeAnimation* ani, float speed)
{
    if (ani)
        for (const std::shared_ptr<KeyframeState>& state : ani->states())
            state->speed = speed;
}

} // namespace dischost
