#pragma once

#include <memory>
#include <vector>

namespace dischost {

/// A list that the scripts see live. Never null.
template <class T>
using SharedList = std::shared_ptr<std::vector<T>>;

template <class T>
SharedList<T> MakeSharedList()
{
    return std::make_shared<std::vector<T>>();
}

/// Null for an index out of range.
template <class T>
const T* ElementAt(const std::vector<T>& list, int index)
{
    return index >= 0 && index < std::ssize(list) ? &list[index] : nullptr;
}

} // namespace dischost
