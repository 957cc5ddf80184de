#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace dischost {

/// Starts the Lua host on `launcher` with the script bundles of `folder` that the file list at `fileList` names, and
/// then calls `handOver`. What fails reaches the caller. A start that fails, with the hand-over that follows it, also
/// ends a headless run, since nobody is there to see it hang; a hand-over to scripts that run already does not.
void StartScripts(Component& launcher, const std::string& folder, const std::string& fileList,
                  const std::function<void()>& handOver);

} // namespace dischost
