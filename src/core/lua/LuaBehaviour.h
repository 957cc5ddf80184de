#pragma once

#include "engine/scene/Component.h"
#include "script/LuaRef.h"

namespace dischost {

/// A component that lives in a script module: "L" followed by its class name. The module's "Awake" gets the scene
/// object, and its "Update" nothing; both may be missing. Without a Lua state the component does nothing.
class LuaBehaviour : public Component {
public:
    /// Absent until it is created, and once its Lua state has ended.
    LuaTableRef luaTable;

    void OnCreate() override;
    void OnUpdate() override;

protected:
    explicit LuaBehaviour(std::string_view className) : module_("L" + std::string(className)) {}

private:
    std::string module_;
};

} // namespace dischost
