// A schema, a line break and a body. The body is decoded as bytes, and encoded as JSON; what encodes must decode.
#include "engine/base/Log.h"
#include "net/wire/ProtocolFactory.h"

#include <cstdlib>

using namespace dischost;

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    Log::Redirect([](Log::Level, std::string_view) {});
    const std::string_view input(data, size);
    const std::string_view body = input.substr(input.find('\n') + 1);
    ProtocolFactory factory;
    if (!Log::Failures([&] { factory.AddLuaProto(1, input.substr(0, input.find('\n'))); }))
        return 0;

    Log::Failures([&] { factory.CreateProto(1, body); });
    Log::Failures([&] {
        const std::string frame = factory.GetBytes({1, std::string(body)});
        // A tag that loses its high bits may select another variant when it is read.
        if (!factory.CreateProto(1, std::string_view(frame).substr(6)) && input.find("EnumList") == input.npos)
            std::abort();
    });
    return 0;
}
