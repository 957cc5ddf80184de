#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace dischost {
namespace {

/// A tenth of a frame at 60 Hz.
constexpr double kMostMicroseconds = 1e6 / 60 / 10;

/// The times of one phase's frames, in microseconds.
struct Phase {
    std::vector<double> real;
    std::vector<double> processor;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Worst(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

/// The sample hole, ten rounds played by its robot headless and without GL, and so without rasterising: the time
/// of each frame from inside the game, while aiming, while a throw flies and in the rest of a round (the camera
/// settling, the reward flight, the result). The frames that load the stage and build the course come before.
///
/// A frame's time is the processor time that the process spent on it, so that a machine that is busy with other
/// work does not lengthen it; its real time is reported beside it. The target holds for the median and the worst.
void FrameOfTheSampleHole(benchmark::State& state)
{
    const TempFolder folder;
    const std::string pack =
        fmt::format("cp -r '{0}' source && cp '{1}/frame/game.lua' source/scripts/ && '{2}' source out --version "
                    "1.0.0 >pack.log 2>&1",
                    SAMPLE_FOLDER, BENCH_FOLDER, PACK_PROGRAM);
    if (folder.Shell(pack) != 0)
        return state.SkipWithError(("cannot pack the game: " + folder.Read("pack.log")).c_str());

    const std::string play =
        fmt::format("'{}' --package out/package --data data --headless --fixed-step >frames 2>stderr", HOST_PROGRAM);
    for (auto _ : state)
        if (folder.Shell(play) != 0)
            return state.SkipWithError(("the game failed: " + folder.Read("stderr")).c_str());

    // Among the sample's own lines, one a frame: the phase, then the real and the processor time.
    std::map<std::string, Phase> phases;
    std::istringstream lines(folder.Read("frames"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        double real = 0, processor = 0;
        if (words >> name >> real >> processor && words.eof()) {
            phases[name].real.push_back(real);
            phases[name].processor.push_back(processor);
        }
    }

    std::string missed;
    for (const char* name : {"aim", "flight", "other"}) {
        const Phase& phase = phases[name];
        if (phase.real.empty())
            return state.SkipWithError(fmt::format("no frames of {}", name).c_str());
        const double median = Median(phase.processor), worst = Worst(phase.processor);
        state.counters[fmt::format("{} frames", name)] = static_cast<double>(phase.real.size());
        state.counters[fmt::format("{} median us", name)] = median;
        state.counters[fmt::format("{} worst us", name)] = worst;
        state.counters[fmt::format("{} real worst us", name)] = Worst(phase.real);
        if (worst >= kMostMicroseconds)
            missed += fmt::format(" {}: {:.0f} us;", name, worst);
    }
    if (!missed.empty())
        state.SkipWithError(fmt::format("frames of more than {:.0f} us:{}", kMostMicroseconds, missed).c_str());
}
BENCHMARK(FrameOfTheSampleHole)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace dischost
