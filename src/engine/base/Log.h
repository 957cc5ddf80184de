#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string_view>

/// The engine's log, on standard error. Any thread may write to it.
namespace dischost::Log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view text);

/// Sends the lines to `sink` instead, one at a time, and returns the sink before it. Empty means standard error.
Sink Redirect(Sink sink);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Runs `action`. If it throws, logs that and returns false.
template <class Action>
bool Failures(Action&& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        Write(Level::Error, e.what());
        return false;
    }
}

} // namespace dischost::Log
