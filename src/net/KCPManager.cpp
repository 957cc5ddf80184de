/*
 * Updates the listed links and sees closing ones off. A link closed with data still queued moves
 * from ClientArray to waitingClose_, where OnUpdate destroys it once it has drained or waited too
 * long.
 */
#include "net/KCPManager.h"

#include "core/DebugHelper.h"
#include "engine/base/Clock.h"

#include <utility>

namespace dischost {
namespace {

constexpr double kLongestCloseWait = 2;

} // namespace

std::shared_ptr<KwelKcpClient> KCPManager::CreateConnection(std::shared_ptr<KwelKcpClient> link)
{
    link->Connect();
    return Instance().ClientArray->emplace_back(std::move(link));
}

void KCPManager::CloseConnection(const std::shared_ptr<KwelKcpClient>& client, bool needWait)
{
    if (!client || std::erase(*Instance().ClientArray, client) == 0)
        return;
    if (!needWait || client->IsSendListEmpty())
        return client->Destroy();
    client->SetWaitingClose(true);
    Instance().waitingClose_.push_back({client, Global<Clock>().realTime()});
}

void KCPManager::CloseAllConnection()
{
    // The list is emptied before the first link is destroyed, so the loop walks a list that nobody
    // else can change.
    for (const auto& link : std::exchange(*Instance().ClientArray, {}))
        if (link)
            link->Destroy();
}

void KCPManager::OnUpdate()
{
    try {
        Instance().FinishCloses();
        for (const auto& link : *Instance().ClientArray)
            if (link)
                link->OnUpdate();
    } catch (const std::exception& e) {
        DebugHelper::LogError(e.what());
    }
}

void KCPManager::FinishCloses()
{
    // A link parked at 10.0 that never drains is destroyed by the first update after 12.0.
    std::erase_if(waitingClose_, [](const Parked& parked) {
        const bool due =
            parked.link->IsSendListEmpty() || Global<Clock>().realTime() - parked.since > kLongestCloseWait;
        if (due)
            parked.link->Destroy();
        return due;
    });
}

} // namespace dischost
