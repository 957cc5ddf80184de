#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct lua_State;

namespace dischost {

struct LuaValue;

/// An error raised in a script, with its place and traceback.
class ScriptError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
    ScriptError(const std::string& report, std::shared_ptr<const LuaValue> raised)
        : runtime_error(report), raised(std::move(raised))
    {}

    /// The value that the script raised, when it was a script that raised it.
    std::shared_ptr<const LuaValue> raised;
};

/// A script value of the wrong type, found where the host reads one. A bound member that it reaches names itself and
/// the argument that the value came with.
class ValueError : public ScriptError {
public:
    ValueError(const std::string& message, const void* holder) : ScriptError(message), holder(holder) {}

    const void* holder; ///< the table that held the value, or null
    int argument = -1;  ///< once known, the argument of the member's call: 0 for its object, 1 for the first
    /// Where the value was on a stack, when it was read from one directly: a member that reads an argument itself.
    const lua_State* state = nullptr;
    int index = 0;
};

/// A reference to a script value. It dies with its Lua state, and then counts as absent. Any thread may copy or drop
/// one; only the main thread may use it. The member templates of these classes need "script/Convert.h".
class LuaRef {
public:
    LuaRef() = default;
    /// To the value at `index` of the stack; absent for nil.
    LuaRef(lua_State* L, int index);

    explicit operator bool() const;
    /// Whether both are absent, or both are the same table, function or object.
    bool operator==(const LuaRef& other) const { return address() == other.address(); }
    const void* address() const;

    /// The value as a `T`, if it is one.
    template <class T>
    std::optional<T> As() const;

    /// What `tostring` makes of it.
    std::string ToString() const;

    /// Pushes the value, or nil when it is absent.
    void Push(lua_State* L) const;

protected:
    /// Runs `body` in a protected call, with the value alone on the stack. Does nothing when it is absent.
    void With(const std::function<void(lua_State*)>& body) const;

private:
    struct Anchor;
    std::shared_ptr<const Anchor> anchor_;
};

class LuaFunctionRef : public LuaRef {
public:
    using LuaRef::LuaRef;

    /// Throws ScriptError for an error in the script or a result that is no `R`. An absent function gives `R()`.
    template <class R = void, class... Args>
    R Call(const Args&... args) const;
};

class LuaTableRef : public LuaRef {
public:
    using LuaRef::LuaRef;

    /// The module or file that it came from; empty for a table that a script handed over.
    std::string name;

    /// These throw ScriptError for an entry that is no `T`. An absent table has no entries.
    template <class T = LuaValue, class Key>
    T Get(const Key& key) const;
    /// Without metamethods.
    template <class T = LuaValue>
    T RawGet(int index) const;

    template <class Key, class T>
    void Set(const Key& key, const T& value) const;

    int Length() const;
    /// In the table's own order.
    std::vector<std::pair<LuaValue, LuaValue>> Pairs() const;

    /// Absent when the entry is no function.
    LuaFunctionRef Function(std::string_view function) const;

    /// Calls the function of that name, without the table as an argument. Does nothing if there is none.
    template <class... Args>
    void Call(std::string_view function, const Args&... args) const
    {
        Function(function).Call(args...);
    }
};

/// Any script value. Host objects and threads are plain LuaRefs.
struct LuaValue : std::variant<std::monostate, bool, double, std::string, LuaTableRef, LuaFunctionRef, LuaRef> {
    using variant::variant;

    bool IsNil() const { return index() == 0; }

    template <class T>
    const T* If() const
    {
        return std::get_if<T>(this);
    }
};

/// As the last parameter of a bound function, all further arguments; as an argument or result, each of its values.
struct LuaValues {
    std::vector<LuaValue> values;
};

} // namespace dischost
