#pragma once

#include "net/KwelTcpClient.h"

namespace dischost {

/// One TCP link that only sends. It has no heartbeat, outlasts a restart, and reports to the script functions
/// KcpServerUtils.OnConnected and KcpServerUtils.OnClose.
class TcpBattleClientHelper {
public:
    /// Does nothing while a connect is under way.
    static void Connect(std::string ip, int port);

    /// For everything else: sending, closing, the state and the transport.
    static KwelTcpClient& link();

private:
    static std::shared_ptr<KwelTcpClient> MakeLink(std::string ip, int port);

    std::shared_ptr<KwelTcpClient> link_ = MakeLink("", 0);
};

} // namespace dischost
