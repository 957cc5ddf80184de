#pragma once

#include "core/Singleton.h"
#include "engine/scene/Component.h"
#include "script/Convert.h"
#include "script/LuaState.h"

#include <unordered_map>

namespace dischost {

class Bundle;

/// The Lua host: it turns the script bundles into the one running Lua state. Main thread only.
class LuaFileManager : public Singleton<LuaFileManager> {
public:
    /// Calls the global script function of a dotted name, such as "WebServerUtils.CallBack". Does nothing without a
    /// Lua state, and only logs a function that is missing. An error in the script reaches the caller.
    template <class... Args>
    static void Call(std::string_view dottedName, const Args&... args)
    {
        if (const LuaState* state = Instance().luaState())
            state->Call(dottedName, args...);
    }

    /// The same without the log line.
    template <class... Args>
    static void CallIfDefined(std::string_view dottedName, const Args&... args)
    {
        if (const LuaState* state = Instance().luaState())
            state->Function(dottedName).Call(args...);
    }

    /// Absent without a Lua state, and when the module gives no table. Throws when there is no such module.
    static LuaTableRef Require(std::string_view module);

    /// Whether the file list at `fileList` names any script bundle.
    static bool HasScripts(const std::string& fileList);

    /// Registers the binding table. The application installs it.
    std::function<void(LuaState&)> bind;
    /// While it is set, `Init` does nothing. Only a restart clears it.
    bool HasInit = false;

    /// Null before `Init` and after `DestroyLuaState`. Do not keep it across a script call.
    LuaState* luaState() const { return luaState_.get(); }
    /// For a state that is made in another way, as in a test.
    void SetLuaState(std::shared_ptr<LuaState> state) { luaState_ = std::move(state); }

    /// Reads the script bundles in `folder` that the file list at `fileList` names, runs the files that
    /// "LuaInitFiles" lists and calls "Main". The looper and the scripts' tasks live on `launcher`. A damaged bundle
    /// or list sets the repair flag, and the start goes on without it; two scripts of one name or a script error
    /// throw.
    void Init(Component& launcher, const std::string& folder, const std::string& fileList);

    /// The text of a script, whatever folder, letter case or suffix `fileName` has.
    std::optional<std::string> ReadFile(std::string_view fileName) const;

    /// Every reference into the state is absent afterwards.
    void DestroyLuaState();

    /// The state closes while all that its objects need is still there.
    void OnScopeEnd();

private:
    void LoadBundles(const std::string& folder, const std::string& fileList);
    bool LoadScripts(Bundle& bundle);
    void Prepare(LuaState& state, Component& launcher);

    std::unordered_map<std::string, std::string> luaFiles_;
    std::shared_ptr<LuaState> luaState_;
    Handle<Component> looper_;
    bool starting_ = false;
};

} // namespace dischost
