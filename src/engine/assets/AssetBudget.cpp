#include "engine/assets/AssetBudget.h"

#include "engine/base/Error.h"

#include <algorithm>

namespace dischost {

void AssetBudget::Require(std::uint64_t count, std::uint64_t bytesEach, std::string_view what)
{
    if (bytesEach != 0 && count > kBytes / bytesEach)
        Fail("{} {} would take more than the {} MiB that one asset may cost", count, what, kBytes >> 20);
}

void AssetBudget::Tally::Add(std::uint64_t count, std::uint64_t bytesEach, std::string_view what)
{
    auto kind = std::ranges::find(counts_, what, &std::pair<std::string_view, std::uint64_t>::first);
    if (kind == counts_.end())
        kind = counts_.insert(counts_.end(), {what, 0});
    kind->second += count;
    if (bytesEach != 0 && count > (kBytes - bytes_) / bytesEach)
        Fail("{} {}{} would take more than the {} MiB that one asset may cost", kind->second, what,
             counts_.size() > 1 ? ", with the rest of what it makes," : "", kBytes >> 20);
    bytes_ += count * bytesEach;
}

} // namespace dischost
