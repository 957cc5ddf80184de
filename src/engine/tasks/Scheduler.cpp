#include "engine/tasks/Scheduler.h"

#include "engine/base/Clock.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"

namespace dischost {

using Wait = Task::Wait;

RunningTask::RunningTask(Task task) : root_(std::move(task)), chain_{root_->coroutine_} {}

bool RunningTask::IsDue(bool atFrameEnd) const
{
    if (done_ || stepping_)
        return false;
    const Wait& wait = chain_.back().promise().wait;
    if (atFrameEnd || wait.kind == Wait::FrameEnd)
        return atFrameEnd && wait.kind == Wait::FrameEnd;
    const Clock& clock = Global<Clock>();
    if (clock.frameCount() == frame_)
        return false;
    switch (wait.kind) {
    case Wait::GameTime: return !(clock.time() < deadline_);
    case Wait::RealTime: return !(clock.realTime() < deadline_);
    case Wait::Poll: return wait.isDone(wait.subject);
    default: return true;
    }
}

void RunningTask::Step()
{
    stepping_ = true;
    while (!done_) {
        const Task::Coroutine current = chain_.back();
        current.resume();
        const Task::promise_type& promise = current.promise();
        if (current.done()) {
            chain_.pop_back();
            done_ |= chain_.empty();
            if (chain_.empty() && promise.failure)
                Log::Failures([&] { std::rethrow_exception(promise.failure); });
        } else if (promise.wait.kind == Wait::Child) {
            chain_.push_back(Task::Coroutine::from_address(promise.wait.subject));
        } else {
            NoteDeadline(promise.wait);
            break;
        }
    }
    stepping_ = false;
    if (done_)
        root_.reset();
}

void RunningTask::Stop()
{
    if (!std::exchange(done_, true) && !stepping_)
        root_.reset();
}

void RunningTask::NoteDeadline(const Wait& wait)
{
    const Clock& clock = Global<Clock>();
    frame_ = clock.frameCount();
    deadline_ = wait.seconds + (wait.kind == Wait::RealTime ? clock.realTime() : clock.time());
}

std::shared_ptr<RunningTask> Scheduler::Add(Task task)
{
    return tasks_.emplace_back(std::make_shared<RunningTask>(std::move(task)));
}

void Scheduler::OnScopeEnd()
{
    for (std::size_t i = 0; i < tasks_.size(); ++i)
        tasks_[i]->Stop();
}

void Scheduler::ResumeDue(bool atFrameEnd)
{
    // Tasks started meanwhile have had their first step, and wait for the next turn.
    for (std::size_t i = 0, count = tasks_.size(); i < count; ++i)
        if (tasks_[i]->IsDue(atFrameEnd))
            tasks_[i]->Step();
    std::erase_if(tasks_, [](const auto& task) { return task->IsDone(); });
}

} // namespace dischost
