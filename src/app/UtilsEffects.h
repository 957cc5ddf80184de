#pragma once

#include <optional>
#include <vector>

namespace dischost {

class KeyframeAnimation;
class Renderer;
class SceneObject;

/// The members of the scripts' `Utils` that reach renderers and animations. Those that take an object do nothing
/// without one, and reach only what is active at and below it.
struct UtilsEffects {
    static void PlayParticleSystemsInChildren(SceneObject* obj);
    /// Removes the live particles, then ends the emission.
    static void StopParticleSystemsInChildren(SceneObject* obj);
    static void ClearTrail(SceneObject* obj);
    /// Nothing without an object.
    static std::optional<std::vector<Renderer*>> GetRenderersInChildren(SceneObject* obj);
    /// The speed of each state, whichever is playing.
    static void SetAnimationSpeed(KeyframeAnimation* ani, float speed);
};

} // namespace dischost
