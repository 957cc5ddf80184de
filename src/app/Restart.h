#pragma once

#include "core/GameManager.h"

namespace dischost {

/// Tears down all that the scripts built and goes back to the content check, after which they start anew. The
/// launcher, the action queue and the preferences stay. Ask for it through `GameManager::RequestRestart`.
void Restart(RestartKind kind);

} // namespace dischost
