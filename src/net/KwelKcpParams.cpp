#include "net/KwelKcpParams.h"

namespace dischost {

KcpSettings KwelKcpParams::ProtocolSettings(int conv) const
{
    KcpSettings settings{.conversation = static_cast<std::uint32_t>(conv), .mtu = Mtu, .minRto = MinRto};
    if (Nodelay >= 0) {
        settings.noDelay = Nodelay;
        settings.minRto = Nodelay != 0 ? 30 : 100;
    }
    if (Interval >= 0)
        settings.interval = Interval;
    if (Resend >= 0)
        settings.fastResend = Resend;
    if (Nc >= 0)
        settings.congestionControl = Nc == 0;
    if (Sndwnd > 0)
        settings.sendWindow = Sndwnd;
    if (Rcvwnd > 0)
        settings.receiveWindow = Rcvwnd;
    return settings;
}

} // namespace dischost
