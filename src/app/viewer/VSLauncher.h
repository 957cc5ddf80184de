#pragma once

#include "core/ActionQueue.h"
#include "core/GameManager.h"
#include "engine/scene/Component.h"
#include "script/LuaRef.h"

namespace dischost {

/// Starts the scene viewer: the scripts alone, led by their module "VSGameManager", entering no boot state, with no
/// content update or network. They come from the data folder or, while that has none, from the package. A restart that
/// they ask for starts them again at once, with no content check.
class VSLauncher final : public Component {
public:
    /// The first one that started. It carries the looper and the scripts' tasks.
    static Handle<VSLauncher>& Instance();

    /// From any thread.
    void AddActionDoInMainThread(Action action) { needDoInMainTheard_.Add(std::move(action)); }

    void OnStart() override;
    void OnUpdate() override;

private:
    void StartScripts();
    void EnterGame();
    void Restart(RestartKind kind);

    ActionQueue needDoInMainTheard_;
    LuaTableRef luaGameManager_;
};

} // namespace dischost
