#pragma once

#include "engine/tasks/Task.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace dischost {

/// A started task, with the chain of tasks that it is awaiting.
class RunningTask {
public:
    explicit RunningTask(Task task);

    bool IsDone() const { return done_; }
    bool IsDue(bool atFrameEnd) const;

    /// Runs it until it waits or ends.
    void Step();
    void Stop();

private:
    void NoteDeadline(const Task::Wait& wait);

    std::optional<Task> root_;
    std::vector<Task::Coroutine> chain_;
    std::int64_t frame_ = 0;
    double deadline_ = 0;
    bool stepping_ = false;
    bool done_ = false;
};

/// Resumes every task whose wait is over, in the order they were started: `Global<Scheduler>()`.
class Scheduler {
public:
    std::shared_ptr<RunningTask> Add(Task task);

    void Resume() { ResumeDue(false); }
    void ResumeAtFrameEnd() { ResumeDue(true); }

    void OnScopeEnd();

private:
    void ResumeDue(bool atFrameEnd);

    std::vector<std::shared_ptr<RunningTask>> tasks_;
};

} // namespace dischost
