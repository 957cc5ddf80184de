#pragma once

#include "engine/assets/AssetLibrary.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/scene/Template.h"

#include <deque>

namespace dischost {

/// Copies of a built-in template, known by their component `T` and used again after their release.
template <class T>
class PoolManager {
public:
    explicit PoolManager(std::string prefabPath) : prefabPath_(std::move(prefabPath)) {}

    /// The one that was released first, just as it was left, or else a new one. Throws when there is no such template
    /// or it has no `T`.
    T& Get()
    {
        while (!notUsedQueue_.empty()) {
            T* released = notUsedQueue_.front().get();
            notUsedQueue_.pop_front();
            if (released)
                return *released;
        }
        return Make();
    }

    void Release(T& object) { notUsedQueue_.emplace_back(object); }

    /// Every one that the pool has made, in the order made, destroyed ones included.
    const std::vector<Handle<T>>& list() const { return list_; }

private:
    T& Make()
    {
        const auto asset = Global<AssetLibrary>().Builtin<Template>(prefabPath_);
        if (!asset)
            Fail("there is no built-in template \"{}\"", prefabPath_);
        SceneObject& copy = asset->Instantiate();
        if (T* component = copy.GetComponent<T>())
            return *list_.emplace_back(*component);
        copy.DestroyNow();
        Fail("the template \"{}\" lacks the component of its pool", prefabPath_);
    }

    std::string prefabPath_;
    std::vector<Handle<T>> list_;
    std::deque<Handle<T>> notUsedQueue_;
};

} // namespace dischost
