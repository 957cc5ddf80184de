#pragma once

#include <fmt/core.h>

#include <stdexcept>

namespace dischost {

/// Throws a std::runtime_error. Under a script call it becomes a script error; in a frame callback it is logged.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args)
{
    throw std::runtime_error(fmt::vformat(format, fmt::make_format_args(args...)));
}

} // namespace dischost
