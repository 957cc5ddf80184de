#pragma once

#include "core/StateBase.h"
#include "engine/scene/Component.h"

namespace dischost {

/// Starts the application and runs its main loop. It stands in the first scene and outlasts every later one; of
/// several, only the first to start acts.
class GameLauncher final : public Component {
public:
    /// Absent until it has started. The scripts' tasks run on it, and a restart stops all that do.
    static Handle<GameLauncher>& instance();

    std::vector<StateBaseConfigure> gameStates;

    void Declare(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

private:
    bool IsTheInstance() const { return instance().get() == this; }
};

} // namespace dischost
