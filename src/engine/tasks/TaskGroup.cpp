#include "engine/tasks/TaskGroup.h"

#include "engine/base/Global.h"
#include "engine/tasks/Scheduler.h"

namespace dischost {

bool TaskHandle::IsDone() const
{
    const auto task = task_.lock();
    return !task || task->IsDone();
}

void TaskHandle::Stop() const
{
    if (const auto task = task_.lock())
        task->Stop();
}

TaskHandle TaskGroup::Start(Task task)
{
    if (tasks_.size() == tasks_.capacity())
        std::erase_if(tasks_, [](const TaskHandle& handle) { return handle.IsDone(); });
    const auto running = Global<Scheduler>().Add(std::move(task));
    tasks_.push_back(TaskHandle(running));
    running->Step();
    return TaskHandle(running);
}

void TaskGroup::StopAll()
{
    for (const TaskHandle& task : std::exchange(tasks_, {}))
        task.Stop();
}

} // namespace dischost
