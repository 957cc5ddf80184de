#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace dischost {

/// The enabled components of one kind, oldest first: `Global<EnabledList<T>>()`. Adding and removing take constant
/// time, however many there are, so that clearing a large scene stays linear; the order is kept, since it decides
/// which of equals is drawn first.
template <class T>
class EnabledList {
public:
    void Add(T& component)
    {
        if (slots_.try_emplace(&component, components_.size()).second)
            components_.push_back(&component);
    }

    void Remove(T& component)
    {
        const auto slot = slots_.find(&component);
        if (slot == slots_.end())
            return;
        components_[slot->second] = nullptr;
        firstGap_ = std::min(firstGap_, slot->second);
        slots_.erase(slot);
    }

    /// Copy it before a loop that may switch components of this kind on or off.
    const std::vector<T*>& all() const
    {
        Close();
        return components_;
    }

    T* newest() const { return all().empty() ? nullptr : components_.back(); }

private:
    static constexpr std::size_t kNoGap = static_cast<std::size_t>(-1);

    /// Closes the gaps that removals left, in one pass from the first of them.
    void Close() const
    {
        if (firstGap_ == kNoGap)
            return;
        std::size_t kept = firstGap_;
        for (std::size_t i = firstGap_; i < components_.size(); ++i)
            if (T* component = components_[i]) {
                slots_[component] = kept;
                components_[kept++] = component;
            }
        components_.resize(kept);
        firstGap_ = kNoGap;
    }

    mutable std::vector<T*> components_;
    mutable std::unordered_map<const T*, std::size_t> slots_;
    mutable std::size_t firstGap_ = kNoGap;
};

} // namespace dischost
