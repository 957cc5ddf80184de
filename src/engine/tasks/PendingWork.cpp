#include "engine/tasks/PendingWork.h"

#include "engine/base/Global.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace dischost {

PendingWork::Mark::Mark(std::function<bool()> isDone) : isDone_(std::move(isDone))
{
    Global<PendingWork>().marks_.push_back(this);
}

PendingWork::Mark::~Mark()
{
    std::erase(Global<PendingWork>().marks_, this);
}

void PendingWork::Await(double seconds) const
{
    using std::chrono::steady_clock;
    const auto isDone = [](const Mark* mark) { return mark->isDone_(); };
    const auto deadline = steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!std::all_of(marks_.begin(), marks_.end(), isDone) && steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

} // namespace dischost
