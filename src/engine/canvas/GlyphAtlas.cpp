#include "engine/canvas/GlyphAtlas.h"

#include "engine/base/Clock.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <utility>

namespace dischost {
namespace {

constexpr int kFirstSide = 512;
constexpr int kMaxSide = 2048;
constexpr int kSharpestPixelsPerEm = 192;
constexpr int kCoarsestPixelsPerEm = 24;
constexpr int kSolidSide = 4;
/// Each picture has a clear rim, which its quad includes so that its edges stay smooth between pixels.
constexpr int kRim = 1;
/// Pictures of about the same height share a shelf.
constexpr int kShelfStep = 8;

} // namespace

GlyphAtlas::GlyphAtlas() : texture_(std::make_shared<Texture>(Bitmap(1, 1))), maxPixelsPerEm_(kSharpestPixelsPerEm)
{
    texture_->SetName("Glyphs");
    StartAgain(kFirstSide);
}

GlyphAtlas::Entry GlyphAtlas::Find(const Font::Glyph& glyph, int pixelsPerEm)
{
    static_assert(kSharpestPixelsPerEm < 256);
    const std::uint64_t key = std::uint64_t{glyph.font->serial()} << 32 | glyph.index << 8 | pixelsPerEm;
    if (const auto known = entries_.find(key); known != entries_.end())
        return known->second;
    const Entry entry = Store(glyph.font->Rasterize(glyph.index, pixelsPerEm));
    if (entry.box.width > 0)
        entries_[key] = entry;
    return entry;
}

Rect GlyphAtlas::solid() const
{
    const float middle = kSolidSide / 2.0f / static_cast<float>(side_);
    return {middle, middle, 0, 0};
}

void GlyphAtlas::StartAgain(int side)
{
    side_ = side;
    ++generation_;
    entries_.clear();
    shelves_ = {{0, kShelfStep, kSolidSide}};
    Bitmap& bitmap = texture_->Edit() = Bitmap(side, side, {255, 255, 255, 0});
    for (int i = 0; i < kSolidSide * kSolidSide; ++i)
        bitmap.At(i % kSolidSide, i / kSolidSide).a = 255;
}

bool GlyphAtlas::MakeRoom()
{
    const std::int64_t frame = Global<Clock>().frameCount();
    if (side_ < kMaxSide || std::exchange(clearedInFrame_, frame) != frame) {
        maxPixelsPerEm_ = kSharpestPixelsPerEm;
    } else if (maxPixelsPerEm_ > kCoarsestPixelsPerEm) {
        maxPixelsPerEm_ /= 2;
    } else {
        if (!std::exchange(warned_, true))
            Log::Warning("the texts on the screen use more glyphs and sizes than fit in one texture");
        return false;
    }
    StartAgain(std::min(side_ * 2, kMaxSide));
    return true;
}

std::optional<glm::ivec2> GlyphAtlas::Reserve(glm::ivec2 size)
{
    const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
    auto shelf =
        std::ranges::find_if(shelves_, [&](Shelf s) { return s.height == height && s.used + size.x <= side_; });
    if (shelf == shelves_.end()) {
        const int y = shelves_.back().y + shelves_.back().height;
        if (y + height > side_ || size.x > side_)
            return std::nullopt;
        shelf = shelves_.insert(shelves_.end(), {y, height, 0});
    }
    return glm::ivec2(std::exchange(shelf->used, shelf->used + size.x), shelf->y);
}

GlyphAtlas::Entry GlyphAtlas::Store(const Font::Picture& picture)
{
    if (picture.coverage.empty())
        return {};
    const glm::ivec2 size = picture.size + 2 * kRim;
    std::optional<glm::ivec2> corner;
    while (!(corner = Reserve(size)))
        if (!MakeRoom())
            return {};

    Bitmap& bitmap = texture_->Edit();
    for (int y = 0; y < picture.size.y; ++y)
        for (int x = 0; x < picture.size.x; ++x)
            bitmap.At(corner->x + kRim + x, corner->y + kRim + y).a = picture.coverage[y * picture.size.x + x];

    const Vec2 offset = picture.offset - kRim;
    return {Rect::Between(offset, offset + Vec2(size)),
            Rect::Between(Vec2(*corner) / Vec2(side_), Vec2(*corner + size) / Vec2(side_))};
}

} // namespace dischost
