#pragma once

#include "engine/render/Shader.h"

namespace dischost {

/// A shader with values for its properties, which start as the shader's defaults.
class Material final : public Asset, public PropertyBlock {
public:
    /// These two throw when there is no such shader.
    explicit Material(std::shared_ptr<Shader> shader);
    explicit Material(std::string_view shaderName);

    /// From a ".material" file, as docs/rendering.md gives it.
    static std::shared_ptr<Material> Decode(std::string_view text);
    /// One shared material for each shader name, with nothing set.
    static std::shared_ptr<Material> Default(std::string_view shaderName);

    /// Never null.
    const std::shared_ptr<Shader>& shader() const { return shader_; }

    /// Starts as the shader's.
    int renderQueue;
    /// These take the place of what the shader's passes say.
    std::optional<Blending> blending;
    std::optional<Culling> culling;

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color color) { SetColor("_Color", color); }
    using PropertyBlock::SetColor;

    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    /// The shader gets these two as "_MainTex_ST": the scale in xy, the offset in zw.
    Vec2 mainTextureScale() const;
    Vec2 mainTextureOffset() const;
    void SetMainTextureScale(Vec2 scale) { SetVector("_MainTex_ST", Vec4(scale, mainTextureOffset())); }
    void SetMainTextureOffset(Vec2 offset) { SetVector("_MainTex_ST", Vec4(mainTextureScale(), offset)); }

    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
    std::shared_ptr<Asset> Clone() override { return Copy(); }

private:
    std::shared_ptr<Shader> shader_;
};

} // namespace dischost
