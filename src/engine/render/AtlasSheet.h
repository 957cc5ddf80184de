#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace dischost {

/// The texture that the sprites of an atlas share. Unlike any other it is not a sprite itself.
class AtlasSheet final : public Texture {
public:
    static constexpr std::string_view kTypeName = "atlas sheet";

    struct Layout {
        Bitmap sheet;
        std::vector<Rect> places; ///< in pixels, one for each picture
    };

    using Texture::Texture;

    static std::shared_ptr<AtlasSheet> Decode(std::string_view bytes);

    /// Puts the pictures on one sheet, each in a frame of its own edge pixels so that filtering does not reach its
    /// neighbours. The same pictures always give the same sheet. Throws when they do not fit the largest.
    static Layout Arrange(std::span<const Bitmap> pictures);
    /// The same with frames of `frame` pixels; nothing when they do not fit `maxSide`, a power of two from 64 on.
    static std::optional<Layout> TryArrange(std::span<const Bitmap> pictures, int maxSide, int frame);

    std::shared_ptr<Asset> ViewAs(const std::type_info&) override { return nullptr; }
};

} // namespace dischost
