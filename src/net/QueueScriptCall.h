#pragma once

#include "core/GameManager.h"

namespace dischost {

/// Calls `function`, if there is one, from the main-thread queue. A script function whose Lua state is gone by then
/// does nothing.
template <class Function, class... Args>
void QueueScriptCall(const Function& function, Args... args)
{
    if (function)
        GameManager::Instance().AddActionDoInMainThread([function, ... args = std::move(args)] { function(args...); });
}

} // namespace dischost
