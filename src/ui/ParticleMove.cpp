/*
 * Moves an emitter's particles by hand along Bézier curves. `Play` draws random paths and starts
 * the emission; from then on each late update works out place, size and turn afresh from a
 * particle's age and its index in the system, so nothing adds up between frames. A missing or
 * stopped system ends the flight.
 */
#include "ui/ParticleMove.h"

#include "engine/assets/Fields.h"
#include "engine/tween/Ease.h"

#include <algorithm>

namespace dischost {
namespace {

/// Further particles take the same paths again.
constexpr int kMaxPaths = 50;
constexpr Vec3 kRestingAngles{90, 0, 0};

Vec3 CubicBezier(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t)
{
    const float s = 1 - t;
    return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
}

} // namespace

void ParticleMove::Play(Vec3 startPos, Vec3 endPos, Callback callBack)
{
    // Comes first because it throws when a point is not finite, which leaves the stored points,
    // the paths and the emission as they were.
    Begin(startPos, endPos, 2, std::move(callBack));
    startPos3 = startPos;
    endPos3 = endPos;
    DrawPaths();
    particleSys = sceneObject().GetComponent<ParticleSystem>();
    if (particleSys)
        StartEmitting(*particleSys);
}

void ParticleMove::Declare(Fields& fields)
{
    fields("speed", speed);
    fields("BezierParam", BezierParam);
    fields("freeTime", freeTime);
    fields("firstSpeed", firstSpeed);
    fields("timeK", timeK);
    fields("turnRatio", turnRatio);
    fields("crossTime", crossTime);
    fields("duration", duration);
    fields("startLifetime", startLifetime);
    fields("count", count);
    fields("minSize", minSize);
    fields("maxSize", maxSize);
    fields("diffY", diffY);
    fields("yRange", yRange);
}

void ParticleMove::OnLateUpdate()
{
    if (!isFlying())
        return;
    if (!particleSys || !particleSys->isPlaying())
        Arrive();
    else if (!paths_.empty())
        Steer(*particleSys);
}

void ParticleMove::DrawPaths()
{
    Random& random = Global<Random>();
    paths_.resize(std::clamp(ToInt(count), 0, kMaxPaths));
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        Path& path = paths_[i];
        const float sign = random.Value() > 0.5f ? -1 : 1;
        path.turn = sign * random.Range(180, 240);
        path.turnAxis = Normalized(Vec3{random.Range(-1, 1), 0, random.Range(-1, 1)});

        const float spacing = 360 / static_cast<float>(paths_.size());
        // With 4 paths the spacing is 90 degrees, and the first lies between 243 and 297. The
        // jitter keeps neighbours at least 0.4 of a spacing apart, here 36 degrees.
        const float degrees = 180 + spacing * (static_cast<float>(i + 1) + random.Range(-0.3f, 0.3f));
        const float angle = degrees * kDegreesToRadians;
        path.overhead = startPos3 + kUp * (diffY + random.Range(-yRange, yRange));
        path.outward = path.overhead + 2 * diffY * Vec3(std::cos(angle), 0, std::sin(angle));
    }
}

void ParticleMove::StartEmitting(ParticleSystem& system) const
{
    const bool atOnce = !(duration > 0);
    system.duration = duration;
    system.startLifetime = startLifetime;
    system.maxParticles = ToInt(count);
    // Cut to a whole number and raised by one, so that the time is enough for all: 10 particles in
    // 4 seconds give 3 a second.
    system.emissionRate = atOnce ? 0 : std::trunc(count / duration) + 1;
    system.Play();
    if (atOnce)
        system.Emit(ToInt(count));
}

void ParticleMove::Steer(ParticleSystem& system) const
{
    const Mat4 toSystem = system.simulationSpace == SimulationSpace::World ? Mat4(1) : transform().worldToLocal();
    const Quat resting = FromEuler(kRestingAngles);
    const int middle = system.particleCount() / 2;
    for (int j = 0; Particle & particle : system.particles()) {
        const Path& path = paths_[j % paths_.size()];
        // Of 5 particles number 2 is the middle, and the values are 1, 0.5, 0, 0.5 and 1. By
        // default the outermost thus arrive after 1.5 seconds, the middle one after 2. A lone
        // particle has a middle of 0, which must not divide.
        const float offCentre = middle == 0 ? 0 : static_cast<float>(std::abs(j - middle)) / static_cast<float>(middle);
        const float flightTime = startLifetime - crossTime * offCentre;
        const float age = particle.startLifetime - particle.remainingLifetime;
        const float progress = flightTime > 0 ? Clamp01(age / flightTime) : 1;
        const float eased = EaseThroughMiddle(timeK, progress);

        particle.size = SizeAt(progress);
        particle.position =
            TransformPoint(toSystem, CubicBezier(startPos3, path.outward, path.overhead, endPos3, eased));
        // A turn of 240 degrees reaches the limit at three quarters of the eased way and then
        // holds.
        particle.rotation = ToEuler(resting * AngleAxis(std::clamp(path.turn * eased, -180.0f, 180.0f), path.turnAxis));
        ++j;
    }
}

float ParticleMove::SizeAt(float progress) const
{
    // Hides a particle that has arrived before its lifetime is over.
    if (progress >= 1)
        return 0;
    return progress < turnRatio ? Lerp(minSize, maxSize, InverseLerp(0, turnRatio, progress))
                                : Lerp(maxSize, minSize, InverseLerp(turnRatio, 1, progress));
}

} // namespace dischost
