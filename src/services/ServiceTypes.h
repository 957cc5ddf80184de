#pragma once

namespace dischost {

void RegisterServiceTypes();

} // namespace dischost
