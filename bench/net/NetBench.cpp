/*
 * Measures three costs of the network code: turning messages into frames and back, cutting a byte
 * stream into frames, and keeping an idle KCP link. The first two feed a ByteBuffer from memory,
 * without a socket. The codec and the link are judged by processor time through CpuSeconds, the
 * splitting by the library's own timing and a byte rate.
 */
#include "engine/base/Global.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "net/KcpClient.h"
#include "net/wire/ByteBuffer.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <thread>

namespace dischost {
namespace {

// The clock counts the processor time of the whole process, so work on other threads during the
// action is included and sleeping costs nothing.
template <class Action>
double CpuSeconds(Action action)
{
    const std::clock_t start = std::clock();
    action();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

/// Registers a message of 19 scalars and a list of 10 records, and returns the text of one.
std::string RegisterMessage(ProtocolFactory& factory, std::uint16_t id)
{
    // Each type number stands beside a sample value for it. The five are used in turn, so field7
    // takes the third, 12.375.
    const std::pair<int, Json> scalars[] = {
        {9, 123456}, {18, "a player's name"}, {13, 12.375}, {3, true}, {11, 1'700'000'000'000}};
    // Fills the table and the record together, so that the names and types declared match the
    // values sent.
    const auto addFields = [&](Json& table, Json& record, int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name = "field" + std::to_string(i);
            table.push_back({{"Name", name}, {"Type", scalars[i % 5].first}});
            record[name] = scalars[i % 5].second;
        }
    };
    // The message's table opens with an empty object ahead of its fields, the record's table does
    // not. The other values start as null and become an array or an object on first use.
    Json fields = Json::array({Json::object()}), recordFields, message, record;
    addFields(fields, message, 19);
    addFields(recordFields, record, 5);
    fields.push_back({{"Name", "records"}, {"Type", 102}, {"Table", recordFields}});
    // Ten copies of a record of 5 fields, so with its own 19 a message carries 69 scalars.
    message["records"] = Json::array_t(10, record);
    factory.AddLuaProto(id, Json{{"Table", fields}}.dump());
    return message.dump();
}

/// From text to a frame and back to text, against parsing and writing the text alone. The aim is a ratio below 2.
void CodecAgainstPlainJson(benchmark::State& state)
{
    const auto id = static_cast<std::uint16_t>(state.range());
    ProtocolFactory factory;
    const ReqLuaMessage message{id, RegisterMessage(factory, id)};
    // An indent of -1 makes dump write everything on one line.
    const int indent = id <= ProtocolFactory::TCP_LUA_PROTO_MAX ? 2 : -1;
    ByteBuffer buffer(factory);
    double codec = 0, plain = 0;
    for (auto _ : state) {
        codec += CpuSeconds([&] {
            for (int i = 0; i < 100; ++i)
                benchmark::DoNotOptimize(buffer.ReadProtocol(factory.GetBytes(message)).messages.at(0));
        });
        plain += CpuSeconds([&] {
            for (int i = 0; i < 100; ++i)
                benchmark::DoNotOptimize(Json::parse(message.Data).dump(indent));
        });
    }
    state.counters["ratio"] = codec / plain;
    // An iteration handles 100 messages, so the seconds are multiplied by 1e6 / 100. Half a second
    // over 100 iterations is 50 microseconds a message.
    state.counters["us_per_message"] = codec * 1e4 / static_cast<double>(state.iterations());
}
BENCHMARK(CodecAgainstPlainJson)->ArgName("id")->Arg(1200)->Arg(12000)->Unit(benchmark::kMillisecond);

/// At one chunk size, the cost of a byte must not grow with the size of the frames.
void Splitting(benchmark::State& state)
{
    const auto frameSize = static_cast<std::size_t>(state.range(0));
    const auto chunkSize = static_cast<std::size_t>(state.range(1));
    std::string frame(frameSize, '\0');
    // The prefix counts the bytes after itself: a frame of 64 bytes says 60.
    const auto length = static_cast<std::int32_t>(frameSize - sizeof(std::int32_t));
    std::memcpy(frame.data(), &length, sizeof length);
    std::string stream;
    // All three frame sizes divide 1 MiB, so the stream ends on a whole frame and no partial one
    // is carried into the next pass over it.
    while (stream.size() < 1 << 20)
        stream += frame;

    // Keeps whatever the reader logs out of the output; the sink returned here is put back at the
    // end.
    const Log::Sink log = Log::Redirect([](Log::Level, std::string_view) {});
    const ProtocolFactory factory;
    ByteBuffer buffer(factory);
    for (auto _ : state)
        for (std::size_t at = 0; at < stream.size(); at += chunkSize)
            benchmark::DoNotOptimize(buffer.ReadProtocol(std::string_view(stream).substr(at, chunkSize)));
    state.SetBytesProcessed(state.iterations() * std::ssize(stream));
    Log::Redirect(log);
}
BENCHMARK(Splitting)->ArgNames({"frame", "chunk"})->ArgsProduct({{64, 4096, 131072}, {1, 1400, 65536}});

/// An idle TCP link only waits on its socket; a KCP link keeps stepping.
void IdleKcpLink(benchmark::State& state)
{
    const GlobalScope scope;
    // Nothing is sent through the link. It has to stay alive during the sleep, since its own
    // upkeep is what is measured: 0.03 seconds of processor time in 3 seconds is 1 percent.
    const KcpClient link("127.0.0.1", 9, 1, KwelKcpParams(), {});
    constexpr std::chrono::seconds kSpan(3);
    for (auto _ : state)
        state.counters["percent_of_a_core"] =
            100 * CpuSeconds([&] { std::this_thread::sleep_for(kSpan); }) / static_cast<double>(kSpan.count());
}
BENCHMARK(IdleKcpLink)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace dischost
