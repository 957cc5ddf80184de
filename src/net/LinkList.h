#pragma once

#include <memory>
#include <vector>

namespace dischost {

/// The links that a manager drives. The scripts share it, so it may hold a link twice, or a null.
template <class Link>
using LinkList = std::shared_ptr<std::vector<std::shared_ptr<Link>>>;

template <class Link>
LinkList<Link> MakeLinkList()
{
    return std::make_shared<std::vector<std::shared_ptr<Link>>>();
}

} // namespace dischost
