#pragma once

#include "script/LuaRef.h"

#include <string_view>

namespace dischost {

class BindingTable;
class Component;
class LuaRuntime;

/// A Lua state with the standard libraries. Errors in scripts arrive as ScriptError. It may be destroyed from inside
/// one of its own calls: its references die at once, and the script that is running runs on to its end.
class LuaState {
public:
    /// Gives the text of the script of a name, or nothing.
    using Reader = std::function<std::optional<std::string>(std::string_view name)>;

    /// Every script file, whether run, required or loaded, comes from `reader`.
    explicit LuaState(Reader reader = ReadBaseScript);
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;
    ~LuaState();

    /// The binding layer's own files, to which a reader passes on the names it does not know.
    static std::optional<std::string> ReadBaseScript(std::string_view name);

    /// Calls a native module's opener, and makes its result what `require(name)` gives.
    void OpenModule(const char* name, int (*open)(lua_State*));
    /// Makes the table's classes visible. Once, before `Start`.
    void Bind(std::shared_ptr<const BindingTable> table);
    /// The scripts' tasks run on `host` and stop with its tasks.
    void SetTaskHost(Component& host);
    /// Runs the base scripts, which need the classes of `BindScriptLayer`.
    void Start();

    /// These return the script's first result.
    LuaValue DoFile(std::string_view name);
    LuaValue DoString(std::string_view code, std::string_view name = "string");
    /// Absent when the module gives no table; an error when there is no such module.
    LuaTableRef Require(std::string_view module);

    LuaTableRef globals() const;
    /// The global function with a dotted name such as "Module.Function"; absent when there is none.
    LuaFunctionRef Function(std::string_view dottedName) const;

    /// Calls that function, or logs that it does not exist. Needs "script/Convert.h".
    template <class... Args>
    void Call(std::string_view dottedName, const Args&... args) const
    {
        ReportedFunction(dottedName).Call(args...);
    }

    void CollectGarbage();
    lua_State* raw() const;

private:
    LuaFunctionRef ReportedFunction(std::string_view dottedName) const;

    std::shared_ptr<LuaRuntime> runtime_;
};

} // namespace dischost
