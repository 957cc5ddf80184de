#pragma once

#include <memory>
#include <string>
#include <typeinfo>

namespace dischost {

/// Something with a name that can be destroyed while others still know of it: a scene object, a component, an asset.
/// Always made by std::make_shared.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    bool IsDestroyed() const { return destroyed_; }

    /// Ends the object at once. Does nothing the second time.
    virtual void DestroyNow() { destroyed_ = true; }

    /// Whether the scene keeps it alive, so that everyone else, the scripts included, holds it weakly.
    virtual bool IsOwnedByScene() const { return false; }

protected:
    Object(const Object& other) : enable_shared_from_this(), name_(other.name_) {}

private:
    std::string name_;
    bool destroyed_ = false;
};

/// A weak reference, which reads as absent once its object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T& object) : Handle(&object) {}
    Handle(T* object) : object_(object), life_(object ? object_->weak_from_this() : std::weak_ptr<Object>()) {}

    T* get() const { return *this ? static_cast<T*>(object_) : nullptr; }
    explicit operator bool() const { return !life_.expired() && !object_->IsDestroyed(); }

    /// These two throw when the object is absent.
    T& operator*() const;
    T* operator->() const { return &**this; }

    bool operator==(const Handle& other) const { return get() == other.get(); }

private:
    Object* object_ = nullptr;
    std::weak_ptr<Object> life_;
};

/// Names the type of the object, as what holds the handle may not be known where the error is caught.
[[noreturn]] void FailAbsentObject(const std::type_info& type);

template <class T>
T& Handle<T>::operator*() const
{
    if (!*this)
        FailAbsentObject(typeid(T));
    return *static_cast<T*>(object_);
}

/// Another owner of `object`.
template <class T>
std::shared_ptr<T> Share(T& object)
{
    return std::shared_ptr<T>(object.shared_from_this(), &object);
}

} // namespace dischost
