#include "engine/assets/BundleLoad.h"

#include "engine/storage/Files.h"

#include <future>

namespace dischost {
namespace {

/// Dropping it waits for its thread, which has only one file to read.
class Unpacking {
public:
    explicit Unpacking(const std::string& path)
        : file_(std::async(std::launch::async, [path] { return BundleFile::Parse(Files::Read(path), path); }))
    {}

    bool IsDone() const { return file_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    BundleFile Take() { return file_.get(); }

private:
    std::future<BundleFile> file_;
};

} // namespace

Task BundleLoad::Run(std::string path)
{
    Unpacking unpacking(path);
    co_await NextFrame{};
    co_await unpacking;
    Finish([&] { return Bundle::From(unpacking.Take()); });
}

Task AssetLoad::Run(std::shared_ptr<Bundle> bundle, std::string assetName)
{
    co_await NextFrame{};
    Finish([&] { return bundle->Load(assetName); });
}

} // namespace dischost
