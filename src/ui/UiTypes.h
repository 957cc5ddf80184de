#pragma once

namespace dischost {

/// Adds the components of the UI toolkit.
void RegisterUiTypes();

} // namespace dischost
