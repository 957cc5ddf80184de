#include "content/formats/FileList.h"
#include "core/SystemInfoHelper.h"
#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/base/Random.h"
#include "engine/storage/Md5.h"
#include "support/LogCapture.h"
#include "support/host/PackedGame.h"
#include "support/http/HttpServer.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <optional>

namespace dischost {
namespace {

template <class Work>
double SecondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const std::string kLine = "/Android/LV1.0/";

/// Publishes a hop of files of these sizes, of random bytes, and returns their paths on the server.
std::vector<std::string> PublishHop(const PackedGame& game, const std::vector<std::size_t>& sizes)
{
    Random random(1);
    FileList list;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        std::string bytes(sizes[i], '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random.Next());
        const std::string name = fmt::format("file{}", i);
        paths.push_back(kLine + "1.0.1/AssetBundle/" + name);
        game.folder.Write("out/server" + paths.back(), bytes);
        list.Set(name, Md5::Of(bytes));
    }
    game.folder.Write("out/server" + kLine + "1.0.1/fileList.txt", FormatFileList(list));
    game.folder.Write("out/server" + kLine + "version.txt",
                      R"({"forcever": "1.0.0", "hotver": "1.0.1", "jumpver": ["1.0.0=1.0.1"]})");
    sync();
    return paths;
}

/// Runs a shell command in the game's folder.
void Shell(const PackedGame& game, const std::string& command)
{
    const std::string line = fmt::format("cd '{}' && {}", game.folder.path(), command);
    if (std::system(line.c_str()) != 0)
        throw std::runtime_error("failed: " + line.substr(0, 200));
}

/// The megabytes that the last launch had at its peak.
double PeakMemory(const PackedGame& game)
{
    return std::atof(game.folder.Read("peak").c_str()) / 1024;
}

/// A game whose `Main` notes the peak memory and quits.
struct InstalledGame : PackedGame {
    /// Packs it for `root` and launches it once, so that `installed` holds its data folder.
    void Install(const std::string& root)
    {
        Source("scripts/game.lua", R"(function Main()
            local peak = io.open("peak", "w")
            peak:write(io.open("/proc/self/status"):read("*a"):match('VmHWM:%s*(%d+)'))
            peak:close()
            Engine.Application.Quit()
        end)");
        Pack("1.0.0", {root});
        Shell(*this, launch + " && mv data installed");
        idleMemory = PeakMemory(*this);
    }

    /// The installed copy again, and an empty folder for the tools.
    void Reset() const { Shell(*this, "rm -rf data plain && cp -r installed data && mkdir plain && sync -f ."); }

    const std::string launch = fmt::format("'{}' --package out/package --data data --headless 2>log", HOST_PROGRAM);
    double idleMemory = 0;
};

/// The tools that do what a hop does, with no frames between: curl six at a time, then `md5sum` and `sync`.
std::string Tools(const std::string& server, const std::vector<std::string>& paths)
{
    std::string urls;
    for (const std::string& path : paths)
        urls += fmt::format("url = \"{}{}\"\n", server, path);
    return urls;
}

constexpr const char* kFetch =
    "cd plain && curl --no-progress-meter --fail --parallel --parallel-max 6 --remote-name-all --config ../urls";
constexpr const char* kCheck = "cd plain && md5sum * >../sums && sync *";

/// The whole program, at its usual sixty frames a second, against the tools.
void Hop(benchmark::State& state)
{
    HttpServer server;
    InstalledGame game;
    server.Serve(game.folder / "out/server");
    game.Install(server.Url());
    const std::vector<std::size_t> sizes(static_cast<std::size_t>(state.range(0)), 2'000'000);
    game.folder.Write("urls", Tools(server.Url(), PublishHop(game, sizes)));

    double host = 0, tools = 0, memory = 0;
    for (auto _ : state) {
        game.Reset();
        tools += SecondsOf([&] { Shell(game, kFetch); }) + SecondsOf([&] { Shell(game, kCheck); });
        const double seconds = SecondsOf([&] { Shell(game, game.launch); });
        memory = PeakMemory(game);
        host += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["timesCurl"] = host / tools;
    state.counters["extraPeakMB"] = memory - game.idleMemory;
}
BENCHMARK(Hop)->Arg(25)->Arg(100)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// A static web server of another make than the tests' one, which keeps connections open as a content server does.
class KeepAliveServer {
public:
    explicit KeepAliveServer(const std::string& folder)
    {
        int output[2];
        if (pipe(output) != 0)
            throw std::runtime_error("cannot make a pipe");
        process_ = fork();
        if (process_ == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            execlp("python3", "python3", SERVER_SCRIPT, folder.c_str(), nullptr);
            _exit(127);
        }
        close(output[1]);
        FILE* port = fdopen(output[0], "r");
        if (process_ < 0 || !port || std::fscanf(port, "%d", &port_) != 1)
            throw std::runtime_error("cannot start the web server");
        std::fclose(port);
    }

    ~KeepAliveServer()
    {
        kill(process_, SIGTERM);
        waitpid(process_, nullptr, 0);
    }

    std::string Url(const std::string& path = "") const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }

private:
    pid_t process_ = -1;
    int port_ = 0;
};

/// The connections that the server accepted since the last call, but for the one that asks.
int Connections(const PackedGame& game, const KeepAliveServer& server)
{
    Shell(game, fmt::format("curl --silent --fail '{}' >connections", server.Url("/_connections")));
    return std::atoi(game.folder.Read("connections").c_str()) - 1;
}

/// What a game that ships many small bundles sees: a hop of 2,000 files of 1 to 4 KB and 20 of 1 to 5 MB, from a
/// server that waits so many milliseconds before each answer. The tools and the host take turns.
void ManyFiles(benchmark::State& state)
{
    InstalledGame game;
    const KeepAliveServer server(game.folder / "out/server");
    game.Install(server.Url());
    Random random(2);
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 2'020; ++i)
        sizes.push_back(i % 101 == 100 ? random.RangeInt(1'000'000, 5'000'001) : random.RangeInt(1'000, 4'097));
    game.folder.Write("urls", Tools(server.Url(), PublishHop(game, sizes)));
    Shell(game, fmt::format("curl --silent --fail '{}' >/dev/null",
                            server.Url(fmt::format("/_delay?ms={}", state.range(0)))));

    double host = 0, tools = 0, curl = 0;
    int connections = 0, toolsConnections = 0;
    for (auto _ : state) {
        game.Reset();
        Connections(game, server);
        const double fetch = SecondsOf([&] { Shell(game, kFetch); });
        toolsConnections = std::max(toolsConnections, Connections(game, server));
        curl += fetch;
        tools += fetch + SecondsOf([&] { Shell(game, kCheck); });
        const double seconds = SecondsOf([&] { Shell(game, game.launch); });
        connections = std::max(connections, Connections(game, server));
        host += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["timesCurl"] = host / tools;
    state.counters["timesCurlAlone"] = host / curl;
    state.counters["curlMs"] = curl * 1000 / static_cast<double>(state.iterations());
    state.counters["MB"] = static_cast<double>(std::accumulate(sizes.begin(), sizes.end(), std::size_t{0})) / 1e6;
    state.counters["connections"] = connections;
    state.counters["curlConnections"] = toolsConnections;
    // Against curl alone, which neither checks nor flushes what it fetched.
    const double goal = state.range(0) == 0 ? 2 : 1.3;
    if (host / curl > goal || connections > 12)
        state.SkipWithError(
            fmt::format("{:.2f} times curl's time (goal {}): {:.0f} against {:.0f} ms; {} connections (goal 12)",
                        host / curl, goal, host * 1000 / 3, curl * 1000 / 3, connections)
                .c_str());
}
BENCHMARK(ManyFiles)->Arg(0)->Arg(20)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// The frames of the start-up panel while a hop of 2,000 files of 1 to 4 KB arrives, in this process, as fast as the
/// frames go, until its version is stored: the longest one, and how long one takes on the whole.
void UpdateFrames(benchmark::State& state)
{
    // Kept apart from the figures, and shown should the update fail.
    const LogCapture log;
    HttpServer server(HttpServer::Connections::KeptOpen);
    PackedGame game;
    server.Serve(game.folder / "out/server");
    game.Pack("1.0.0", {server.Url()});
    game.Launch();
    if (!PackedGame::RunUntilMain())
        throw std::runtime_error("the installed game did not start:\n" + log.text());
    game.Exit();
    Random random(3);
    for (int i = 0; i < 2'000; ++i)
        game.Source(fmt::format("assets/file{}.txt", i), std::string(random.RangeInt(1'000, 4'097), 'x'));
    game.Pack("1.0.1");
    Shell(game, "mv data installed");

    double longest = 0, all = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Shell(game, "rm -rf data && cp -r installed data && sync -f .");
        game.Launch();
        const double seconds = SecondsOf([&] {
            while (SystemInfoHelper::getVersionCode() != "1.0.1" && !Global<Application>().exitStatus) {
                const double frame = SecondsOf([] { PackedGame::Frames(); });
                longest = std::max(longest, frame);
                all += frame;
                ++frames;
            }
        });
        if (!PackedGame::RunUntilMain())
            throw std::runtime_error("the updated game did not start:\n" + log.text());
        game.Exit();
        state.SetIterationTime(seconds);
    }
    state.counters["longestFrameMs"] = longest * 1000;
    state.counters["meanFrameMs"] = all * 1000 / static_cast<double>(frames);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(UpdateFrames)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// From the texts of two lists to the files to fetch, as a hop does it; every tenth digest differs. The lists are in
/// one order, as the packer writes them, or `scattered`.
void Diff(benchmark::State& state, bool scattered)
{
    const std::int64_t count = state.range(0);
    const auto nameOf = [](std::int64_t i) { return fmt::format("bundle_of_stage_{:06}", i); };
    std::string localText, serverText;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string name = nameOf(scattered ? i * 7919 % count : i);
        localText += fmt::format("{}:{}\n", nameOf(i), Md5::Of(nameOf(i)));
        serverText += fmt::format("{}:{}\n", name, Md5::Of(i % 10 ? name : "changed"));
    }
    for (auto _ : state) {
        const FileList server = ParseServerFileList(serverText, ListKind::Hop);
        benchmark::DoNotOptimize(CompareFileMd5(ParseFileList(localText, ListKind::Hop), server));
    }
}
BENCHMARK_CAPTURE(Diff, ordered, false)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Diff, scattered, true)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dischost
