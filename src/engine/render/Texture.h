#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/Enum.h"
#include "engine/math/Vector.h"
#include "engine/render/Bitmap.h"

namespace dischost {

class Sprite;

enum class FilterMode { Point, Bilinear };
DISCHOST_ENUM(FilterMode, Point, Bilinear)

enum class WrapMode { Repeat, Clamp };
DISCHOST_ENUM(WrapMode, Repeat, Clamp)

/// A picture to draw with. The texture coordinate (0, 0) is its bottom left corner.
class Texture : public Asset {
public:
    explicit Texture(Bitmap bitmap) : bitmap_(std::move(bitmap)) {}

    /// From a PNG or JPEG file, with mipmaps. Throws when it is damaged.
    static std::shared_ptr<Texture> Decode(std::string_view bytes);

    /// One shared pixel each.
    static const std::shared_ptr<Texture>& White();
    static const std::shared_ptr<Texture>& Black();

    FilterMode filterMode = FilterMode::Bilinear;
    /// Batches always clamp, so that the far edge of a picture does not bleed into the near one.
    WrapMode wrapMode = WrapMode::Repeat;
    bool mipmaps = false;

    virtual int width() const { return bitmap_.width(); }
    virtual int height() const { return bitmap_.height(); }
    Vec2 size() const { return Vec2(width(), height()); }

    /// Empty for a render texture.
    const Bitmap& bitmap() const { return bitmap_; }
    /// The pixels to change or replace; they are sent again before the next draw.
    Bitmap& Edit();
    /// A copy of the pixels, of a render texture too.
    virtual Bitmap ReadPixels() const { return bitmap_; }

    /// Grows with every change of the pixels.
    std::uint64_t revision() const { return revision_; }

    std::shared_ptr<Asset> Clone() override;
    /// As a sprite it is the whole picture.
    std::shared_ptr<Asset> ViewAs(const std::type_info& type) override;

protected:
    Texture() = default;

private:
    Bitmap bitmap_;
    std::uint64_t revision_ = 1;
    std::weak_ptr<Sprite> sprite_;
};

} // namespace dischost
