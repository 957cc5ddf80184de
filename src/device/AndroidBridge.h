#pragma once

#include "engine/base/Error.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace dischost {

struct AndroidValue;

/// An instance on the Android side, or a class with its static members. It is released with the last reference.
class AndroidObject {
public:
    virtual ~AndroidObject() = default;

    virtual AndroidValue Call(const std::string& method, const std::vector<AndroidValue>& arguments) = 0;
    virtual AndroidValue Get(const std::string& field) = 0;
};

/// What passes the bridge. Using a value as something that it is not throws.
struct AndroidValue : std::variant<std::monostate, bool, int, std::string, std::shared_ptr<AndroidObject>> {
    using variant::variant;

    bool IsNull() const { return index() == 0; }

    template <class T>
    const T& As() const
    {
        if (const T* value = std::get_if<T>(this))
            return *value;
        Fail("the Android side gave {}", IsNull() ? "null" : "a value of another type");
    }

    template <class... Args>
    AndroidValue Call(const std::string& method, const Args&... arguments) const
    {
        return As<std::shared_ptr<AndroidObject>>()->Call(method, {AndroidValue(arguments)...});
    }

    AndroidValue Get(const std::string& field) const { return As<std::shared_ptr<AndroidObject>>()->Get(field); }
};

/// The way to Android's classes, by their full names.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    virtual AndroidValue Class(const std::string& name) = 0;
    virtual AndroidValue New(const std::string& className) = 0;

    /// The application's current activity, and the view in it that the game is drawn in.
    virtual AndroidValue Activity() = 0;
    virtual AndroidValue PlayerView() = 0;
};

} // namespace dischost
