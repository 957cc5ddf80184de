#pragma once

#include <algorithm>
#include <vector>

namespace dischost {

/// Marks keys as in use. A key stays locked until it has been unlocked as often as it was locked.
template <class T>
class Locker {
public:
    void Lock(T key) { lockKeys_.push_back(std::move(key)); }

    /// Does nothing for a key that is not locked.
    void UnLock(const T& key)
    {
        if (const auto found = Find(key); found != lockKeys_.end())
            lockKeys_.erase(found);
    }

    bool IsLock(const T& key) const { return Find(key) != lockKeys_.end(); }

private:
    auto Find(const T& key) const { return std::find(lockKeys_.begin(), lockKeys_.end(), key); }

    std::vector<T> lockKeys_;
};

} // namespace dischost
