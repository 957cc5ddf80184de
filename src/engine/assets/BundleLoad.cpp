/*
 * BundleLoad reads and checks the file in a Job and builds the Bundle once that is done, while
 * AssetLoad merely waits a frame.
 */
#include "engine/assets/BundleLoad.h"

#include "engine/tasks/Job.h"

namespace dischost {

Task BundleLoad::Run(std::string path)
{
    Job<BundleReader> unpacking([path] { return BundleReader::Read(path); });
    co_await unpacking;
    Finish([&] { return Bundle::From(unpacking.Take()); });
}

Task AssetLoad::Run(std::shared_ptr<Bundle> bundle, std::string assetName)
{
    co_await NextFrame{};
    Finish([&] { return bundle->Load(assetName); });
}

} // namespace dischost
