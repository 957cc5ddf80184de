#pragma once

#include "engine/particles/ParticleSystem.h"
#include "ui/RewardFlight.h"

namespace dischost {

/// Steers the particles of the system on its object: out to a ring around the start, back over it, and on to the end.
/// The flight is over when the system has stopped and the last of them has died: a looping system goes on until it is
/// stopped.
class ParticleMove final : public RewardFlight {
public:
    /// The scripts set these four, but nothing reads them.
    float speed = 1;
    float BezierParam = 20;
    float freeTime = 0.5f;
    float firstSpeed = 1;

    /// The pace in the middle of the flight; 1 is an even one.
    float timeK = 0.75f;
    /// The share of the flight after which a particle is largest.
    float turnRatio = 0.5f;
    /// The oldest and the youngest particle fly this many seconds shorter than the one in the middle.
    float crossTime = 0.5f;
    /// Seconds of emission. With 0 all leave at once.
    float duration = 0;
    float startLifetime = 2;
    float count = 0;
    float minSize = 0.3f;
    float maxSize = 0.6f;
    /// The ring's radius, and its height over the start.
    float diffY = 1.7f;
    /// How far a point of the ring may be above or below that.
    float yRange = 0.8f;

    void Play(Vec3 startPos, Vec3 endPos, Callback callBack);

    void Declare(Fields& fields) override;
    void OnLateUpdate() override;

private:
    struct Path {
        Vec3 outward{};  ///< the first control point, beyond the ring
        Vec3 overhead{}; ///< the second, above the start
        Vec3 turnAxis{};
        float turn = 0; ///< in degrees, over the whole flight
    };

    void DrawPaths();
    void StartEmitting(ParticleSystem& system) const;
    void Steer(ParticleSystem& system) const;
    float SizeAt(float progress) const;

    Handle<ParticleSystem> particleSys;
    std::vector<Path> paths_;
    Vec3 startPos3{};
    Vec3 endPos3{};
};

} // namespace dischost
