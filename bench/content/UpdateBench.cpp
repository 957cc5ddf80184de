#include "content/formats/FileList.h"
#include "engine/base/Random.h"
#include "engine/storage/Md5.h"
#include "support/host/PackedGame.h"
#include "support/http/HttpServer.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <chrono>

namespace dischost {
namespace {

template <class Work>
double SecondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Publishes a hop of files of 2 MB, and returns curl's arguments for them.
std::string PublishHop(const PackedGame& game, const HttpServer& server, int count)
{
    const std::string line = "/Android/LV1.0/";
    Random random(1);
    FileList list;
    std::string urls;
    for (int i = 0; i < count; ++i) {
        std::string bytes(2'000'000, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random.Next());
        const std::string name = fmt::format("file{}", i), path = line + "1.0.1/AssetBundle/" + name;
        game.folder.Write("out/server" + path, bytes);
        list.Set(name, Md5::Of(bytes));
        urls += " " + server.Url(path);
    }
    game.folder.Write("out/server" + line + "1.0.1/fileList.txt", FormatFileList(list));
    game.folder.Write("out/server" + line + "version.txt",
                      R"({"forcever": "1.0.0", "hotver": "1.0.1", "jumpver": ["1.0.0=1.0.1"]})");
    sync();
    return urls;
}

/// Runs a shell command in the game's folder, and returns the megabytes that the last launch had at its peak.
double Shell(const PackedGame& game, const std::string& command)
{
    const std::string line = fmt::format("cd '{}' && {}", game.folder.path(), command);
    if (std::system(line.c_str()) != 0)
        throw std::runtime_error("failed: " + line.substr(0, 200));
    return std::atof(game.folder.Read("peak").c_str()) / 1024;
}

/// The whole program, at its usual sixty frames a second, against the tools that do the same with no frames between.
void Hop(benchmark::State& state)
{
    HttpServer server;
    PackedGame game;
    server.Serve(game.folder / "out/server");
    game.Source("scripts/game.lua", R"(function Main()
        local peak = io.open("peak", "w")
        peak:write(io.open("/proc/self/status"):read("*a"):match('VmHWM:%s*(%d+)'))
        peak:close()
        Engine.Application.Quit()
    end)");
    game.Pack("1.0.0", {server.Url()});
    const std::string launch = fmt::format("'{}' --package out/package --data data --headless 2>log", HOST_PROGRAM);
    const double idleMemory = Shell(game, launch + " && mv data installed");
    const std::string urls = PublishHop(game, server, static_cast<int>(state.range(0)));

    double host = 0, tools = 0, memory = 0;
    for (auto _ : state) {
        Shell(game, "rm -rf data plain && cp -r installed data && mkdir plain && sync -f .");
        tools += SecondsOf([&] {
            Shell(game, "cd plain && curl --no-progress-meter --fail --parallel --parallel-max 6 --remote-name-all" +
                            urls + " && md5sum * >../sums && sync *");
        });
        const double seconds = SecondsOf([&] { memory = Shell(game, launch); });
        host += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["timesCurl"] = host / tools;
    state.counters["extraPeakMB"] = memory - idleMemory;
}
BENCHMARK(Hop)->Arg(25)->Arg(100)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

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
