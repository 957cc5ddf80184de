#include "net/TcpBattleClientHelper.h"

#include "core/lua/LuaFileManager.h"

namespace dischost {

void TcpBattleClientHelper::Connect(std::string ip, int port)
{
    if (link().GetClientState() == KwelTcpClient::kConnecting)
        return;
    link().Disconnect();
    Global<TcpBattleClientHelper>().link_ = MakeLink(std::move(ip), port);
    link().Connect();
}

KwelTcpClient& TcpBattleClientHelper::link()
{
    return *Global<TcpBattleClientHelper>().link_;
}

std::shared_ptr<KwelTcpClient> TcpBattleClientHelper::MakeLink(std::string ip, int port)
{
    // An error reaches the scripts twice: without an argument, and then like every close with the time of the last
    // heartbeat answer, of which there never is one.
    const LinkCallbacks callbacks{
        .onConnect = [](bool connected) { LuaFileManager::Call("KcpServerUtils.OnConnected", connected); },
        .onDisconnect = [](KwelSocketDisconnectReason) { LuaFileManager::Call("KcpServerUtils.OnClose"); },
    };
    auto made =
        std::make_shared<KwelTcpClient>(std::move(ip), port, callbacks, KwelTcpClient::Options{.needHeartBeat = false});
    made->onClose = [] { LuaFileManager::Call("KcpServerUtils.OnClose", 0); };
    return made;
}

} // namespace dischost
