#pragma once

#include "core/ActionQueue.h"
#include "core/Singleton.h"
#include "core/StateMachine.h"

#include <atomic>

namespace dischost {

enum class RestartKind { KeepContent, CleanCache };

/// The main loop, with the boot state machine and the queue through which other threads reach the main thread.
class GameManager : public Singleton<GameManager> {
public:
    /// Whether this is a test build. Only the scripts set it.
    bool isTest = false;
    /// 0 product, 1 sandbox, 2 test, 3 dev.
    int serverType = 0;
    StateType defaultGameState = StateType::GAME_STATE_LAUNCHER;
    /// Null until `Init`, and the scripts may replace it.
    std::shared_ptr<StateMachine> stateMachine;

    /// What follows the state machine in each frame. The application puts its own steps around the drain.
    std::function<void(ActionQueue&)> pump = &ActionQueue::Drain;
    /// Tears down what the scripts built and goes back to the content check. The application installs it.
    std::function<void(RestartKind)> restart;

    /// Builds a new state machine and enters `defaultGameState`.
    void Init(const std::vector<StateBaseConfigure>& gameStates);

    /// What a state or an action throws ends the pass and reaches the caller.
    void Update();
    void FixedUpdate();

    /// Any thread may call these two.
    void AddActionDoInMainThread(Action action) { needDoInMainTheard_.Add(std::move(action)); }
    /// Queues a restart. Requests that are waiting together make one, which cleans the cache if any of them asked.
    void RequestRestart(RestartKind kind);

private:
    ActionQueue needDoInMainTheard_;
    std::atomic<unsigned> restartRequests_ = 0; ///< a bit for each kind
};

} // namespace dischost
