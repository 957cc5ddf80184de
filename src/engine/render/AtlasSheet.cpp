#include "engine/render/AtlasSheet.h"

#include "engine/base/Error.h"

#include <algorithm>
#include <numeric>

namespace dischost {
namespace {

constexpr int kFrame = 1;

/// Fills rows of at most `width` pixels, the tallest pictures first, and returns the size that they take.
Vec2 Shelve(std::span<const Bitmap> pictures, float width, std::vector<Rect>& places)
{
    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](std::size_t i) { return pictures[i].height(); });

    Vec2 corner{}, extent{1};
    for (const std::size_t i : order) {
        const Vec2 framed = Vec2(pictures[i].width(), pictures[i].height()) + 2.0f * kFrame;
        if (corner.x > 0 && corner.x + framed.x > width)
            corner = {0, extent.y};
        places[i] = Rect::Between(corner + Vec2(kFrame), corner + framed - Vec2(kFrame));
        extent = glm::max(extent, corner + framed);
        corner.x += framed.x;
    }
    return extent;
}

void Paste(const Bitmap& picture, const Rect& place, Bitmap& sheet)
{
    for (int y = -kFrame; y < picture.height() + kFrame; ++y)
        for (int x = -kFrame; x < picture.width() + kFrame; ++x)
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
    std::vector<Rect> places(pictures.size());
    for (float side = 64; side <= Bitmap::kMaxSide; side *= 2) {
        const Vec2 extent = Shelve(pictures, side, places);
        if (extent.x > side || extent.y > side)
            continue;
        Bitmap sheet(ToInt(extent.x), ToInt(extent.y), {0, 0, 0, 0});
        for (std::size_t i = 0; i < pictures.size(); ++i)
            Paste(pictures[i], places[i], sheet);
        return {std::move(sheet), std::move(places)};
    }
    Fail("the pictures do not fit on one sheet of {0} by {0} pixels", Bitmap::kMaxSide);
}

} // namespace dischost
