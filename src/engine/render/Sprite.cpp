/*
 * Builds sprites from a whole texture or from a rectangle in one, and reads them from text through
 * a struct that the field reader fills. Decode goes through the constructors, so that a file's
 * texture and rectangle meet the same checks as those that code passes.
 */
#include "engine/render/Sprite.h"

#include "engine/assets/Fields.h"
#include "engine/base/Error.h"

namespace dischost {
namespace {

struct SpriteFile {
    std::shared_ptr<Texture> texture;
    std::optional<Rect> rect;
    Vec2 pivot{0.5f};
    Vec4 border{};
    float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;

    void Declare(Fields& fields)
    {
        fields("texture", texture);
        fields("rect", rect);
        fields("pivot", pivot);
        fields("border", border);
        fields("pixelsPerUnit", pixelsPerUnit);
    }
};

} // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture) : texture_(std::move(texture))
{
    if (!texture_)
        Fail("a sprite needs a texture");
    rect_ = Rect::Between({}, texture_->size());
    SetName(texture_->name());
}

Sprite::Sprite(std::shared_ptr<Texture> texture, const Rect& rect, Vec2 pivot) : Sprite(std::move(texture))
{
    // Put as one negated condition, so that a NaN fails too. Until here rect_ is the whole
    // texture, set by the other constructor.
    if (!(rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 && rect.max().x <= rect_.width &&
          rect.max().y <= rect_.height))
        Fail("the sprite's rectangle does not lie inside the texture \"{}\"", texture_->name());
    rect_ = rect;
    this->pivot = pivot;
}

std::shared_ptr<Sprite> Sprite::Decode(std::string_view text)
{
    SpriteFile file;
    ReadFields(text, FieldsOf(file));
    if (!(file.pixelsPerUnit > 0))
        Fail("pixelsPerUnit must be above 0");
    auto sprite =
        file.rect ? std::make_shared<Sprite>(file.texture, *file.rect) : std::make_shared<Sprite>(file.texture);
    sprite->pivot = file.pivot;
    sprite->border = file.border;
    sprite->pixelsPerUnit = file.pixelsPerUnit;
    return sprite;
}

Rect Sprite::uvRect() const
{
    // In a texture of 256 by 128, the 64 by 32 pixels at (64, 0) run from (0.25, 0) to (0.5,
    // 0.25).
    return Rect::Between(rect_.min() / texture_->size(), rect_.max() / texture_->size());
}

std::shared_ptr<Asset> Sprite::ViewAs(const std::type_info& type)
{
    return type == typeid(Texture) ? texture_ : nullptr;
}

} // namespace dischost
