#include "engine/scene/World.h"
#include "support/allocations/Allocations.h"

#include <benchmark/benchmark.h>

namespace dischost {
namespace {

struct Ticking : Component {
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};

struct Idle : Component {};

/// A frame with that many objects, each with a `T`.
template <class T>
void Frame(benchmark::State& state)
{
    const GlobalScope globals;
    World& world = Global<World>();
    for (int i = 0; i < state.range(0); ++i)
        SceneObject::Create("object").AddComponent<T>();
    world.Step();

    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = AllocationCount();
        world.Step();
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["each"] = {static_cast<double>(state.range(0)),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

BENCHMARK(Frame<Ticking>)->Arg(1'000)->Arg(100'000);
BENCHMARK(Frame<Idle>)->Arg(1)->Arg(100'000);

} // namespace
} // namespace dischost
