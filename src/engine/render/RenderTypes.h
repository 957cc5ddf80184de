#pragma once

namespace dischost {

/// Adds this library's asset types and components.
void RegisterRenderTypes();

} // namespace dischost
