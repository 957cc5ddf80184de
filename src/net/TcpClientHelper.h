#pragma once

#include "core/Singleton.h"
#include "net/KwelTcpClient.h"
#include "net/LinkList.h"

namespace dischost {

/// Makes the TCP links and drives their heartbeats. Closing a link here calls no script function.
class TcpClientHelper : public Singleton<TcpClientHelper> {
public:
    /// What the developer's server picker chose. Only the scripts read them.
    std::string address;
    int port = -1;
    LinkList<KwelTcpClient> ClientArray = MakeLinkList<KwelTcpClient>();

    /// Starts connecting `link`, and lists it.
    static std::shared_ptr<KwelTcpClient> CreateConnection(std::shared_ptr<KwelTcpClient> link);
    /// Does nothing to a link that is not listed.
    static void CloseConnection(const std::shared_ptr<KwelTcpClient>& client);
    static void CloseAllConnection();
    static void OnUpdate();
};

} // namespace dischost
