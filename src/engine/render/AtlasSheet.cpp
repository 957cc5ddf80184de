/*
 * Packs pictures into one sheet by trying square limits that double from 64 pixels until one holds
 * them all. For each limit Shelve plans the places without touching pixels; when the plan fits,
 * Paste copies the pictures in with their frames. The sheet is cut to the extent that was used, so
 * it need not be square.
 */
#include "engine/render/AtlasSheet.h"

#include "engine/base/Error.h"

#include <algorithm>
#include <numeric>

namespace dischost {
namespace {

/// Fills rows of at most `width` pixels, the tallest pictures first, and returns the size that they take.
Vec2 Shelve(std::span<const Bitmap> pictures, float width, int frame, std::vector<Rect>& places)
{
    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](std::size_t i) { return pictures[i].height(); });

    // The extent starts at 1 by 1 because a Bitmap cannot be made empty, so no pictures give a
    // sheet of one clear pixel.
    Vec2 corner{}, extent{1};
    for (const std::size_t i : order) {
        const Vec2 framed = Vec2(pictures[i].width(), pictures[i].height()) + 2.0f * frame;
        // A picture wider than the row still goes in at x = 0, and the caller sees from the extent
        // that it does not fit. With width 64 and frame 1, a 30 by 30 picture takes 32 by 32; a 40
        // by 20 one would end at 74, so it starts a row at y = 32.
        if (corner.x > 0 && corner.x + framed.x > width)
            corner = {0, extent.y};
        places[i] = Rect::Between(corner + Vec2(frame), corner + framed - Vec2(frame));
        extent = glm::max(extent, corner + framed);
        corner.x += framed.x;
    }
    return extent;
}

void Paste(const Bitmap& picture, const Rect& place, int frame, Bitmap& sheet)
{
    for (int y = -frame; y < picture.height() + frame; ++y)
        for (int x = -frame; x < picture.width() + frame; ++x)
            sheet.At(ToInt(place.x) + x, ToInt(place.y) + y) =
                picture.At(std::clamp(x, 0, picture.width() - 1), std::clamp(y, 0, picture.height() - 1));
}

} // namespace

std::shared_ptr<AtlasSheet> AtlasSheet::Decode(std::string_view bytes)
{
    return std::make_shared<AtlasSheet>(Bitmap::Decode(bytes));
}

AtlasSheet::Layout AtlasSheet::Arrange(std::span<const Bitmap> pictures)
{
    std::optional<Layout> layout = TryArrange(pictures, Bitmap::kMaxSide, 1);
    if (!layout)
        Fail("the pictures do not fit on one sheet of {0} by {0} pixels", Bitmap::kMaxSide);
    return std::move(*layout);
}

std::optional<AtlasSheet::Layout> AtlasSheet::TryArrange(std::span<const Bitmap> pictures, int maxSide, int frame)
{
    std::vector<Rect> places(pictures.size());
    for (float side = 64; side <= maxSide; side *= 2) {
        const Vec2 extent = Shelve(pictures, side, frame, places);
        if (extent.x > side || extent.y > side)
            continue;
        Bitmap sheet(ToInt(extent.x), ToInt(extent.y), {0, 0, 0, 0});
        for (std::size_t i = 0; i < pictures.size(); ++i)
            Paste(pictures[i], places[i], frame, sheet);
        return Layout{std::move(sheet), std::move(places)};
    }
    return std::nullopt;
}

} // namespace dischost
