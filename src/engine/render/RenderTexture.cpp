/*
 * Creates render textures and recycles temporary ones through a global pool. `GetTemporary` hands
 * out a free entry with the same spec or adds one; the entry is free again when the last outside
 * pointer goes or `ReleaseTemporary` marks it. `TrimPool` ages the free entries and drops the old
 * ones.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/render/Graphics.h"

#include <algorithm>

namespace dischost {
namespace {

struct Pool {
    struct Entry {
        std::shared_ptr<RenderTexture> texture;
        int idleFrames = 0;
        bool released = false;

        // The pool itself holds one reference, so a count above 1 means an outside holder.
        // `released` overrules the count for holders that still keep their pointer.
        bool IsInUse() const { return !released && texture.use_count() > 1; }
    };

    std::vector<Entry> entries;
};

} // namespace

RenderTexture::RenderTexture(const RenderTextureSpec& spec) : spec_(spec)
{
    Bitmap::RequireSize(spec.width, spec.height);
    if (!Supports(spec.format))
        Fail("the render texture format {} is not supported", NameOf(spec.format));
    wrapMode = WrapMode::Clamp;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureSpec& spec)
{
    auto& entries = Global<Pool>().entries;
    for (Pool::Entry& entry : entries) {
        // Every part of the spec must match, so a texture that differs only in depth bits is
        // passed over.
        if (entry.IsInUse() || entry.texture->IsDestroyed() || entry.texture->spec() != spec)
            continue;
        entry.idleFrames = 0;
        entry.released = false;
        // The last holder may have changed these two.
        entry.texture->filterMode = FilterMode::Bilinear;
        entry.texture->wrapMode = WrapMode::Clamp;
        return entry.texture;
    }
    entries.push_back({std::make_shared<RenderTexture>(spec)});
    return entries.back().texture;
}

void RenderTexture::ReleaseTemporary(const RenderTexture& texture)
{
    // A texture that isn't from the pool matches no entry, and nothing happens.
    for (Pool::Entry& entry : Global<Pool>().entries)
        entry.released |= entry.texture.get() == &texture;
}

int RenderTexture::TemporariesInUse()
{
    return static_cast<int>(std::ranges::count_if(Global<Pool>().entries, &Pool::Entry::IsInUse));
}

void RenderTexture::TrimPool()
{
    constexpr int kKeptFrames = 8;
    auto& entries = Global<Pool>().entries;
    // Counts calls in a row that find the entry free. It survives eight of them and is dropped by
    // the ninth; being in use starts the count over.
    for (Pool::Entry& entry : entries)
        entry.idleFrames = entry.IsInUse() ? 0 : entry.idleFrames + 1;
    std::erase_if(entries, [](const Pool::Entry& entry) { return entry.idleFrames > kKeptFrames; });
}

Bitmap RenderTexture::ReadPixels() const
{
    return Global<Graphics>().Read(*this);
}

} // namespace dischost
