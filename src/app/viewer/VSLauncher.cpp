#include "app/viewer/VSLauncher.h"

#include "app/BootStates.h"
#include "app/GameLauncher.h"
#include "app/Restart.h"
#include "app/ScriptStart.h"
#include "app/viewer/PackagedContent.h"
#include "content/DataFolder.h"
#include "content/PathConst.h"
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
    // The viewer enters no boot state itself, but a machine that the scripts make has them.
    InstallBootStates();
    // Without a main launcher, this one runs the main queue, through which the scripts' restart requests come.
    if (!GameLauncher::instance())
        GameManager::Instance().restart = [](RestartKind kind) {
            if (VSLauncher* viewer = Instance().get())
                viewer->Restart(kind);
        };
    StartScripts();
}

void VSLauncher::OnUpdate()
{
    needDoInMainTheard_.Drain();
    if (!GameLauncher::instance() && Instance().get() == this)
        GameManager::Instance().Update();
    luaGameManager_.Call("Update");
}

void VSLauncher::StartScripts()
{
    const std::string installed = PathConst::InDataFolder(PathConst::fileListName);
    if (LuaFileManager::HasScripts(installed))
        dischost::StartScripts(*this, Global<Application>().dataFolder, installed, [this] { EnterGame(); });
    else
        dischost::StartScripts(*this, PackagedContent::Folder(), PathConst::InPackage(PathConst::fileListName),
                               [this] { EnterGame(); });
}

void VSLauncher::EnterGame()
{
    luaGameManager_ = LuaFileManager::Require("VSGameManager");
    luaGameManager_.Call("EnterGame");
}

void VSLauncher::Restart(RestartKind kind)
{
    // The start-up panel, which the other form shows while it clears the content, has no place here.
    TearDownScripts(RestartKind::KeepContent);
    if (kind == RestartKind::CleanCache)
        DataFolder::Clear();
    StartScripts();
}

} // namespace dischost
