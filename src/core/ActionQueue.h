#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace dischost {

using Action = std::function<void()>;

/// Carries work from any thread to the one that drains it, in the order it was added.
///
/// No lock is held while an action runs, so an action may join a thread that is adding one. What other threads add
/// meanwhile waits for the next drain: however busy they are, a drain ends.
class ActionQueue {
public:
    /// An empty action is ignored.
    void Add(Action action);

    /// Runs the actions, and those that they add. One that throws ends the drain; the rest wait for the next.
    void Drain();

private:
    std::mutex mutex_;
    std::thread::id drainer_;
    std::deque<Action> waiting_;
    std::deque<Action> due_; ///< only the drainer touches it
};

} // namespace dischost
