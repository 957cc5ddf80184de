#pragma once

namespace dischost {

/// Makes every asset type and component type known. Once in a GlobalScope.
void RegisterTypes();

} // namespace dischost
