/*
 * Looks up and merges the attachments of a skin, and repacks their pictures onto one atlas. Repack
 * copies the skin, has Cuttings collect each distinct picture once, lets ShrinkToFit arrange them,
 * and then points the copied attachments at their new places. The picture index ties these steps
 * together, so the order of the pictures must not change between them.
 */
#include "engine/skeleton/Skin.h"

#include "engine/base/Error.h"
#include "engine/render/AtlasSheet.h"

#include <algorithm>

namespace dischost {
namespace {

Bitmap Cut(const Bitmap& source, const Rect& region)
{
    // A region thinner than a pixel still yields one, so no picture is empty.
    Bitmap part(std::max(1, ToInt(region.width)), std::max(1, ToInt(region.height)));
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            part.At(x, y) = source.At(ToInt(region.x) + x, ToInt(region.y) + y);
    return part;
}

Bitmap Halved(const Bitmap& picture)
{
    // Rounds up, so a width of 5 becomes 3 and a width of 1 stays 1. The last column of an odd
    // width has no neighbour and is read twice, which keeps the average over four samples.
    Bitmap half((picture.width() + 1) / 2, (picture.height() + 1) / 2);
    for (int y = 0; y < half.height(); ++y) {
        for (int x = 0; x < half.width(); ++x) {
            Color sum{0, 0, 0, 0};
            for (const int row : {2 * y, std::min(2 * y + 1, picture.height() - 1)})
                for (const int column : {2 * x, std::min(2 * x + 1, picture.width() - 1)})
                    sum = sum + ToColor(picture.At(column, row));
            half.At(x, y) = ToColor32(sum * 0.25f);
        }
    }
    return half;
}

AtlasSheet::Layout ShrinkToFit(std::vector<Bitmap> pictures, int maxSide, int padding)
{
    // Here `side` only counts the tries. A picture of one pixel halves to itself, so without a
    // limit the loop would never end when there are too many pictures. All are halved together,
    // which keeps their relative sharpness.
    for (int side = Bitmap::kMaxSide; side >= 1; side /= 2) {
        if (auto layout = AtlasSheet::TryArrange(pictures, maxSide, padding))
            return std::move(*layout);
        std::ranges::transform(pictures, pictures.begin(), Halved);
    }
    Fail("{0} pictures do not fit on an atlas of {1} by {1} pixels", pictures.size(), maxSide);
}

/// Cuts out the regions that attachments show, each once however many share it.
class Cuttings {
public:
    std::vector<Bitmap> pictures;

    // Attachments are the same picture when both texture and region match. The two lists grow
    // together, so an index into one holds for the other.
    std::size_t IndexOf(const Attachment& attachment)
    {
        const std::pair source(attachment.texture.get(), attachment.region);
        if (const auto known = std::ranges::find(sources_, source); known != sources_.end())
            return known - sources_.begin();
        // Each texture is read back once, however many regions are cut from it.
        const auto [pixels, isNew] = pixels_.try_emplace(source.first);
        if (isNew)
            pixels->second = attachment.texture->ReadPixels();
        pictures.push_back(Cut(pixels->second, attachment.region));
        sources_.push_back(source);
        return pictures.size() - 1;
    }

private:
    std::vector<std::pair<Texture*, Rect>> sources_;
    std::map<Texture*, Bitmap> pixels_;
};

} // namespace

// Only the picture and its size change. A sprite 200 pixels wide at 100 pixels per unit becomes 2
// units wide, before the scale that is kept.
Attachment Attachment::RemappedTo(const Sprite& sprite) const
{
    return {sprite.texture(), sprite.rect(), sprite.rect().size() / sprite.pixelsPerUnit, position, rotation, scale};
}

const Attachment* Skin::GetAttachment(int slot, std::string_view key) const
{
    const auto keys = slots_.find(slot);
    if (keys == slots_.end())
        return nullptr;
    const auto found = keys->second.find(key);
    return found != keys->second.end() ? &found->second : nullptr;
}

void Skin::SetAttachment(int slot, const std::string& key, Attachment attachment)
{
    slots_[slot][key] = std::move(attachment);
}

void Skin::AddAttachments(const Skin& other)
{
    for (const auto& [slot, keys] : other.slots_)
        for (const auto& [key, attachment] : keys)
            SetAttachment(slot, key, attachment);
}

Skin::Repacked Skin::Repack(int maxSide, int padding) const
{
    // Changes are made to this copy, so the skin itself stays as it is.
    const auto skin = std::make_shared<Skin>(*this);
    Cuttings cuttings;
    // The pointers lead into the copy's maps, and stay valid because nothing is added or removed
    // there.
    std::vector<std::pair<Attachment*, std::size_t>> moves;
    for (auto& [slot, keys] : skin->slots_)
        for (auto& [key, attachment] : keys)
            if (IsLive(attachment.texture))
                moves.emplace_back(&attachment, cuttings.IndexOf(attachment));

    AtlasSheet::Layout layout = ShrinkToFit(std::move(cuttings.pictures), maxSide, padding);
    const auto atlas = std::make_shared<Texture>(std::move(layout.sheet));
    atlas->SetName(name());
    for (const auto& [attachment, picture] : moves) {
        // The size in skeleton units is left alone, so a picture that was shrunk still covers the
        // same area.
        attachment->texture = atlas;
        attachment->region = layout.places[picture];
    }
    return {skin, atlas};
}

} // namespace dischost
