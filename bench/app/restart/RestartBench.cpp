/*
 * Restarts a packed game's scripts again and again inside this process and fails if the process
 * has grown. The game first runs until its `Main`, then goes through some uncounted restarts
 * before a first `Usage` is read; a second one after the timed restarts is compared with it. One
 * failed start stops all later restarts, since each is tried only while `started` holds.
 */
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/system/DeviceInfo.h"
#include "support/host/PackedGame.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace dischost {
namespace {

/// Leaves behind all that a restart has to clear away: modules, objects, listeners, tasks and callbacks.
constexpr std::string_view kGame = R"(function Main()
    local layer = Engine.SceneObject.Find("UISystem/2DCanvas/LayerNormal").transform
    for i = 1, 100 do
        local module = require("module" .. i)
        local panel = Engine.SceneObject.New("panel")
        panel.transform:SetParent(layer)
        UpdateBeat:Add(function() panel.name = require("cjson").encode(module[1]) end)
        Engine.Task.Start(function() while module do Engine.Task.NextFrame() end end)
    end
    SceneLoadManager.OnLevelWasLoaded = function() return layer end
    SceneLoadManager.LoadSceneAsync("main", 0)
    unclosed = io.tmpfile()
end)";

struct Usage {
    double residentKiB;
    double heapKiB;
    double openFiles;

    static Usage Now()
    {
        long size = 0, resident = 0;
        // The second field of statm is the resident size in pages: 5,000 pages of 4,096 bytes give
        // 20,000 KiB.
        std::ifstream("/proc/self/statm") >> size >> resident;
        // The count includes the descriptor that the directory iterator itself holds open, which
        // cancels out when two readings are subtracted.
        return {static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / 1024,
                static_cast<double>(Global<DeviceInfo>().allocatedBytes()) / 1024,
                static_cast<double>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}))};
    }
};

bool RestartOnce()
{
    Utils::ForceHotUpdate();
    PackedGame::Frames(1);
    const bool started = PackedGame::RunUntilMain();
    PackedGame::Frames(1);
    return started;
}

/// Fails unless memory and open files stay flat.
void RestartsInARow(benchmark::State& state)
{
    constexpr int kWarmUps = 10;
    // Totals for the whole run: over 200 restarts, about 10 KiB resident and 0.3 KiB of heap for
    // each.
    constexpr double kResidentSlackKiB = 2048, kHeapSlackKiB = 64;

    // Declared before the game, so that the log stays silent until the game has been destroyed.
    const ScopeExit restore(
        [previous = Log::Redirect([](Log::Level, std::string_view) {})] { Log::Redirect(previous); });
    PackedGame game;
    game.Source("scripts/game.lua", kGame);
    // The count must match the loop in `kGame`, which requires module1 to module100.
    for (int i = 1; i <= 100; ++i)
        game.Source(fmt::format("scripts/modules/module{}.lua", i),
                    "local rows = {}; for i = 1, 200 do rows[i] = {id = i} end; return rows");
    game.Launch();
    bool started = PackedGame::RunUntilMain();
    for (int i = 0; i < kWarmUps; ++i)
        started = started && RestartOnce();

    const Usage before = Usage::Now();
    for (auto _ : state)
        started = started && RestartOnce();
    const Usage after = Usage::Now();

    state.counters["resident KiB"] = after.residentKiB;
    const double resident = state.counters["more resident KiB"] = after.residentKiB - before.residentKiB;
    const double heap = state.counters["more heap KiB"] = after.heapKiB - before.heapKiB;
    const double files = state.counters["more open files"] = after.openFiles - before.openFiles;
    // Checked first, because the growth says nothing once restarts were skipped. Shrinking gives
    // negative differences, which pass.
    if (!started)
        state.SkipWithError("the scripts did not start");
    else if (resident > kResidentSlackKiB || heap > kHeapSlackKiB || files > 0)
        state.SkipWithError(
            fmt::format("grew by {} KiB resident, {} KiB of heap and {} files", resident, heap, files).c_str());
}
// The count is fixed because the slack does not scale with it.
BENCHMARK(RestartsInARow)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dischost
