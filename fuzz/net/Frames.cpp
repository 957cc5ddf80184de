// A byte stream from a server. It must give the same messages whole as in chunks, whose size is its first byte.
#include "engine/base/Log.h"
#include "net/wire/ByteBuffer.h"

#include <cstdlib>

using namespace dischost;

namespace {

// A schema's place in this array is the protocol id it is registered under.
constexpr std::string_view kSchemas[] = {
    R"({"Table":[{},{"Name":"a","Type":3},{"Name":"b","Type":5},{"Name":"c","Type":7},{"Name":"d","Type":10},
        {"Name":"Time","Type":11},{"Name":"f","Type":13},{"Name":"g","Type":18},{"Name":"h","Type":14}]})",
    R"({"Table":[{},{"Name":"code","Type":9},{"Name":"lists","Type":101,"Table":[{"Type":101,"Table":[{"Type":18}]}]},
        {"Name":"records","Type":102,"Table":[{"Name":"n","Type":6},{"Name":"s","Type":18}]}]})",
    R"({"Table":[{},{"Name":"variants","Type":103,"Table":[{"Name":"t","Type":6,"EnumList":[0,1,2]},
        {"Name":"A","Table":[{"Name":"x","Type":13}]},{"Name":"B"}]}]})",
};

std::string Transcript(const ProtocolFactory& factory, std::string_view stream, std::size_t chunkSize)
{
    // A buffer of its own for each pass, so that no unfinished message carries over from the
    // other.
    ByteBuffer buffer(factory);
    std::string transcript;
    for (std::size_t at = 0; at < stream.size(); at += chunkSize) {
        const ByteBuffer::Batch batch = buffer.ReadProtocol(stream.substr(at, chunkSize));
        for (const RltLuaMessage& message : batch.messages)
            transcript += message.text;
        // Nothing after a break is fed in. The word goes behind the messages read so far, so the
        // two passes must agree on what came before the break as well.
        if (batch.broken)
            return transcript + "broken";
    }
    return transcript;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Log::Redirect([](Log::Level, std::string_view) {});
    ProtocolFactory factory;
    for (std::uint16_t id = 0; id < std::size(kSchemas); ++id)
        factory.AddLuaProto(id, kSchemas[id]);

    const std::string_view stream(data + 1, size - 1);
    // The stream is one byte shorter than size, so the first pass takes it in a single chunk. The
    // second uses 1 to 256 bytes: 0xff gives 256, where a signed char would give -1 and so a chunk
    // of 0, and the loop would never advance.
    if (Transcript(factory, stream, size) != Transcript(factory, stream, 1u + static_cast<unsigned char>(data[0])))
        std::abort();
    return 0;
}
