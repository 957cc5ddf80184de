#pragma once

#include "core/DebugHelper.h"
#include "engine/base/Error.h"

#include <unordered_map>
#include <vector>

namespace dischost {

/// A dictionary that keeps its keys and values as two lists, in the order they were added.
template <class TKey, class TValue>
class QDictionary {
public:
    const std::vector<TKey>& Keys() const { return keys_; }
    const std::vector<TValue>& Values() const { return values_; }
    std::size_t count() const { return keys_.size(); }
    bool ContainsKey(const TKey& key) const { return positions_.contains(key); }

    /// Null for an absent key.
    const TValue* Find(const TKey& key) const
    {
        const auto found = positions_.find(key);
        return found == positions_.end() ? nullptr : &values_[found->second];
    }

    /// Throws for an absent key.
    decltype(auto) operator[](const TKey& key) const
    {
        const auto found = positions_.find(key);
        if (found == positions_.end())
            Fail("key not found");
        return values_[found->second];
    }

    /// A key that is present keeps its place.
    void Set(const TKey& key, TValue value)
    {
        if (const auto found = positions_.find(key); found != positions_.end())
            values_[found->second] = std::move(value);
        else
            Add(key, std::move(value));
    }

    /// Does nothing for a key that is present.
    void Add(const TKey& key, TValue value)
    {
        if (!positions_.emplace(key, count()).second)
            return DebugHelper::LogError("dictionary add error!");
        keys_.push_back(key);
        values_.push_back(std::move(value));
    }

    /// False for an absent key.
    bool Remove(const TKey& key)
    {
        const auto removed = positions_.extract(key);
        if (!removed)
            return false;
        keys_.erase(keys_.begin() + removed.mapped());
        values_.erase(values_.begin() + removed.mapped());
        for (std::size_t i = removed.mapped(); i < count(); ++i)
            positions_[keys_[i]] = i;
        return true;
    }

    void Clear() { *this = {}; }

private:
    std::vector<TKey> keys_;
    std::vector<TValue> values_;
    std::unordered_map<TKey, std::size_t> positions_;
};

} // namespace dischost
