#pragma once

#include "core/ActionQueue.h"
#include "engine/scene/Component.h"
#include "script/LuaRef.h"

namespace dischost {

/// Starts the scene viewer: the scripts alone, led by their module "VSGameManager", with no boot states, content
/// update, network or restart. They come from the data folder or, while that has none, from the package.
class VSLauncher final : public Component {
public:
    /// The first one that started. It carries the looper and the scripts' tasks.
    static Handle<VSLauncher>& Instance();

    /// From any thread.
    void AddActionDoInMainThread(Action action) { needDoInMainTheard_.Add(std::move(action)); }

    void OnStart() override;
    void OnUpdate() override;

private:
    void EnterGame();

    ActionQueue needDoInMainTheard_;
    LuaTableRef luaGameManager_;
};

} // namespace dischost
