#pragma once

#include "engine/canvas/EventReceiver.h"

#include <functional>
#include <optional>

namespace dischost {

/// A receiver's handler of a pointer event, as the scripts call it to simulate the event. They often pass nil, which
/// stands for an empty record.
template <class Receiver, auto Handler>
void Simulate(Receiver& receiver, const std::optional<PointerEvent>& event)
{
    std::invoke(Handler, receiver, event.value_or(PointerEvent{}));
}

} // namespace dischost
