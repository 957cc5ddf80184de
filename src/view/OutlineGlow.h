#pragma once

#include "engine/render/CommandBuffer.h"
#include "view/SharedList.h"

namespace dischost {

/// The colour in which the renderer beside it glows.
class PreRenderColor final : public Component {
public:
    Color preColor{0, 0, 0, 0};

    void Declare(Fields& fields) override;
};

/// Surrounds chosen renderers with a glow in the image of the camera beside it, also where they are hidden. The image
/// passes through until `InitCommandBuffer` has run.
class OutlineGlow final : public Component, public ImageEffect {
public:
    /// The spacing of the blur's taps, in quarters of the screen's resolution.
    float blur_size = 1;
    /// How often the blur is repeated after the first time; more than 64 count as 64.
    int blur_count = 1;
    SharedList<Handle<Renderer>> meshToGlow = MakeSharedList<Handle<Renderer>>();

    /// Takes `blur_size`, `meshToGlow` and their colours as they are now. It can be called again after a change.
    void InitCommandBuffer();
    /// One without a PreRenderColor gets a yellow one. Throws before `InitCommandBuffer`.
    void AddMeshToDraw(Renderer& renderer);

    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;
    void Declare(Fields& fields) override;
    void OnDestroy() override;

private:
    void Record(Renderer& renderer);

    std::shared_ptr<Material> blurMat_;
    std::shared_ptr<RenderTexture> mask_;
    std::shared_ptr<CommandBuffer> glowCommandBuffer_;
};

} // namespace dischost
