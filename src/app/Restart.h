#pragma once

#include "core/GameManager.h"

namespace dischost {

/// Tears down all that the scripts built: their UI, the Lua state, bundles, stage downloads, tasks, links and sounds.
/// The clean-cache form also throws the downloaded content away. The launchers, the action queue and the
/// preferences stay.
void TearDownScripts(RestartKind kind);

/// Tears down what the scripts built and goes back to the content check, after which they start anew. Ask for it
/// through `GameManager::RequestRestart`.
void Restart(RestartKind kind);

} // namespace dischost
