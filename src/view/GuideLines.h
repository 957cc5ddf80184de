#pragma once

#include "engine/lines/LineRenderer.h"
#include "view/RendererMaterials.h"

namespace dischost {

/// Styles the aiming lines from presets. Indices count from 0, and a call with one out of range does nothing.
class GuideLineColorHelper final : public Component {
public:
    SharedList<ColorGradient> gradients = MakeSharedList<ColorGradient>();
    /// For the outlines.
    SharedList<Color> colors = MakeSharedList<Color>();
    /// Their materials are taken when it starts.
    SharedList<Handle<LineRenderer>> lineRenderers = MakeSharedList<Handle<LineRenderer>>();

    /// A copy of a preset, with its alpha multiplied by `alpha`.
    void SetLineColorGradient(int lineIndex, int colorIndex, float alpha);

    /// Takes a float, an int, a Color or a Vec4.
    template <class T>
    void SetLineMaterialProperty(int lineIndex, std::string_view propName, T val)
    {
        lineMaterials_.Set(lineIndex, propName, val);
    }

    /// These two set the properties of the shader "Course/GuideLine".
    void SetLineAlpha(int lineIndex, float baseAlpha, float arrowAlpha);
    void SetLineOutlineColor(int lineIndex, int colorIndex);

    void Declare(Fields& fields) override;
    void OnStart() override { lineMaterials_.Take(*lineRenderers); }

private:
    RendererMaterials lineMaterials_;
};

/// Scrolls the texture of the line beside it.
class LineRendererOffsetAnim final : public Component {
public:
    /// In textures a frame, not a second.
    float speedX = -0.02f;
    float speedY = 0;

    void Declare(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Vec2 offset_{};
    std::shared_ptr<Material> matLine_;
};

/// A list that the scripts keep in the scene.
class ColorMask final : public Component {
public:
    SharedList<Handle<Renderer>> renders = MakeSharedList<Handle<Renderer>>();

    void AddLineRenderer(Renderer* renderer) { renders->push_back(renderer); }

    void Declare(Fields& fields) override;
};

} // namespace dischost
