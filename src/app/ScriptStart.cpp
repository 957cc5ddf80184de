#include "app/ScriptStart.h"

#include "app/ExitStatus.h"
#include "app/bindings/LuaBinder.h"
#include "core/lua/LuaFileManager.h"
#include "engine/base/Application.h"

namespace dischost {

void StartScripts(Component& launcher, const std::string& folder, const std::string& fileList,
                  const std::function<void()>& handOver)
{
    LuaFileManager& host = LuaFileManager::Instance();
    const bool wasStarted = host.HasInit;
    bool isStart = false;
    try {
        host.bind = LuaBinder::Bind;
        host.Init(launcher, folder, fileList);
        // The hand-over that follows the start belongs to it: the viewer's module, say, without which nothing runs.
        // Later ones, from a machine that the scripts made, fail as any call of a state's module does.
        isStart = !wasStarted && host.HasInit;
        if (isStart)
            handOver();
    } catch (const std::exception&) {
        if (Global<Application>().headless && (isStart || !host.HasInit))
            Global<Application>().Quit(ExitStatus::kScriptsFailed);
        throw;
    }
    if (!isStart)
        handOver();
}

} // namespace dischost
