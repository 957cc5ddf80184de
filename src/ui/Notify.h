#pragma once

#include <functional>

namespace dischost {

/// Calls `callback` if there is one. It works on a copy, so that a callback may replace or remove itself.
template <class... Parameters, class... Args>
void Notify(std::function<void(Parameters...)> callback, Args&&... args)
{
    if (callback)
        callback(std::forward<Args>(args)...);
}

} // namespace dischost
