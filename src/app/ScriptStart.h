#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace dischost {

/// Starts the Lua host on `launcher` with the script bundles of `folder`, and then calls `handOver`. What fails
/// reaches the caller, and also ends a headless run, since nobody is there to see it hang.
void StartScripts(Component& launcher, const std::string& folder, const std::function<void()>& handOver);

} // namespace dischost
