#pragma once

#include "engine/particles/ParticleSystem.h"
#include "ui/RewardFlight.h"

namespace dischost {

/// Flies its children as coins: they scatter and grow, then curve to the end, spinning all the way. The scatter and
/// the coins' sizes are made for a parent in canvas units.
class NewParticleMove final : public RewardFlight {
public:
    /// Seconds from `Play` to the end, the scatter's `freeTime` included.
    float startLifetime = 2;
    /// Above 1 the coins get there before the time is up.
    float speed = 1;
    /// A coin may first back away from the end, by its distance divided by this.
    float BezierParam = 20;
    float freeTime = 0.5f;
    /// How many of `Coins` fly, if there are as many. `Play` switches off the rest.
    int count = 0;
    /// Given to the coins' particle systems on creation.
    float duration = 0;
    /// The coins' sorting order.
    int order = 0;

    /// On creation, its children and the first system at or below each, which plays when the scatter is over.
    std::vector<Handle<Transform>> Coins;
    std::vector<Handle<ParticleSystem>> particleSys;

    void Play(Vec3 startPos, Vec3 endPos, Callback callBack);

    void Declare(Fields& fields) override;
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    struct Flier {
        Handle<Transform> coin;
        Handle<ParticleSystem> trail;
        Vec3 scatterFrom{}; ///< these two are local
        Vec3 scatterTo{};
        Vec3 curveFrom{}; ///< and these two in the world
        Vec3 curveControl{};
    };

    void AddFlier(Transform& coin, Handle<ParticleSystem> trail);
    void Scatter(const Flier& flier, float elapsed) const;
    void SetCourse(Flier& flier) const;
    void Fly(const Flier& flier, float elapsed) const;

    std::vector<Flier> fliers_;
    Vec3 targetPos{};
    double startTime = 0;
    bool canStartMove = false;
};

} // namespace dischost
