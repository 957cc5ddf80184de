/*
 * Loads scenes at once or as a coroutine, telling the scripts before and after. Both ways go
 * through Begin, which announces the scene and then loads its bundle. An asynchronous request
 * passes through next_, and Update hands it to Load when no other is running.
 */
#include "app/SceneLoadManager.h"

#include "content/Common.h"
#include "content/ResourcesManager.h"
#include "core/CoroutineManager.h"
#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/scene/World.h"

namespace dischost {
namespace {

void Tell(const LuaFunctionRef& callback, const std::string& sceneName)
{
    Common::CallLuaFunction(callback, std::vector{sceneName});
}

} // namespace

void SceneLoadManager::LoadScene(const std::string& sceneName, int tourId)
{
    Begin({sceneName, tourId});
    dischost::LoadScene(sceneName);
    Tell(OnLevelWasLoaded, sceneName);
}

void SceneLoadManager::LoadSceneAsync(const std::string& sceneName, int tourId)
{
    next_ = Request{sceneName, tourId};
    Update();
}

void SceneLoadManager::Update()
{
    // next_ is emptied before Load starts, so a request made from a callback during the load is
    // kept. Load takes its request by value, since the coroutine outlives this call.
    if (next_ && !loading_)
        CoroutineManager::StartCoroutine(Load(*std::exchange(next_, {})));
}

std::string SceneLoadManager::GetCurrentSceneName()
{
    return Global<World>().sceneName;
}

void SceneLoadManager::BroadcastLuaToShowLogin() const
{
    Tell(OnLevelWasLoaded, GetCurrentSceneName());
}

/// What both kinds of load do before the engine takes over.
void SceneLoadManager::Begin(const Request& request) const
{
    Tell(OnLevelWasStarted, request.sceneName);
    ResourcesManager::LoadSceneAssetBundle(request.sceneName, request.tourId);
}

Task SceneLoadManager::Load(Request request)
{
    loading_ = true;
    // Runs on success, on failure and when a suspended load is destroyed, so the loader cannot
    // stay busy.
    const ScopeExit idle([this] {
        operation_.reset();
        loading_ = false;
    });
    Begin(request);
    const SceneLoad& load = operation_.emplace(request.sceneName);
    co_await load;
    if (!load.error().empty())
        Fail("{}", load.error());
    // loading_ is still true here, so an asynchronous request made in this callback waits for a
    // later Update.
    Tell(OnLevelWasLoaded, request.sceneName);
}

} // namespace dischost
