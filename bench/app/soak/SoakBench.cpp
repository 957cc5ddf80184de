#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace dischost {
namespace {

constexpr int kHoles = 200;
constexpr int kHolesToARun = 10;
/// The checkpoint that the later ones are held against: by then the first run's one-off work (the stage's download,
/// GL's shaders, caches that fill once) is behind, and a second run of the scripts has replaced the first.
constexpr int kBaselineHole = 20;
/// How much more resident memory the last checkpoint may show than the baseline. With GL drawing frames it moves by
/// up to 3 MiB from one checkpoint to the next, either way and with no trend, mostly in the main heap where the
/// software rasteriser keeps its images; without GL by about 1 MiB, and the heap by 0.2 MiB over 600 holes. A
/// leaked picture of the screen is 3.5 MiB, and the Lua of one run of the scripts 0.4 MiB: a state left behind at
/// each restart would pass the slack.
constexpr double kResidentSlackMiB = 4;
/// A line comes at least with every stroke; a run that stays silent for so long is stuck.
constexpr int kSilenceMs = 60'000;

/// Of the game's process, while it waits at a checkpoint.
struct Reading {
    int hole = 0;
    double residentMiB = 0;
    int openFiles = 0;
    int threads = 0;
    int glObjects = 0;
    int luaKiB = 0;
};

/// A value of /proc/PID/status, such as "VmRSS" in KiB.
double StatusValue(pid_t pid, std::string_view name)
{
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(name) && line[name.size()] == ':')
            return std::atof(line.c_str() + name.size() + 1);
    throw std::runtime_error(fmt::format("no {} for the game", name));
}

/// `said` is what the game printed after "checkpoint".
Reading Read(pid_t pid, int hole, std::string_view said)
{
    Reading reading{hole, StatusValue(pid, "VmRSS") / 1024};
    const auto files = std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", pid));
    reading.openFiles = static_cast<int>(std::distance(begin(files), end(files)));
    reading.threads = static_cast<int>(StatusValue(pid, "Threads"));
    if (std::sscanf(std::string(said).c_str(), "%d %d", &reading.glObjects, &reading.luaKiB) != 2)
        throw std::runtime_error(fmt::format("a checkpoint of \"{}\"", said));
    return reading;
}

/// The game, with pipes to its standard input and output; its log goes to a file.
class Game {
public:
    Game(const TempFolder& folder, const std::vector<std::string>& arguments)
    {
        int input[2], output[2];
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const std::string log = folder / "stderr";
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv{const_cast<char*>(HOST_PROGRAM)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const int failure = posix_spawn(&pid_, HOST_PROGRAM, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        input_ = input[1];
        output_ = output[0];
        if (failure != 0) {
            pid_ = 0;
            throw std::runtime_error("cannot start " HOST_PROGRAM);
        }
    }

    ~Game()
    {
        close(input_);
        close(output_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    pid_t pid() const { return pid_; }

    /// The next line on its standard output, or nothing once it is closed. Throws when none comes for too long.
    std::optional<std::string> ReadLine()
    {
        for (;;) {
            if (const std::size_t end = buffered_.find('\n'); end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return line;
            }
            pollfd ready{output_, POLLIN, 0};
            if (poll(&ready, 1, kSilenceMs) != 1)
                throw std::runtime_error("the game said nothing for a minute");
            char bytes[4096];
            const ssize_t count = read(output_, bytes, sizeof bytes);
            if (count <= 0)
                return std::nullopt;
            buffered_.append(bytes, static_cast<std::size_t>(count));
        }
    }

    void WriteLine(std::string_view line) const
    {
        const std::string text = std::string(line) + "\n";
        if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("cannot write to the game");
    }

    /// Its exit status, once it has ended.
    int Wait()
    {
        int status = 0;
        waitpid(std::exchange(pid_, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = 0;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
};

/// Plays the soak to its end and reads the game at every checkpoint: after every tenth hole, just before the
/// scripts restart.
std::vector<Reading> Soak(const TempFolder& folder)
{
    const std::string package = folder / "out/package", data = folder / "data", picture = folder / "last.png";
    Game game(folder, {"--package", package, "--data", data, "--headless", "--fixed-step", "--screenshot", picture});
    std::vector<Reading> readings;
    int holes = 0;
    while (const std::optional<std::string> line = game.ReadLine()) {
        if (line->starts_with("Holed out"))
            ++holes;
        else if (line->starts_with("checkpoint ")) {
            if (holes != static_cast<int>(readings.size() + 1) * kHolesToARun)
                throw std::runtime_error(fmt::format("a checkpoint after {} holes", holes));
            const Reading& reading = readings.emplace_back(Read(game.pid(), holes, line->substr(11)));
            fmt::print("after hole {:3}: {:6.1f} MiB resident, {} open files, {} threads, {} GL objects, {} KiB in "
                       "Lua\n",
                       holes, reading.residentMiB, reading.openFiles, reading.threads, reading.glObjects,
                       reading.luaKiB);
            std::fflush(stdout);
            game.WriteLine(holes < kHoles ? "restart" : "quit");
        }
    }
    if (const int status = game.Wait(); status != 0 || holes != kHoles)
        throw std::runtime_error(
            fmt::format("the game ended with {} after {} holes:\n{}", status, holes, folder.Read("stderr")));
    return readings;
}

/// The sample hole, played 200 times by its robot with the scripts restarted after every tenth: resident memory,
/// open files, threads and GL objects after the last hole and at every checkpoint on the way, against those after
/// the twentieth.
void SoakOfTheSampleHole(benchmark::State& state)
{
    const TempFolder folder;
    const std::string pack =
        fmt::format("cp -r '{0}' source && cp '{1}/soak/game.lua' source/scripts/ && '{2}' source out --version "
                    "1.0.0 >pack.log 2>&1",
                    SAMPLE_FOLDER, BENCH_FOLDER, PACK_PROGRAM);
    if (folder.Shell(pack) != 0)
        return state.SkipWithError(("cannot pack the game: " + folder.Read("pack.log")).c_str());

    std::vector<Reading> readings;
    try {
        for (auto _ : state)
            readings = Soak(folder);
    } catch (const std::exception& e) {
        return state.SkipWithError(e.what());
    }

    // Flat: the memory of the last checkpoint within the slack of the baseline's, and at no checkpoint after the
    // baseline more files, threads or GL objects than at it. Memory that goes up and comes down again is no leak.
    const Reading& base = readings[kBaselineHole / kHolesToARun - 1];
    const Reading& last = readings.back();
    Reading most = base;
    for (const Reading& reading : std::span(readings).subspan(kBaselineHole / kHolesToARun)) {
        most.residentMiB = std::max(most.residentMiB, reading.residentMiB);
        most.openFiles = std::max(most.openFiles, reading.openFiles);
        most.threads = std::max(most.threads, reading.threads);
        most.glObjects = std::max(most.glObjects, reading.glObjects);
    }
    state.counters["MiB"] = base.residentMiB;
    state.counters["last MiB"] = last.residentMiB;
    state.counters["most MiB"] = most.residentMiB;
    if (last.residentMiB > base.residentMiB + kResidentSlackMiB || most.openFiles > base.openFiles ||
        most.threads > base.threads || most.glObjects > base.glObjects)
        state.SkipWithError(fmt::format("grew after hole {}: to {:.1f} MiB from {:.1f}, {} open files from {}, {} "
                                        "threads from {}, {} GL objects from {}",
                                        kBaselineHole, last.residentMiB, base.residentMiB, most.openFiles,
                                        base.openFiles, most.threads, base.threads, most.glObjects, base.glObjects)
                                .c_str());
}
BENCHMARK(SoakOfTheSampleHole)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace dischost
