#include "engine/assets/AssetBudget.h"

#include "engine/base/Error.h"

namespace dischost {

void AssetBudget::Require(std::uint64_t count, std::uint64_t bytesEach, std::string_view what)
{
    if (bytesEach != 0 && count > kBytes / bytesEach)
        Fail("{} {} would take more than the {} MiB that one asset may cost", count, what, kBytes >> 20);
}

} // namespace dischost
