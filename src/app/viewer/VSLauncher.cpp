#include "app/viewer/VSLauncher.h"

#include "app/ScriptStart.h"
#include "app/viewer/PackagedContent.h"
#include "core/lua/LuaFileManager.h"
#include "engine/base/Application.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

Handle<VSLauncher>& VSLauncher::Instance()
{
    return Global<Handle<VSLauncher>>();
}

void VSLauncher::OnStart()
{
    if (Instance())
        return;
    sceneObject().SurviveSceneLoads();
    Instance() = *this;
    Global<Application>().targetFrameRate = 60;

    const std::string& data = Global<Application>().dataFolder;
    StartScripts(*this, LuaFileManager::HasScripts(data) ? data : PackagedContent::Folder(), [this] { EnterGame(); });
}

void VSLauncher::OnUpdate()
{
    needDoInMainTheard_.Drain();
    luaGameManager_.Call("Update");
}

void VSLauncher::EnterGame()
{
    luaGameManager_ = LuaFileManager::Require("VSGameManager");
    luaGameManager_.Call("EnterGame");
}

} // namespace dischost
