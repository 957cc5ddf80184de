#pragma once

#include "net/wire/Kcp.h"

namespace dischost {

/// What the scripts choose for a KCP link. A negative protocol setting, or a window of 0, keeps the protocol's own.
struct KwelKcpParams {
    int Nodelay = 1;
    /// In milliseconds.
    int Interval = 10;
    int Resend = 2;
    /// Not 0: no congestion control.
    int Nc = 1;
    int Sndwnd = 64;
    int Rcvwnd = 64;
    /// Seconds without a datagram, after the first, until the server counts as dead. 0: never.
    int TimeOut = 10;
    int Mtu = 1400;
    /// In milliseconds. It counts only where `Nodelay` is negative, which otherwise decides: 100 for 0, else 30.
    int MinRto = 40;

    std::uint16_t ReqHeartBeatID = 10009;
    std::uint16_t RltHeartBeatID = 10010;
    bool NeedCSHeartBeat = true;
    /// Both in real seconds.
    float HeartBeatInterval = 5;
    float HeartBeatTimeout = 10;
    /// Heartbeat answers also go to the message function.
    bool NeedLuaHeartbeatFunc = false;

    /// Milliseconds of rest before each step of the transport.
    int ThreadSleepTime = 50;
    /// After each step, wait up to 10 ms more unless there is new work.
    bool UdpOpenWhile = true;

    KcpSettings ProtocolSettings(int conv) const;
};

} // namespace dischost
