#include "engine/base/Application.h"
#include "engine/base/Clock.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <chrono>
#include <cmath>

namespace dischost {
namespace {

constexpr int kCount = 10'000;

Vec3 PlaceOf(int index)
{
    return {index % 100 - 50, index / 100 - 50, 100};
}

/// Times frames of 10,000 quads, all in view. Without GL that is the host's own work; with it the screen is tiny, so
/// that the driver's work on each call shows rather than the filling of pixels.
template <class Submit>
void RunFrames(benchmark::State& state, int expectedDrawCalls, Submit submit)
{
    Global<Application>().screenWidth = Global<Application>().screenHeight = 64;
    SceneObject::Create("camera").AddComponent<Camera>();
    Graphics& graphics = Global<Graphics>();
    const bool withGl = state.range(0);
    const auto frame = [&] {
        Global<Clock>().Advance(1.0 / 60);
        submit();
        withGl ? static_cast<void>(graphics.Screenshot()) : graphics.DrawFrame();
    };
    // The first compiles the shaders.
    frame();
    for (auto _ : state)
        frame();
    state.counters["draw calls"] = graphics.stats().drawCalls;
    if (graphics.stats().drawCalls != expectedDrawCalls || graphics.stats().instances != kCount)
        state.SkipWithError("not one draw call for each batch");
}

void Instances(benchmark::State& state)
{
    const GlobalScope globals;
    std::vector<Mat4> places;
    for (int i = 0; i < kCount; ++i)
        places.push_back(Compose(PlaceOf(i), kNoRotation, Vec3(1)));
    const int batch = static_cast<int>(state.range(1));
    RunFrames(state, kCount / batch, [&] {
        for (int first = 0; first < kCount; first += batch)
            Global<Graphics>().DrawMeshInstanced(*Mesh::Of(Primitive::Quad), 0, *Material::Default("Lit"),
                                                 std::span(places).subspan(first, batch));
    });
}

void Renderers(benchmark::State& state)
{
    const GlobalScope globals;
    for (int i = 0; i < kCount; ++i)
        CreatePrimitive(Primitive::Quad).transform().SetPosition(PlaceOf(i));
    RunFrames(state, kCount, [] {});
}

/// Nanoseconds to switch off `count` renderers, oldest first, as clearing a scene does, and on again.
double SwitchEach(int count)
{
    const GlobalScope globals;
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < count; ++i)
        renderers.push_back(&SceneObject::Create("quad").AddComponent<MeshRenderer>());
    const auto start = std::chrono::steady_clock::now();
    for (MeshRenderer* renderer : renderers)
        renderer->SetEnabled(false);
    for (MeshRenderer* renderer : renderers)
        renderer->SetEnabled(true);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / count;
}

/// One renderer among 100,000 may cost at most this many times more to switch than among 10,000.
constexpr double kMostSwitchGrowth = 5;

void SwitchRenderers(benchmark::State& state)
{
    double few = INFINITY, many = INFINITY;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            few = std::min(few, SwitchEach(10'000));
            many = std::min(many, SwitchEach(100'000));
        }
    }
    state.counters["switch10000_each_ns"] = few;
    state.counters["switch100000_each_ns"] = many;
    state.counters["growth"] = many / few;
    if (many > kMostSwitchGrowth * few)
        state.SkipWithError(fmt::format("a renderer costs {:.1f} times as much among 100,000", many / few).c_str());
}

BENCHMARK(Instances)->ArgNames({"gl", "batch"})->ArgsProduct({{0, 1}, {250, kCount}})->Unit(benchmark::kMillisecond);
BENCHMARK(Renderers)->ArgName("gl")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchRenderers)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dischost
