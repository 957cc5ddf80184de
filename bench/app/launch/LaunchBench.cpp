#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace dischost {
namespace {

constexpr double kMostSeconds = 0.3;
constexpr double kMostResidentMB = 80;

struct Launch {
    /// From the start of the process until "Main" printed its first line.
    double seconds = 0;
    /// Of the resident size, until then.
    double peakResidentMB = 0;
};

/// VmHWM of a process that is still alive, in KiB; 0 once it has ended.
double PeakResidentKiB(pid_t pid)
{
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::atof(line.c_str() + 6);
    return 0;
}

/// A headless run of the packed game in `folder`. The first line on standard output is taken for the sign that "Main"
/// has been called; the process is held there while its peak is read, and then told to end in good order.
Launch LaunchOnce(const TempFolder& folder)
{
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const std::string log = folder / "stderr";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string package = folder / "out/package", data = folder / "data";
    const char* arguments[] = {HOST_PROGRAM, "--package",  package.c_str(), "--data",
                               data.c_str(), "--headless", nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failure = posix_spawn(&pid, HOST_PROGRAM, &actions, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (failure != 0) {
        close(output[0]);
        throw std::runtime_error("cannot start " HOST_PROGRAM);
    }

    bool printed = false;
    for (char byte; !printed && read(output[0], &byte, 1) == 1;)
        printed = byte == '\n';
    Launch launch{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    kill(pid, SIGSTOP);
    launch.peakResidentMB = PeakResidentKiB(pid) / 1024;
    kill(pid, SIGTERM);
    kill(pid, SIGCONT);
    close(output[0]);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // A game whose "Main" quits at once has ended before its peak could be read, and then its whole life counts.
    if (launch.peakResidentMB == 0)
        launch.peakResidentMB = static_cast<double>(usage.ru_maxrss) / 1024;
    if (!printed)
        throw std::runtime_error("no line from Main:\n" + folder.Read("stderr"));
    return launch;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// The sample, packed once and launched once so that its data folder holds the content, and then launched again and
/// again with nothing to copy or download.
void WarmHeadlessLaunch(benchmark::State& state)
{
    const TempFolder folder;
    if (folder.Shell(fmt::format("'{}' '{}' out --version 1.0.0 >pack.log 2>&1", PACK_PROGRAM, SAMPLE_FOLDER)) != 0)
        return state.SkipWithError(("cannot pack the sample: " + folder.Read("pack.log")).c_str());

    std::vector<double> seconds;
    double peakMB = 0;
    try {
        LaunchOnce(folder);
        for (auto _ : state) {
            const Launch launch = LaunchOnce(folder);
            state.SetIterationTime(launch.seconds);
            seconds.push_back(launch.seconds);
            peakMB = std::max(peakMB, launch.peakResidentMB);
        }
    } catch (const std::exception& e) {
        return state.SkipWithError(e.what());
    }

    const double median = Median(seconds);
    state.counters["median_ms"] = median * 1000;
    state.counters["slowest_ms"] = *std::max_element(seconds.begin(), seconds.end()) * 1000;
    state.counters["peak_MB"] = peakMB;
    if (median >= kMostSeconds)
        state.SkipWithError(fmt::format("Main comes after {:.3f} s", median).c_str());
    else if (peakMB >= kMostResidentMB)
        state.SkipWithError(fmt::format("{:.1f} MB resident by Main", peakMB).c_str());
}
BENCHMARK(WarmHeadlessLaunch)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dischost
