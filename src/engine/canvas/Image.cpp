#include "engine/canvas/Image.h"

#include "engine/assets/Fields.h"

namespace dischost {
namespace {

/// From the middle toward that side.
Vec2 DirectionOf(FillOrigin origin)
{
    using enum FillOrigin;
    return {(origin == Right) - (origin == Left), (origin == Top) - (origin == Bottom)};
}

} // namespace

void Image::SetNativeSize()
{
    if (IsLive(sprite_))
        transform().SetSize(sprite_->rect().size());
}

void Image::Declare(Fields& fields)
{
    Graphic::Declare(fields);
    fields("sprite", sprite_);
    fields("imageType", imageType_);
    fields("preserveAspect", preserveAspect_);
    fields("fillAmount", fillAmount_);
    fields("fillMethod", fillMethod_);
    fields("fillOrigin", fillOrigin_);
    fields("fillClockwise", fillClockwise_);
}

void Image::FillMesh(MeshBuilder& mesh)
{
    if (imageType_ == ImageType::Sliced && IsLive(sprite_))
        return AddSlices(mesh);
    const Rect rect = FittedRect();
    const bool isCut = imageType_ == ImageType::Filled && fillAmount_ < 1;
    if (isCut && fillAmount_ <= 0)
        return;
    mesh.AddRect(rect, ToColor32(color()), IsLive(sprite_) ? sprite_->uvRect() : Rect{0, 0, 1, 1});
    if (isCut)
        fillMethod_ == FillMethod::Linear ? CutLinear(mesh, rect) : CutRadial(mesh, rect);
}

Rect Image::FittedRect() const
{
    const Rect& rect = transform().rect();
    if (!preserveAspect_ || !IsLive(sprite_))
        return rect;
    const Vec2 ratio = rect.size() / sprite_->rect().size();
    const Vec2 size = sprite_->rect().size() * std::min(ratio.x, ratio.y);
    return Rect::Between(-size * transform().pivot(), size * (1.0f - transform().pivot()));
}

void Image::AddSlices(MeshBuilder& mesh) const
{
    const Rect& rect = transform().rect();
    const Rect uv = sprite_->uvRect();
    const Vec2 low(sprite_->border.x, sprite_->border.y);
    const Vec2 high(sprite_->border.z, sprite_->border.w);
    // Borders that would overlap shrink alike.
    const Vec2 fit = glm::clamp(rect.size() / glm::max(low + high, Vec2(1e-3f)), 0.0f, 1.0f);
    const Vec2 uvPerPixel = uv.size() / sprite_->rect().size();
    const Vec2 cuts[] = {rect.min(), rect.min() + low * fit, rect.max() - high * fit, rect.max()};
    const Vec2 uvCuts[] = {uv.min(), uv.min() + low * uvPerPixel, uv.max() - high * uvPerPixel, uv.max()};

    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const auto cell = [&](const Vec2* at) {
                return Rect::Between({at[x].x, at[y].y}, {at[x + 1].x, at[y + 1].y});
            };
            if (cell(cuts).width > 0 && cell(cuts).height > 0)
                mesh.AddRect(cell(cuts), ToColor32(color()), cell(uvCuts));
        }
    }
}

void Image::CutLinear(MeshBuilder& mesh, const Rect& rect) const
{
    const Vec2 side = DirectionOf(fillOrigin_);
    mesh.ClipToSide(rect.center() + side * rect.size() * (0.5f - fillAmount_), side);
}

void Image::CutRadial(MeshBuilder& mesh, const Rect& rect) const
{
    // The sweep is that of a square, stretched with the rectangle, so that the shown area follows the amount.
    const Vec2 start = DirectionOf(fillOrigin_);
    const Vec2 onward = Vec2(start.y, -start.x) * (fillClockwise_ ? 1.0f : -1.0f);
    const float angle = 2 * kPi * fillAmount_;
    const Vec2 behindEnd = (start * std::sin(angle) - onward * std::cos(angle)) * Vec2(rect.height, rect.width);

    // Only a sector of up to half a turn is the meeting of two half planes.
    MeshBuilder secondHalf = mesh;
    mesh.ClipToSide(rect.center(), onward);
    if (fillAmount_ <= 0.5f)
        return mesh.ClipToSide(rect.center(), behindEnd);
    secondHalf.ClipToSide(rect.center(), -onward);
    secondHalf.ClipToSide(rect.center(), behindEnd);
    mesh.Append(secondHalf);
}

void RawImage::Declare(Fields& fields)
{
    Graphic::Declare(fields);
    fields("texture", texture_);
    fields("uvRect", uvRect_);
}

void RawImage::FillMesh(MeshBuilder& mesh)
{
    mesh.AddRect(transform().rect(), ToColor32(color()), uvRect_);
}

} // namespace dischost
