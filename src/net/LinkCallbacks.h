#pragma once

#include "engine/base/Enum.h"
#include "net/wire/ProtocolFactory.h"

#include <functional>

namespace dischost {

enum class KwelSocketDisconnectReason {
    HeartBeatTimeOut = 1,
    ErrorClose,
    KcpTimeOut,
    KcpError,
    KcpHeartBeatTimeOut,
};
DISCHOST_ENUM(KwelSocketDisconnectReason, HeartBeatTimeOut, ErrorClose, KcpTimeOut, KcpError, KcpHeartBeatTimeOut)

/// The script functions of a game-server link. Any may be absent. They are called from the main-thread queue, and only
/// while there is a Lua state.
struct LinkCallbacks {
    using Connect = std::function<void(bool connected)>;
    using Message = std::function<void(int id, const std::string& text)>;
    using Disconnect = std::function<void(KwelSocketDisconnectReason)>;
    using ServerTime = std::function<void(std::int64_t seconds)>;

    Connect onConnect;
    Message onMessage;
    Disconnect onDisconnect;
    ServerTime setServerTime;
};

/// Its schema, like any other, comes from the scripts.
inline ReqLuaMessage HeartBeatRequest(std::uint16_t id)
{
    return {id, R"({"ID":)" + std::to_string(id) + "}"};
}

} // namespace dischost
