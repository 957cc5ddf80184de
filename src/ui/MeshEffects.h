#pragma once

#include "engine/canvas/Text.h"

namespace dischost {

/// Draws the graphic eight more times behind itself, shifted all round and in one colour. The texture's own colours
/// still multiply that, so it suits text and white shapes.
class OutlineEffect : public MeshEffect {
public:
    /// It fades with the graphic.
    Color effectColor() const { return color_; }
    void SetEffectColor(Color color);
    /// The width sideways, and up and down.
    Vec2 effectDistance() const { return distance_; }
    void SetEffectDistance(Vec2 distance);

    void ModifyMesh(MeshBuilder& mesh) override;
    void Declare(Fields& fields) override;

private:
    Color color_{0, 0, 0};
    Vec2 distance_{1};
};

/// Multiplies the graphic's colours by a blend from the top of its mesh to the bottom.
class GradientEffect : public MeshEffect {
public:
    Color topColor() const { return top_; }
    void SetTopColor(Color color);
    Color bottomColor() const { return bottom_; }
    void SetBottomColor(Color color);

    void ModifyMesh(MeshBuilder& mesh) override;
    void Declare(Fields& fields) override;

private:
    Color top_;
    Color bottom_{0, 0, 0};
};

// Scripts and scenes know each effect by two names, and find a component by the one that it was added under.
class BetterOutline final : public OutlineEffect {};
class OutlineEx final : public OutlineEffect {};
class GradientColor final : public GradientEffect {};
class Gradient final : public GradientEffect {};

/// A plain text: it has neither links nor pictures, and shows any markup as it stands.
class LinkImageText final : public Text {};

} // namespace dischost
