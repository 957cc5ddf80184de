/*
 * Times frames of one particle fountain, limited to 1,000 or 10,000 particles, once it has had
 * time to fill. Each timed frame steps the world and then draws it.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

namespace dischost {
namespace {

/// A frame of a steady fountain: moving, emitting, culling and building the geometry, without the rasteriser.
void Fountain(benchmark::State& state)
{
    const GlobalScope scope;
    SceneObject::Create("camera").AddComponent<Camera>().transform().SetPosition({0, 0, -20});
    ParticleSystem& system = SceneObject::Create("fountain").AddComponent<ParticleSystem>();
    system.maxParticles = static_cast<int>(state.range(0));
    // A rate equal to the limit, with a lifetime of 1, keeps the fountain about full: 1,000 born
    // per unit of time, each living for one, make 1,000 alive.
    system.emissionRate = static_cast<float>(system.maxParticles);
    system.startLifetime = 1;
    system.startRotation = {0, 360};
    system.colorOverLifetime = ColorGradient::Between({1, 1, 0, 1}, {1, 0, 0, 0});
    for (int i = 0; i < 60; ++i)
        Global<World>().Step();

    for (auto _ : state) {
        Global<World>().Step();
        Global<Graphics>().DrawFrame();
    }
    state.counters["alive"] = system.particleCount();
    state.counters["draw calls"] = Global<Graphics>().stats().drawCalls;
}
BENCHMARK(Fountain)->Arg(1000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace dischost
