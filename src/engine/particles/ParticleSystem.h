#pragma once

#include "engine/base/Global.h"
#include "engine/base/Random.h"
#include "engine/lines/ColorGradient.h"
#include "engine/particles/Emitter.h"
#include "engine/render/Renderer.h"

namespace dischost {

/// `Local` particles move and scale with their object; `World` ones are left behind by it.
enum class SimulationSpace { Local, World };
DISCHOST_ENUM(SimulationSpace, Local, World)

/// In its system's simulation space.
struct Particle {
    Vec3 position{};
    Vec3 velocity{};
    /// Euler degrees.
    Vec3 rotation{};
    /// Degrees a second about z.
    float spin = 0;
    /// These two are multiplied by the system's values over the lifetime.
    float size = 1;
    Color color;
    /// In seconds. It dies when none remain.
    float startLifetime = 1;
    float remainingLifetime = 1;
};

/// Emits, moves and draws particles, in game time. They move in the update, so that what a late update writes into
/// them is what is drawn. Disabling it stops and clears it. Without a material it is drawn with "Particles/Alpha".
class ParticleSystem final : public Renderer {
public:
    static constexpr int kMaxParticles = 100'000;

    /// One cycle of emission, in seconds.
    float duration = 5;
    bool loop = true;
    bool playOnEnable = true;
    /// Particles a second.
    float emissionRate = 10;
    std::vector<Burst> bursts;
    /// None are emitted while as many are alive.
    int maxParticles = 1000;
    Emitter emitter;
    SimulationSpace simulationSpace = SimulationSpace::Local;

    FloatRange startLifetime = 5;
    FloatRange startSpeed = 5;
    FloatRange startSize = 1;
    FloatRange startRotation = 0;
    FloatRange startSpin = 0;
    Color startColor;

    /// 1 is the earth's gravity, down the world's y.
    float gravityModifier = 0;
    ColorGradient colorOverLifetime;
    /// Factors, evenly spaced from birth to death. None means 1.
    std::vector<float> sizeOverLifetime;
    /// What each particle looks like. Without one it is a square that faces the camera before it is rotated.
    std::shared_ptr<Mesh> mesh;

    /// Starts emitting, unless it does already, and ends a pause. Does nothing while it is disabled.
    /// With `withChildren`, these four do the same to the systems on the active objects below.
    void Play(bool withChildren = true);
    /// Ends the emission. The live particles go on.
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Removes the live particles.
    void Clear(bool withChildren = true);
    /// Emits at once, playing or not.
    void Emit(int count);

    /// From `Play` until the emission has ended and the last particle has died, but for pauses.
    bool isPlaying() const { return !paused_ && (emitting_ || !particles_.empty()); }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    /// Seconds into the cycle.
    float time() const { return time_; }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// The live ones, the oldest first, to be changed in place. Valid until the next update or emission.
    std::span<Particle> particles() { return particles_; }
    /// Takes as many as may be alive.
    void SetParticles(std::vector<Particle> particles);
    /// Makes the effect the same each time.
    void SetSeed(int seed) { random_ = Random(seed); }

    Bounds bounds() const override;
    void Submit(const Camera& camera, DrawList& list) override;

    void Declare(Fields& fields) override;
    /// As many particles as it may hold at once, and their mesh.
    std::uint64_t Footprint() const override { return Capacity() * kParticleBytes; }
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    static constexpr std::uint64_t kParticleBytes = 256;

    template <class Action>
    void ForFamily(bool withChildren, Action action);
    std::size_t Capacity() const;
    Vec3 Gravity() const;
    void RunEmission(float seconds);
    /// Spreads their births over the last `seconds`, so that a stream does not come in clumps.
    void Spawn(int count, float seconds);

    Mat4 SimulationToWorld() const;
    const Mesh& Shape() const;
    float SizeOf(const Particle& particle) const;
    void BuildGeometry(const Camera& camera);

    std::vector<Particle> particles_;
    Random random_{Global<Random>().Next()};
    float time_ = 0;
    float owed_ = 0; ///< the fraction of a particle that the rate has earned
    bool emitting_ = false;
    bool paused_ = false;

    std::vector<ColoredVertex> vertices_;
    std::vector<Vec3> normals_;
    std::vector<int> indices_;
    std::shared_ptr<Mesh> geometry_ = std::make_shared<Mesh>();
};

/// Adds the component "ParticleSystem".
void RegisterParticleTypes();

} // namespace dischost
