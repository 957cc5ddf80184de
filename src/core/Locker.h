#pragma once

#include <set>

namespace dischost {

/// Marks keys as in use. A key stays locked until it has been unlocked as often as it was locked.
template <class T>
class Locker {
public:
    void Lock(T key) { lockKeys_.insert(std::move(key)); }

    /// Does nothing for a key that is not locked.
    void UnLock(const T& key)
    {
        if (const auto found = lockKeys_.find(key); found != lockKeys_.end())
            lockKeys_.erase(found);
    }

    bool IsLock(const T& key) const { return lockKeys_.contains(key); }

private:
    std::multiset<T> lockKeys_;
};

} // namespace dischost
