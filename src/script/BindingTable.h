#pragma once

#include <deque>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

struct lua_State;

namespace dischost {

class BindingTable;
class Object;
struct ClassInfo;

/// What scripts call a type, for errors and the reference.
using TypeName = std::string (*)(const BindingTable&);

/// One way to call a member.
struct Overload {
    /// Reads the arguments from stack position `first` on, calls, and returns the number of results; or, without
    /// calling, -n if the n-th argument does not fit.
    int (*invoke)(lua_State*, const Overload&, int first) = nullptr;
    alignas(void*) unsigned char target[2 * sizeof(void*)] = {};
    int maxArguments = 0;
    /// Arguments that a call must pass, the object of a method included; passing nil counts, leaving out does not.
    int minArguments = 0;
    bool hasSelf = false;
    std::span<const TypeName> parameters;
    /// What the reference calls the parameters that scripts pass, so without the object of a method.
    std::vector<std::string> parameterNames;
    TypeName result = nullptr;
    /// Push the values of the last parameters, where those are nil or left out.
    std::vector<std::function<void(lua_State*)>> defaults;
};

struct Member {
    enum class Kind { Function, Field, StaticField };

    std::string name;
    Kind kind = Kind::Function;
    const ClassInfo* owner = nullptr;
    std::vector<Overload> calls; ///< of a field, its getter
    std::vector<Overload> setters;
};

struct ClassInfo {
    std::string path; ///< dotted; empty for the global table
    std::string name;
    std::string alias;
    bool isLazy = false;
    bool isEnum = false;

    const std::type_info* type = nullptr; ///< null for a class without instances
    const ClassInfo* base = nullptr;
    std::vector<const ClassInfo*> derived;
    void* (*toBase)(void*) = nullptr;
    void* (*fromBase)(void*) = nullptr;     ///< gives null for another class
    void* (*fromObject)(Object*) = nullptr; ///< likewise

    std::map<std::string, Member, std::less<>> members;

    std::string FullName() const { return path.empty() ? name : path + "." + name; }
    /// Its own or inherited; or null.
    const Member* Find(std::string_view member) const;
    Member& Open(std::string_view member, Member::Kind kind);
};

/// Everything that scripts can reach, as plain data. "script/Module.h" fills it, and any number of states can use it.
class BindingTable {
public:
    struct Callback {
        std::string path;
        std::string name;
    };

    BindingTable() = default;
    BindingTable(const BindingTable&) = delete;
    BindingTable& operator=(const BindingTable&) = delete;

    /// The class of that name, made if it is new.
    ClassInfo& Open(std::string_view path, std::string_view name, const std::type_info* type);
    /// Throws unless `base` is registered already.
    void Inherit(ClassInfo& derived, const std::type_info& base);

    const ClassInfo* Find(const std::type_info& type) const;
    std::string NameOf(const std::type_info& type) const;

    /// In the order of registration.
    const std::deque<ClassInfo>& classes() const { return classes_; }
    std::vector<Callback> callbacks;

private:
    std::deque<ClassInfo> classes_;
    std::unordered_map<const std::type_info*, ClassInfo*> byType_;
};

} // namespace dischost
