#pragma once

#include <cstdint>

namespace dischost {

/// How often this thread has called operator new.
std::int64_t AllocationCount();

} // namespace dischost
