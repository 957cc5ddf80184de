/*
 * Builds a skeleton from arbitrary bytes, then sets and queues its animation "a" on track 0 and
 * advances it.
 */
#include "engine/base/Global.h"
#include "engine/render/RenderTypes.h"
#include "engine/skeleton/SkeletonTracks.h"

using namespace dischost;

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    const GlobalScope globals;
    RegisterRenderTypes();
    try {
        const auto skeleton = std::make_shared<Skeleton>(std::make_shared<SkeletonData>(std::string_view(data, size)));
        const auto tracks = std::make_shared<SkeletonTracks>();
        tracks->SetSkeleton(skeleton);
        tracks->SetAnimation(0, "a", true);
        tracks->AddAnimation(0, "a", false, 0.1f);
        // No time, an ordinary step and a very long one, each going on from where the last ended.
        for (const float seconds : {0.0f, 0.4f, 100.0f})
            tracks->Update(seconds);
    } catch (const std::exception&) {
    }
    return 0;
}
