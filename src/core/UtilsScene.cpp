/*
 * Applies one operation to the particle systems, trails or animation states of an object, or
 * gathers its renderers. The component searches are left to GetComponentsInChildren, and a null
 * argument ends each function early.
 */
#include "core/Utils.h"
#include "engine/animation/KeyframeAnimation.h"
#include "engine/lines/TrailRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

void Utils::PlayParticleSystemsInChildren(SceneObject* obj)
{
    // The search already returns the systems further down, so each gets a call of its own.
    if (obj)
        for (ParticleSystem* system : obj->GetComponentsInChildren<ParticleSystem>())
            system->Play(false);
}

void Utils::StopParticleSystemsInChildren(SceneObject* obj)
{
    if (!obj)
        return;
    for (ParticleSystem* system : obj->GetComponentsInChildren<ParticleSystem>()) {
        system->Clear(false);
        system->Stop(false);
    }
}

void Utils::ClearTrail(SceneObject* obj)
{
    if (obj)
        for (TrailRenderer* trail : obj->GetComponentsInChildren<TrailRenderer>())
            trail->Clear();
}

std::optional<std::vector<Renderer*>> Utils::GetRenderersInChildren(SceneObject* obj)
{
    // No object gives no list at all, which a caller can tell from the empty list of an object
    // without renderers.
    if (!obj)
        return std::nullopt;
    return obj->GetComponentsInChildren<Renderer>();
}

void Utils::SetAnimationSpeed(KeyframeAnimation* ani, float speed)
{
    // The states are reached through pointers, so the animation's own states change.
    if (ani)
        for (const auto& state : ani->states())
            state->speed = speed;
}

} // namespace dischost
