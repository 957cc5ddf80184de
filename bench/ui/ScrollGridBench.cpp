/*
 * Checks that laying out and culling a scrolling grid costs in proportion to its length, and that
 * just the items in view are drawn. Measure builds a List, times rounds of layout and culling on
 * it, and then draws a single frame to count the images. ScrollGridGrowth keeps the fastest result
 * for each of two lengths and fails if the longer list draws too much or has become too slow.
 */
#include "engine/base/Global.h"
#include "engine/canvas/Canvases.h"
#include "engine/canvas/Image.h"
#include "engine/render/Graphics.h"
#include "ui/AdaptiveSize.h"
#include "ui/ScrollGrid.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace dischost {
namespace {

constexpr int kColumns = 5;
/// Rows of 110 units in a view of 1,000, and one more at each end.
constexpr int kMostDrawn = 11 * kColumns;

struct List {
    GlobalScope scope;
    ScrollView* view = nullptr;
    ScrollGrid* grid = nullptr;

    explicit List(int items)
    {
        SceneObject& canvas = SceneObject::Create("canvas");
        canvas.AddComponent<Canvas>();
        view = &SceneObject::Create("view", &canvas.transform()).AddComponent<ScrollView>();
        view->transform().SetSize({600, 1000});
        SceneObject& content = SceneObject::Create("content", &view->transform());
        view->content = content.transform();
        content.AddComponent<AdaptiveSize>();
        grid = &content.AddComponent<ScrollGrid>();
        grid->SetScrollRect(view);
        grid->Spacing = {10, -10};
        grid->HorizontalNumber = kColumns;
        for (int i = 0; i < items; ++i)
            SceneObject::Create("item", &content.transform()).AddComponent<Image>();
    }

    /// Every item moves, and the active ones change.
    void LayOutAndCull() const
    {
        // Switches between 10 and 11, as 21 - 10 = 11 and 21 - 11 = 10, so each call finds a
        // spacing that differs from the last layout.
        grid->Spacing.x = 21 - grid->Spacing.x;
        grid->UpdatePosition(true);
        // Halfway down, so that there are items to cull on both sides of the view.
        view->SetVerticalNormalizedPosition(0.5f);
        // Called directly, since no world is stepped here.
        view->OnLateUpdate();
    }
};

struct Result {
    double microseconds;
    std::int64_t drawn;
};

Result Measure(int items)
{
    constexpr int kRounds = 50;
    const List list(items);
    // One untimed round first, so that the initial layout is not counted.
    list.LayOutAndCull();
    const std::clock_t start = std::clock();
    for (int round = 0; round < kRounds; ++round)
        list.LayOutAndCull();
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;

    // Drawn after the clock has been read, so that the time covers layout and culling alone.
    Global<Canvases>().Update();
    Global<Graphics>().DrawFrame();
    // An image is a quad of two triangles, so 110 triangles mean 55 items.
    return {seconds * 1e6 / kRounds, Global<Graphics>().stats().triangles / 2};
}

/// Ten times the items may take at most this many times as long.
constexpr double kMostGrowth = 15;

/// Lays out, culls and draws lists of 500 and of 5,000 items.
void ScrollGridGrowth(benchmark::State& state)
{
    Result few{INFINITY, 0};
    Result many = few;
    for (auto _ : state) {
        // The drawn count is stored along with the time, so both come from the same run.
        for (auto [best, items] : {std::pair(&few, 500), std::pair(&many, 5000)})
            if (const Result result = Measure(items); result.microseconds < best->microseconds)
                *best = result;
    }
    state.counters["us500"] = few.microseconds;
    state.counters["us5000"] = many.microseconds;
    // A cost in proportion to the length gives about 10, a quadratic one about 100.
    state.counters["ratio"] = many.microseconds / few.microseconds;
    state.counters["drawn"] = static_cast<double>(many.drawn);
    // Drawing nothing fails as well, or a grid that culled everything would pass.
    if (many.drawn == 0 || many.drawn > kMostDrawn)
        state.SkipWithError("it does not draw just the visible items");
    else if (many.microseconds > kMostGrowth * few.microseconds)
        state.SkipWithError("a longer list costs more than its length");
}

BENCHMARK(ScrollGridGrowth)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dischost
