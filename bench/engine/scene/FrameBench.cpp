#include "engine/scene/World.h"
#include "support/allocations/Allocations.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <chrono>
#include <cmath>

namespace dischost {
namespace {

struct Ticking : Component {
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};

struct Idle : Component {};

struct Figures {
    double frameNanoseconds = INFINITY;
    std::int64_t allocations = 0;
};

/// The best of a few runs of `frames` steady frames of a scene of `count` objects, each with a `T`.
template <class T>
Figures MeasureFrames(int count, int frames)
{
    constexpr int kRounds = 10;
    const GlobalScope globals;
    World& world = Global<World>();
    for (int i = 0; i < count; ++i)
        SceneObject::Create("object").AddComponent<T>();
    world.Step();

    Figures figures;
    for (int round = 0; round < kRounds; ++round) {
        const std::int64_t before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < frames; ++frame)
            world.Step();
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        figures.allocations += AllocationCount() - before;
        figures.frameNanoseconds = std::min(figures.frameNanoseconds, spent.count() / frames);
    }
    return figures;
}

/// A component with a frame callback may cost at most this many times more in a scene of 100,000 than of 1,000.
constexpr double kMostGrowth = 5;
/// What an idle component may add to a frame, as a share of what one with a callback costs: nothing, but for noise.
constexpr double kMostIdleShare = 0.01;

/// Frames of 1,000 and of 100,000 components with a frame callback, and of 1 and of 100,000 without.
void SceneFrame(benchmark::State& state)
{
    Figures few, many, alone, idle;
    for (auto _ : state) {
        few = MeasureFrames<Ticking>(1'000, 2'000);
        many = MeasureFrames<Ticking>(100'000, 100);
        alone = MeasureFrames<Idle>(1, 200'000);
        idle = MeasureFrames<Idle>(100'000, 200'000);
    }
    const double fewEach = few.frameNanoseconds / 1'000;
    const double manyEach = many.frameNanoseconds / 100'000;
    const double idleEach = (idle.frameNanoseconds - alone.frameNanoseconds) / 100'000;
    state.counters["tick1000_each_ns"] = fewEach;
    state.counters["tick100000_each_ns"] = manyEach;
    state.counters["growth"] = manyEach / fewEach;
    state.counters["idle1_frame_ns"] = alone.frameNanoseconds;
    state.counters["idle100000_frame_ns"] = idle.frameNanoseconds;
    state.counters["allocations"] =
        static_cast<double>(few.allocations + many.allocations + alone.allocations + idle.allocations);

    if (manyEach > kMostGrowth * fewEach)
        state.SkipWithError(
            fmt::format("a component costs {:.1f} times as much among 100,000", manyEach / fewEach).c_str());
    else if (idleEach > kMostIdleShare * fewEach)
        state.SkipWithError(fmt::format("a component without callbacks costs {:.3f} ns a frame", idleEach).c_str());
    else if (state.counters["allocations"] != 0)
        state.SkipWithError("a steady frame allocates");
}

BENCHMARK(SceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dischost
