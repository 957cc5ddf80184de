#pragma once

#include "core/Singleton.h"
#include "net/KwelKcpClient.h"
#include "net/LinkList.h"

namespace dischost {

/// Makes the KCP links and drives their heartbeats. Closing a link here calls no script function.
class KCPManager : public Singleton<KCPManager> {
public:
    LinkList<KwelKcpClient> ClientArray = MakeLinkList<KwelKcpClient>();

    /// Connects `link`, and lists it.
    static std::shared_ptr<KwelKcpClient> CreateConnection(std::shared_ptr<KwelKcpClient> link);
    /// Does nothing to a link that is not listed. With `needWait` the link falls silent, and what it has queued gets
    /// up to two real seconds to leave.
    static void CloseConnection(const std::shared_ptr<KwelKcpClient>& client, bool needWait = false);
    /// Those that wait to close go on waiting.
    static void CloseAllConnection();
    static void OnUpdate();

private:
    struct Parked {
        std::shared_ptr<KwelKcpClient> link;
        double since;
    };

    void FinishCloses();

    std::vector<Parked> waitingClose_;
};

} // namespace dischost
