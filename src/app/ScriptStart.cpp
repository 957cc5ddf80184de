#include "app/ScriptStart.h"

#include "app/ExitStatus.h"
#include "app/bindings/LuaBinder.h"
#include "core/lua/LuaFileManager.h"
#include "engine/base/Application.h"

namespace dischost {

void StartScripts(Component& launcher, const std::string& folder, const std::string& fileList,
                  const std::function<void()>& handOver)
{
    try {
        LuaFileManager::Instance().bind = LuaBinder::Bind;
        LuaFileManager::Instance().Init(launcher, folder, fileList);
        handOver();
    } catch (const std::exception&) {
        if (Global<Application>().headless)
            Global<Application>().Quit(ExitStatus::kScriptsFailed);
        throw;
    }
}

} // namespace dischost
