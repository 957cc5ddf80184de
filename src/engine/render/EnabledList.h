#pragma once

#include <algorithm>
#include <vector>

namespace dischost {

/// The enabled components of one kind, oldest first: `Global<EnabledList<T>>()`.
template <class T>
class EnabledList {
public:
    void Add(T& component) { components_.push_back(&component); }

    void Remove(T& component)
    {
        // From the back, since a scene is cleared newest first.
        const auto found = std::find(components_.rbegin(), components_.rend(), &component);
        if (found != components_.rend())
            components_.erase(std::next(found).base());
    }

    const std::vector<T*>& all() const { return components_; }
    T* newest() const { return components_.empty() ? nullptr : components_.back(); }

private:
    std::vector<T*> components_;
};

} // namespace dischost
