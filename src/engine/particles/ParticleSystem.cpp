/*
 * Simulates particles and builds a single mesh from them for drawing. OnUpdate moves and ages the
 * live ones, drops the dead and only then emits, so newborns are advanced by their own share of
 * the time alone. Play, Stop and Pause mainly set the flags that steer this. Submit rebuilds the
 * geometry for its camera in simulation space, and the matrix handed on with it leads to the
 * world. Bounds and drawing both go by SizeOf, so they agree on which particles count.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace dischost {
namespace {

constexpr Vec3 kGravity{0, -9.81f, 0};
/// A shorter cycle counts as this long, which limits how many can pass in a frame.
constexpr float kShortestCycle = 0.01f;
/// Particles that would take a system's geometry past this are not drawn.
constexpr std::size_t kMaxIndices = 1 << 21;

void Advance(Particle& particle, Vec3 gravity, float seconds)
{
    // Position comes first because it needs the old velocity. Half the gain in speed makes the
    // path exact under constant gravity, whatever the step: from rest, one second at -9.81 gives
    // -4.905.
    particle.position += (particle.velocity + gravity * (seconds / 2)) * seconds;
    particle.velocity += gravity * seconds;
    particle.rotation.z += particle.spin * seconds;
    particle.remainingLifetime -= seconds;
}

/// From 0 at birth to 1 at death.
float AgeOf(const Particle& particle)
{
    // The ends are swapped because the remaining time runs down: with 1 of 4 seconds left the age
    // is 0.75. A lifetime of 0 gives age 0.
    return InverseLerp(particle.startLifetime, 0, particle.remainingLifetime);
}

} // namespace

template <class Action>
void ParticleSystem::ForFamily(bool withChildren, Action action)
{
    action(*this);
    if (withChildren)
        for (ParticleSystem* system : sceneObject().GetComponentsInChildren<ParticleSystem>())
            if (system != this)
                action(*system);
}

void ParticleSystem::Play(bool withChildren)
{
    ForFamily(withChildren, [](ParticleSystem& system) {
        // The pause is lifted before isPlaying() looks at it. A system that was paused in
        // mid-course goes on from there; if its emission had ended, only its remaining particles
        // do, and no new cycle starts.
        const bool resumes = std::exchange(system.paused_, false) && system.isPlaying();
        if (resumes || system.emitting_ || !system.isActiveAndEnabled())
            return;
        system.emitting_ = true;
        system.time_ = system.owed_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren)
{
    // The pause ends too, or the remaining particles would hang frozen instead of living out their
    // time.
    ForFamily(withChildren, [](ParticleSystem& system) { system.emitting_ = system.paused_ = false; });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForFamily(withChildren, [](ParticleSystem& system) { system.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForFamily(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Emit(int count)
{
    Spawn(count, 0);
}

void ParticleSystem::SetParticles(std::vector<Particle> particles)
{
    particles_ = std::move(particles);
    // Cuts from the end, so the first ones given are kept.
    particles_.resize(std::min(particles_.size(), Capacity()));
}

void ParticleSystem::Declare(Fields& fields)
{
    Renderer::Declare(fields);
    fields("duration", duration);
    fields("loop", loop);
    fields("playOnEnable", playOnEnable);
    fields("emissionRate", emissionRate);
    fields("bursts", bursts);
    fields("maxParticles", maxParticles);
    fields("shape", emitter.shape);
    fields("radius", emitter.radius);
    fields("angle", emitter.angle);
    fields("boxSize", emitter.boxSize);
    fields("simulationSpace", simulationSpace);
    fields("startLifetime", startLifetime);
    fields("startSpeed", startSpeed);
    fields("startSize", startSize);
    fields("startRotation", startRotation);
    fields("startSpin", startSpin);
    fields("startColor", startColor);
    fields("gravityModifier", gravityModifier);
    fields("colorOverLifetime", colorOverLifetime);
    fields("sizeOverLifetime", sizeOverLifetime);
    fields("mesh", mesh);
}

void ParticleSystem::OnEnable()
{
    Renderer::OnEnable();
    // Systems below are left to their own `playOnEnable`.
    if (playOnEnable)
        Play(false);
}

void ParticleSystem::OnUpdate()
{
    if (!isPlaying())
        return;
    const float seconds = Global<Clock>().deltaTime();
    const Vec3 gravity = Gravity();
    for (Particle& particle : particles_)
        Advance(particle, gravity, seconds);
    // Goes before the emission to make room under the capacity. The negated test also removes a
    // lifetime that is NaN, and the order from oldest to newest is kept.
    std::erase_if(particles_, [](const Particle& particle) { return !(particle.remainingLifetime > 0); });
    RunEmission(seconds);
}

void ParticleSystem::OnDisable()
{
    Renderer::OnDisable();
    Stop(false);
    Clear(false);
}

std::size_t ParticleSystem::Capacity() const
{
    return std::clamp(maxParticles, 0, kMaxParticles);
}

Vec3 ParticleSystem::Gravity() const
{
    const Vec3 gravity = kGravity * gravityModifier;
    // Local particles are turned by their object when drawn. Undoing its rotation here keeps their
    // fall along the world's y.
    return simulationSpace == SimulationSpace::World ? gravity : glm::inverse(transform().rotation()) * gravity;
}

// Splits the time at the ends of cycles: with a cycle of 5, at 4.9, a frame of 0.3 runs as 0.1 and
// then 0.2 from the start of the next one.
void ParticleSystem::RunEmission(float seconds)
{
    const float cycle = duration > kShortestCycle ? duration : kShortestCycle;
    while (emitting_ && seconds > 0) {
        // If `duration` was cut below the time already reached, the step is 0 and the cycle ends
        // at once.
        const float step = std::clamp(cycle - time_, 0.0f, seconds);
        const bool cycleEnds = step >= cycle - time_;
        const float end = time_ + step;
        // The start counts and the end does not, so a burst on the border of two steps goes off
        // once.
        for (const Burst& burst : bursts)
            if (burst.time >= time_ && burst.time < end)
                Spawn(burst.count, 0);

        // At 10 a second, steps of 0.016 earn 0.16 each; the seventh reaches 1.12, which spawns
        // one and carries 0.12 over.
        const float earned = owed_ + emissionRate * step;
        const int count = ToInt(earned);
        // The clamp matters when the count saturates or the rate is negative: the carry stays from
        // 0 to 1.
        owed_ = Clamp01(earned - static_cast<float>(count));
        Spawn(count, step);

        seconds -= step;
        time_ = cycleEnds ? 0 : end;
        emitting_ = loop || !cycleEnds;
    }
}

void ParticleSystem::Spawn(int count, float seconds)
{
    const Vec3 gravity = Gravity();
    for (int left = count; left > 0 && particles_.size() < Capacity(); --left) {
        Ray start = emitter.Draw(random_);
        // World particles take their object's place just once, at birth. The direction is only
        // rotated, so the object's scale leaves their speed alone.
        if (simulationSpace == SimulationSpace::World)
            start = {transform().TransformPoint(start.origin), transform().rotation() * start.direction};
        const float lifetime = startLifetime.Draw(random_);
        // Braced initialisers run in order, so the draws come in a fixed sequence. Adding or
        // moving one changes what a given seed produces.
        Particle& particle = particles_.emplace_back(Particle{
            .position = start.origin,
            .velocity = start.direction * startSpeed.Draw(random_),
            .rotation = {0, 0, startRotation.Draw(random_)},
            .spin = startSpin.Draw(random_),
            .size = startSize.Draw(random_),
            .color = startColor,
            .startLifetime = lifetime,
            .remainingLifetime = lifetime,
        });
        // The first born has aged most: 4 over 0.1 seconds are advanced by 0.075, 0.05, 0.025 and
        // 0. This also keeps the oldest in front.
        Advance(particle, gravity, seconds * static_cast<float>(left - 1) / static_cast<float>(count));
    }
}

Mat4 ParticleSystem::SimulationToWorld() const
{
    return simulationSpace == SimulationSpace::World ? Mat4(1) : transform().localToWorld();
}

const Mesh& ParticleSystem::Shape() const
{
    return IsLive(mesh) ? *mesh : *Mesh::Of(Primitive::Quad);
}

/// 0 for one that is not to be drawn.
float ParticleSystem::SizeOf(const Particle& particle) const
{
    float size = particle.size;
    if (!sizeOverLifetime.empty()) {
        const std::size_t last = sizeOverLifetime.size() - 1;
        // With factors 0, 1, 0 an age of 0.25 gives place 0.5, and so a factor of 0.5. At age 1
        // the place is the last index, and the clamps keep both lookups inside.
        const float place = AgeOf(particle) * static_cast<float>(last);
        const std::size_t index = std::min(static_cast<std::size_t>(place), last);
        size *= Lerp(sizeOverLifetime[index], sizeOverLifetime[std::min(index + 1, last)], glm::fract(place));
    }
    // Particles can be changed from outside between updates, so dead or non-finite ones are sifted
    // out here too.
    return particle.remainingLifetime > 0 && size > 0 && IsFinite(Vec4(particle.position, size)) ? size : 0;
}

Bounds ParticleSystem::bounds() const
{
    const Bounds& shape = Shape().bounds();
    // The farthest the shape can reach from the particle's position however it is rotated: the
    // distance to its centre plus half its diagonal.
    const float radius = glm::length(shape.center()) + glm::length(shape.size()) / 2;
    Bounds bounds;
    for (const Particle& particle : particles_)
        if (const float reach = SizeOf(particle) * radius; reach > 0)
            bounds.Include(Bounds{particle.position - reach, particle.position + reach});
    return bounds.Transformed(SimulationToWorld());
}

void ParticleSystem::Submit(const Camera& camera, DrawList& list)
{
    BuildGeometry(camera);
    if (indices_.empty())
        return;
    geometry_->SetGeometry(vertices_, indices_);
    // Filled only for a mesh of the system's own; the camera-facing square has none.
    if (!normals_.empty())
        geometry_->SetNormals(normals_);
    SubmitMesh(list, *geometry_, SimulationToWorld(), "Particles/Alpha");
}

void ParticleSystem::BuildGeometry(const Camera& camera)
{
    const Mesh& shape = Shape();
    const bool facesCamera = !IsLive(mesh);
    glm::mat3 facing(1);
    if (facesCamera) {
        // The inverse of the view's rotation turns the square to the camera. For local particles
        // the object's rotation is taken out as well, since the matrix in Submit puts it back.
        facing = glm::inverse(glm::mat3(camera.worldToCameraMatrix()));
        if (simulationSpace == SimulationSpace::Local)
            facing = glm::mat3_cast(glm::inverse(transform().rotation())) * facing;
    }

    vertices_.clear();
    normals_.clear();
    indices_.clear();
    for (const Particle& particle : particles_) {
        const float size = SizeOf(particle);
        // Tested before anything is appended, so a particle is drawn whole or not at all.
        if (size == 0 || indices_.size() + std::max(shape.triangles().size(), shape.vertices().size()) > kMaxIndices)
            continue;
        const glm::mat3 turn =
            particle.rotation == Vec3(0) ? facing : facing * glm::mat3_cast(FromEuler(particle.rotation));
        const Color32 color = ToColor32(particle.color * colorOverLifetime.Evaluate(AgeOf(particle)));

        // Must come before this particle's vertices are added, as their count so far is the
        // offset: after one square of 4 vertices, index 2 becomes 6.
        for (const int index : shape.triangles())
            indices_.push_back(static_cast<int>(vertices_.size()) + index);
        for (std::size_t i = 0; i < shape.vertices().size(); ++i)
            vertices_.push_back({particle.position + turn * shape.vertices()[i] * size, color,
                                 shape.uv().empty() ? Vec2(0) : shape.uv()[i]});
        if (!facesCamera)
            for (const Vec3 normal : shape.normals())
                normals_.push_back(turn * normal);
    }
}

void RegisterParticleTypes()
{
    Global<ComponentTypes>().Add<ParticleSystem>("ParticleSystem");
}

} // namespace dischost
