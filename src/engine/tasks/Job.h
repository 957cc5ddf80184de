#pragma once

#include "engine/base/Clock.h"
#include "engine/base/Global.h"
#include "engine/tasks/PendingWork.h"

#include <future>

namespace dischost {

/// A function that runs on a thread of its own, for a task to await. Dropping it waits for the function to return, so
/// keep that short: one file, one picture.
template <class Result>
class Job {
public:
    template <class Function>
    explicit Job(Function function) : result_(std::async(std::launch::async, std::move(function)))
    {}

    /// Never in the frame that started it, however quick the thread is.
    bool IsDone() const { return Global<Clock>().frameCount() != frame_ && HasReturned(); }

    /// Once: gives what the function returned, or throws what it threw.
    Result Take() { return result_.get(); }

private:
    bool HasReturned() const
    {
        return !result_.valid() || result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    std::future<Result> result_;
    std::int64_t frame_ = Global<Clock>().frameCount();
    PendingWork::Mark mark_{[this] { return HasReturned(); }};
};

} // namespace dischost
