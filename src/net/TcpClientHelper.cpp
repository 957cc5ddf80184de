/*
 * Keeps the shared list of TCP links: connecting adds a link, closing removes it before
 * disconnecting it, and `OnUpdate` passes each update on.
 */
#include "net/TcpClientHelper.h"

#include <utility>

namespace dischost {

std::shared_ptr<KwelTcpClient> TcpClientHelper::CreateConnection(std::shared_ptr<KwelTcpClient> link)
{
    link->Connect();
    return Instance().ClientArray->emplace_back(std::move(link));
}

void TcpClientHelper::CloseConnection(const std::shared_ptr<KwelTcpClient>& client)
{
    if (client && std::erase(*Instance().ClientArray, client) > 0)
        client->Disconnect();
}

void TcpClientHelper::CloseAllConnection()
{
    // The list is emptied first, so the loop runs over a detached copy that `Disconnect` cannot
    // alter.
    for (const auto& link : std::exchange(*Instance().ClientArray, {}))
        if (link)
            link->Disconnect();
}

void TcpClientHelper::OnUpdate()
{
    for (const auto& link : *Instance().ClientArray)
        if (link)
            link->OnUpdate();
}

} // namespace dischost
