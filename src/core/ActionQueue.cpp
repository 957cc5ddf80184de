/*
 * Other threads add to a list under the lock; the draining thread moves that to a second list,
 * which it works off unlocked.
 */
#include "core/ActionQueue.h"

#include "engine/base/ScopeExit.h"

namespace dischost {

void ActionQueue::Add(Action action)
{
    if (!action)
        return;
    const std::lock_guard lock(mutex_);
    (drainer_ == std::this_thread::get_id() ? due_ : waiting_).push_back(std::move(action));
}

void ActionQueue::Drain()
{
    std::unique_lock lock(mutex_);
    std::move(waiting_.begin(), waiting_.end(), std::back_inserter(due_));
    waiting_.clear();
    // An action may drain again, so the outer drainer is restored rather than cleared.
    const ScopeExit finish([this, outer = std::exchange(drainer_, std::this_thread::get_id())] {
        const std::lock_guard again(mutex_);
        drainer_ = outer;
    });
    lock.unlock();

    while (!due_.empty()) {
        // Taken out first, so an action that throws is not run again.
        const Action action = std::move(due_.front());
        due_.pop_front();
        action();
    }
}

} // namespace dischost
