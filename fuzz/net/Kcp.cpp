// A settings byte, then steps: a byte for the time that passes, a byte for a size, and a datagram of that size.
#include "net/wire/Kcp.h"

#include <cstdlib>

using namespace dischost;

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    std::string_view input(data, size);
    const auto take = [&](std::size_t count) {
        const std::string_view taken = input.substr(0, count);
        input.remove_prefix(taken.size());
        return taken;
    };
    const auto takeByte = [&] { return input.empty() ? 0 : static_cast<unsigned char>(take(1)[0]); };

    constexpr int kMtu = 64;
    const int mode = takeByte();
    const KcpSettings settings{.noDelay = mode & 3,
                               .interval = 10,
                               .fastResend = mode >> 2 & 3,
                               .congestionControl = (mode & 16) != 0,
                               .receiveWindow = mode & 32 ? 2 : 32,
                               .mtu = kMtu,
                               .firstSequence = mode & 64 ? 0xfffffffe : 0};
    Kcp kcp(settings, [](std::string_view datagram) {
        if (datagram.size() < Kcp::kHeaderSize || datagram.size() > kMtu)
            std::abort();
    });

    Kcp::Time now = mode & 128 ? 0xffffff00 : 0;
    while (!input.empty()) {
        const int step = takeByte();
        now += static_cast<Kcp::Time>(step * step);
        kcp.Send(std::string(static_cast<std::size_t>(step), 'x'));
        kcp.Update(now);
        // A copy, so that the sanitizer sees a read past its end.
        const std::string_view bytes = take(static_cast<std::size_t>(takeByte()));
        const std::vector<char> datagram(bytes.begin(), bytes.end());
        kcp.Input({datagram.data(), datagram.size()}, now);
        if (step % 2 == 0)
            kcp.Receive();
    }
    return 0;
}
