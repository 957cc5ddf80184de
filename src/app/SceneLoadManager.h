#pragma once

#include "engine/scene/SceneLoad.h"
#include "script/LuaRef.h"

namespace dischost {

/// Switches the scene for the scripts: `Global<SceneLoadManager>()`. `tourId` is the stage that the scene belongs to,
/// or 0 for one of the main content. A load that fails leaves the scene as it was and the loader idle.
class SceneLoadManager {
public:
    /// Each gets a list that holds the scene's name.
    LuaFunctionRef OnLevelWasStarted;
    LuaFunctionRef OnLevelWasLoaded;

    void LoadScene(const std::string& sceneName, int tourId);

    /// While another such load runs, the request waits instead, in place of any that waited before.
    void LoadSceneAsync(const std::string& sceneName, int tourId);
    /// Starts the waiting request if the loader is idle. Only the scripts call it.
    void Update();
    void DropWaitingRequest() { next_.reset(); }

    /// From 0 to 1, and 1 while idle.
    float GetLoadingProgress() const { return operation_ ? operation_->progress() : 1; }
    static std::string GetCurrentSceneName();

    /// Calls `OnLevelWasLoaded` for the current scene.
    void BroadcastLuaToShowLogin() const;

private:
    struct Request {
        std::string sceneName;
        int tourId;
    };

    void Begin(const Request& request) const;
    Task Load(Request request);

    std::optional<SceneLoad> operation_;
    std::optional<Request> next_;
    bool loading_ = false;
};

} // namespace dischost
