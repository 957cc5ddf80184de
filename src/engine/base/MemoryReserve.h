#pragma once

#include <exception>

namespace dischost {

/// Room set aside for the moment memory runs out. The first allocation that fails then gives it back and fails
/// itself, so that what was half made can still be undone and the failure reported, instead of the undoing failing
/// too and ending the host. `Refill` sets it aside again; call it before work that may run out, such as building a
/// scene or a frame. It is cheap when the room is there.
struct MemoryReserve {
    static void Refill();

    /// The words for a failure: the library's for most, plain ones where memory ran out.
    static const char* Explain(const std::exception& failure);
};

} // namespace dischost
