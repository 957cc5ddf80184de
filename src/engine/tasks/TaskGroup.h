#pragma once

#include "engine/tasks/Task.h"

#include <vector>

namespace dischost {

class RunningTask;

/// A started task. Dropping the handle does not stop it. Another task can await it.
class TaskHandle {
public:
    TaskHandle() = default;

    /// Whether it has ended, failed or been stopped. True of an empty handle.
    bool IsDone() const;

    /// A task that is stopped from inside itself runs on until it next waits.
    void Stop() const;

private:
    friend class TaskGroup;
    explicit TaskHandle(std::weak_ptr<RunningTask> task) : task_(std::move(task)) {}

    std::weak_ptr<RunningTask> task_;
};

/// The owner of some tasks, which stop when it goes.
class TaskGroup {
public:
    TaskGroup() = default;
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;
    ~TaskGroup() { StopAll(); }

    /// Runs the task's first step at once. What a task throws ends it and is logged.
    TaskHandle Start(Task task);

    void StopAll();

private:
    std::vector<TaskHandle> tasks_;
};

} // namespace dischost
