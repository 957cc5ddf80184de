#pragma once

#include <memory>

namespace dischost {

class BindingTable;
class LuaState;

/// The host's half of the script contract: scripts reach the host through this table and in no other way.
class LuaBinder {
public:
    static void Bind(LuaState& state);

    /// Built on first use, and the same for every state.
    static std::shared_ptr<const BindingTable> Table();
};

} // namespace dischost
