#pragma once

#include "engine/base/Object.h"
#include "script/BindingTable.h"

#include <array>
#include <atomic>
#include <mutex>
#include <optional>

namespace dischost {

class Component;
class ScriptError;

/// The script classes that are plain tables of numbers.
enum class ValueClass { Vector2, Vector3, Vector4, Quaternion, Color, Rect };
inline constexpr const char* kValueClassNames[] = {"Vector2", "Vector3", "Vector4", "Quaternion", "Color", "Rect"};

/// The host's places in Lua's registry. Their keys are light userdata, which no number or text equals, so that a
/// script that writes to the registry by number or name, as `debug.getregistry()[1] = nil` does, cannot replace them.
/// One that clears them all finds them put back at the next use.
namespace registry {

enum : int {
    kRuntime,
    kTrampoline,
    kTraceback,
    kObjects,     ///< weak: from a host object's address to its script value
    kMetatables,  ///< from a ClassInfo to the metatable of its objects
    kClassTables, ///< from a class table to its ClassInfo
    kReenter,     ///< a C function that does nothing, for RaiseError
    kRaised,      ///< the value of the error that the host raised last
    kValueClasses ///< and one more for each further ValueClass
};

/// Pushes the value at a place.
void Push(lua_State* L, int place);
/// Pops the value on top of the stack into a place.
void Set(lua_State* L, int place);

} // namespace registry

/// The inside of a LuaState. Calls into the scripts share it, so that a state which is ended from within one of its
/// own calls is closed only when that has returned.
class LuaRuntime : public std::enable_shared_from_this<LuaRuntime> {
public:
    /// What references share with their state. They may be dropped on any thread, so they only queue their release.
    class Lease {
    public:
        std::atomic<bool> ended = false;

        void Release(int index);
        void Collect(lua_State* L);

    private:
        std::mutex mutex_;
        std::vector<int> released_;
        std::atomic<bool> hasReleased_ = false;
    };

    LuaRuntime();
    LuaRuntime(const LuaRuntime&) = delete;
    LuaRuntime& operator=(const LuaRuntime&) = delete;
    ~LuaRuntime();

    static LuaRuntime& Of(lua_State* L);

    /// Runs `body` on an empty stack. Whatever it raises or throws arrives as a ScriptError with a traceback, but a
    /// ValueError, which arrives as it was thrown.
    void Protected(const std::function<void(lua_State*)>& body);

    /// For such a body: calls the function at the bottom of the stack with all above it, and leaves its results.
    void CallScript();
    /// Pushes the value that a script raised, as `error` carries it, or else its text. A script that catches it gets
    /// it unchanged; one that does not ends at a boundary that reports it with the traceback of where it began.
    void PushRaised(lua_State* L, const ScriptError& error);
    bool IsHostThread(const lua_State* L) const;

    lua_State* state() const { return state_; }
    const std::shared_ptr<Lease>& lease() const { return lease_; }

    std::shared_ptr<const BindingTable> bindings = std::make_shared<BindingTable>();
    std::function<std::optional<std::string>(std::string_view)> reader;
    Handle<Component> taskHost;

    /// The report of the value at `index`, when it is the error that the host raised last; otherwise null.
    const std::string* ReportOf(lua_State* L, int index) const;
    /// Pushes the error on top of the stack as a text, with the traceback of `origin` from `level` on, or with the one
    /// that it had when the host raised it again. The error then counts as the one that the host raised last.
    void PushReport(lua_State* L, lua_State* origin, int level);
    /// Runs `body`, which must not throw, apart from the error that the host raised last, which it leaves as it was: a
    /// finaliser, which the collector starts at any allocation, may run while that error is on its way to its caller.
    void Apart(lua_State* L, const std::function<void()>& body);

private:
    /// LuaJIT does not limit the C stack, on which every call between host and script lies.
    static constexpr int kMaxCallDepth = 100;

    lua_State* state_;
    std::array<lua_State*, kMaxCallDepth> threads_{};
    std::shared_ptr<Lease> lease_ = std::make_shared<Lease>();
    int depth_ = 0;
    /// The report of the error in kRaised, which lasts until the outermost call into the scripts returns.
    std::optional<std::string> raisedReport_;
};

/// Runs the body of a lua_CFunction, and turns what it throws into a script error.
int Guarded(lua_State* L, const std::function<int()>& body);

/// `lua_error` with the value on top of the stack, for a lua_CFunction that may have entered the VM on another
/// state since it was called. The JIT keeps one record of the coroutine that runs; entering the VM sets it and a C
/// function's normal return sets it back, but an error that a script's `pcall` catches leaves it at the other
/// state, and the next trace exit would then write this coroutine's frame onto that state's stack. Entering the VM
/// once more on `L` first sets the record right.
[[noreturn]] void RaiseError(lua_State* L);

} // namespace dischost
