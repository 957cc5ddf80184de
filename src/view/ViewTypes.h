#pragma once

namespace dischost {

/// Makes the components of the course view known to scene files and scripts.
void RegisterViewTypes();

} // namespace dischost
