#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace dischost {

/// A rectangle of a texture.
class Sprite final : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    /// All of `texture`, under its name. Throws when there is none.
    explicit Sprite(std::shared_ptr<Texture> texture);
    /// `rect` is in pixels. Throws unless it lies inside the texture.
    Sprite(std::shared_ptr<Texture> texture, const Rect& rect, Vec2 pivot = Vec2(0.5f));

    /// From a ".sprite" file, as docs/rendering.md gives it.
    static std::shared_ptr<Sprite> Decode(std::string_view text);

    /// As a fraction of the rectangle.
    Vec2 pivot{0.5f};
    /// The pixels at the left, bottom, right and top that do not stretch when it is drawn sliced.
    Vec4 border{};
    float pixelsPerUnit = kDefaultPixelsPerUnit;

    /// Never null.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    /// The rectangle in texture coordinates.
    Rect uvRect() const;

    /// As a texture it is the one that it is part of.
    std::shared_ptr<Asset> ViewAs(const std::type_info& type) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
};

} // namespace dischost
