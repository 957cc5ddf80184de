#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/render/Sprite.h"

namespace dischost {

enum class ImageType {
    Simple,
    Sliced, ///< the sprite's border keeps its size, a pixel to a unit
    Filled, ///< only a share of it shows
};
DISCHOST_ENUM(ImageType, Simple, Sliced, Filled)

enum class FillMethod { Linear, Radial };
DISCHOST_ENUM(FillMethod, Linear, Radial)

/// The side that a linear fill grows from, or that a radial one starts by pointing at.
enum class FillOrigin { Left, Top, Right, Bottom };
DISCHOST_ENUM(FillOrigin, Left, Top, Right, Bottom)

/// A sprite over its rectangle or, without one, its plain colour.
class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { SetMeshInput(sprite_, std::move(sprite)); }
    ImageType imageType() const { return imageType_; }
    void SetImageType(ImageType type) { SetMeshInput(imageType_, type); }
    /// Fits the sprite inside the rectangle instead of stretching it, unless it is sliced.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { SetMeshInput(preserveAspect_, preserve); }

    /// From 0 to 1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { SetMeshInput(fillAmount_, Clamp01(amount)); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { SetMeshInput(fillMethod_, method); }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { SetMeshInput(fillOrigin_, origin); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { SetMeshInput(fillClockwise_, clockwise); }

    /// Makes it as large as its sprite, a pixel to a unit.
    void SetNativeSize();

    std::shared_ptr<Texture> mainTexture() const override { return IsLive(sprite_) ? sprite_->texture() : nullptr; }
    void Declare(Fields& fields) override;

protected:
    void FillMesh(MeshBuilder& mesh) override;

private:
    Rect FittedRect() const;
    void AddSlices(MeshBuilder& mesh) const;
    void CutLinear(MeshBuilder& mesh, const Rect& rect) const;
    void CutRadial(MeshBuilder& mesh, const Rect& rect) const;

    std::shared_ptr<Sprite> sprite_;
    ImageType imageType_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Linear;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

/// A part of any texture over its rectangle.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { SetMeshInput(texture_, std::move(texture)); }
    /// In fractions of the texture.
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect uv) { SetMeshInput(uvRect_, uv); }

    std::shared_ptr<Texture> mainTexture() const override { return texture_; }
    void Declare(Fields& fields) override;

protected:
    void FillMesh(MeshBuilder& mesh) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

} // namespace dischost
