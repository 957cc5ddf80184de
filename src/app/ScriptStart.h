#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace dischost {

/// Starts the Lua host on `launcher` with the script bundles of `folder` that the file list at `fileList` names, and
/// then calls `handOver`. What fails reaches the caller, and also ends a headless run, since nobody is there to see it
/// hang.
void StartScripts(Component& launcher, const std::string& folder, const std::string& fileList,
                  const std::function<void()>& handOver);

} // namespace dischost
