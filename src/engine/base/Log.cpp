/*
 * Hands messages to the current sink, or writes them to stderr as labelled lines when there is
 * none.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace dischost::Log {
namespace {

std::mutex mutex;
Sink currentSink;

} // namespace

void Write(Level level, std::string_view text)
{
    const std::lock_guard lock(mutex);
    // The sink runs under the lock, so it must not call `Write` or `Redirect` itself.
    if (currentSink)
        return currentSink(level, text);
    constexpr const char* kLabels[] = {"info", "warning", "error"};
    const std::string line = fmt::format("[{}] {}\n", kLabels[static_cast<int>(level)], text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

Sink Redirect(Sink sink)
{
    const std::lock_guard lock(mutex);
    return std::exchange(currentSink, std::move(sink));
}

} // namespace dischost::Log
