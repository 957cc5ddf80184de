/*
 * Measures what a canvas of 1,000 images and 100 texts costs in a frame where nothing changes,
 * where one image moves or where one text changes, and what a raycast through it costs. Each
 * benchmark builds its own Screen, whose constructor fills the scene, draws it once and clears the
 * canvas counts, so that the building stays out of the figures. A changing benchmark alters the
 * screen just before each timed draw.
 */
#include "engine/base/Global.h"
#include "engine/canvas/Canvases.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/render/Graphics.h"

#include <benchmark/benchmark.h>

namespace dischost {
namespace {

// The images and texts alternate, so drawing them strictly in order would take about 200 calls.
// Staying within 10 needs calls that merge images across the texts between them.
constexpr int kMaxDrawCalls = 10;

/// 1,000 images from one atlas, every tenth with a text on it, so that the two textures alternate.
struct Screen {
    // Members are made before the constructor's body runs, so the scope is in place before the
    // first object is created.
    GlobalScope scope;
    // After construction this is image 999 and label is the text on image 990, the last ones made.
    Transform* image = nullptr;
    Text* label = nullptr;

    Screen()
    {
        SceneObject& root = SceneObject::Create("canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<GraphicRaycaster>();
        const auto atlas = std::make_shared<Texture>(Bitmap(256, 256));
        for (int i = 0; i < 1000; ++i) {
            image = &SceneObject::Create("image", &root.transform()).transform();
            // The steps of 36 and 25 are 2 more than an image's size, so neighbours do not
            // overlap. Image 45 is in column 5 of row 2, at (180, 50).
            image->SetLayout({Vec2(0), Vec2(0), Vec2(0), Vec2(i % 20 * 36, i / 20 * 25), {34, 23}});
            // The atlas holds 8 by 8 cells of 32 pixels, so image 64 uses the cell of image 0
            // again. Image 75 gets the cell at (96, 32).
            const Rect cell{static_cast<float>(i % 8 * 32), static_cast<float>(i / 8 % 8 * 32), 32, 32};
            image->sceneObject().AddComponent<Image>().SetSprite(std::make_shared<Sprite>(atlas, cell));
            if (i % 10 == 0) {
                label = &SceneObject::Create("label", image).AddComponent<Text>();
                label->transform().SetSize({34, 23});
                label->SetFontSize(12);
                label->SetAlignment(TextAnchor::MiddleCenter);
                label->SetText(std::to_string(i));
            }
        }
        Draw();
        Global<Canvases>().stats = {};
    }

    static void Draw()
    {
        Global<Canvases>().Update();
        Global<Graphics>().DrawFrame();
    }
};

/// Without a GL context, so that the time is the canvas's own.
void CanvasFrame(benchmark::State& state, void (*change)(Screen&, int frame))
{
    Screen screen;
    int frame = 0;
    for (auto _ : state) {
        if (change)
            change(screen, ++frame);
        Screen::Draw();
    }

    // The canvas counts add up over all timed frames and are averaged; the draw calls are read
    // once, after the last frame.
    const Canvases::Stats stats = Global<Canvases>().stats;
    const int drawCalls = Global<Graphics>().stats().drawCalls;
    state.counters["drawCalls"] = drawCalls;
    state.counters["meshRebuilds"] = {static_cast<double>(stats.meshRebuilds), benchmark::Counter::kAvgIterations};
    state.counters["batchings"] = {static_cast<double>(stats.batchings), benchmark::Counter::kAvgIterations};
    if (drawCalls > kMaxDrawCalls)
        state.SkipWithError("too many draw calls");
    else if (!change && stats.meshRebuilds + stats.batchings > 0)
        state.SkipWithError("a frame without a change rebuilt something");
}

void MoveImage(Screen& screen, int frame)
{
    // The x differs from the frame before each time, 1, 0, 1 and so on, so no frame finds the
    // image where it already was. The last row starts at 1225, so 1250 is a row of its own.
    screen.image->SetAnchoredPosition(Vec2(frame % 2, 1250));
}

void ChangeText(Screen& screen, int frame)
{
    // The label starts as "990" and the number changes with each frame, even where 999 is followed
    // by 0.
    screen.label->SetText(std::to_string(frame % 1000));
}

void CanvasRaycast(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
        benchmark::DoNotOptimize(GraphicRaycaster::RaycastAll({370, 640}));
}

BENCHMARK_CAPTURE(CanvasFrame, still, nullptr)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CanvasFrame, oneImageMoves, MoveImage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CanvasFrame, oneTextChanges, ChangeText)->Unit(benchmark::kMicrosecond);
BENCHMARK(CanvasRaycast)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace dischost
