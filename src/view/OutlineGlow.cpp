/*
 * Draws chosen renderers in flat colours into a mask, blurs the mask and combines it with the
 * camera's image. InitCommandBuffer records the drawing once, and OnRenderImage replays it for
 * every image. The mask lives as long as the component, while the two smaller blur textures are
 * fetched anew each time.
 */
#include "view/OutlineGlow.h"

#include "engine/assets/Fields.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/ScopeExit.h"
#include "engine/render/Graphics.h"

#include <algorithm>

namespace dischost {
namespace {

constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr int kMaxBlurCount = 64;

// Used as pass indices in Blit, so the order must match the passes of "Unlit/Outline_Blur".
enum Pass { kBlurAcross, kBlurUp, kComposite };

std::shared_ptr<RenderTexture> ScreenTexture(int divisor)
{
    const Application& application = Global<Application>();
    // Integer division could give 0, as for a 3 pixel side divided by 4, hence the minimum of 1.
    return RenderTexture::GetTemporary(
        {std::max(application.screenWidth / divisor, 1), std::max(application.screenHeight / divisor, 1), 16});
}

} // namespace

void PreRenderColor::Declare(Fields& fields)
{
    fields("preColor", preColor);
}

void OutlineGlow::InitCommandBuffer()
{
    blurMat_ = std::make_shared<Material>("Unlit/Outline_Blur");
    blurMat_->SetFloat("_BlurSize", blur_size);
    if (!mask_)
        mask_ = ScreenTexture(1);
    glowCommandBuffer_ = std::make_shared<CommandBuffer>();
    glowCommandBuffer_->SetName("Blur Command Buffer");
    glowCommandBuffer_->SetRenderTarget(mask_);
    // The buffer is replayed for every image, and without this clear earlier silhouettes would
    // stay in the mask.
    glowCommandBuffer_->ClearRenderTarget(false, true, {0, 0, 0, 1});
    for (const Handle<Renderer>& renderer : *meshToGlow)
        if (renderer)
            Record(*renderer);
}

void OutlineGlow::AddMeshToDraw(Renderer& renderer)
{
    if (!glowCommandBuffer_)
        Fail("InitCommandBuffer must run before AddMeshToDraw");
    Record(renderer);
    // Listed as well as recorded, so that a later InitCommandBuffer, which starts an empty buffer,
    // draws it again.
    meshToGlow->push_back(renderer);
}

void OutlineGlow::Record(Renderer& renderer)
{
    auto* color = renderer.sceneObject().GetComponent<PreRenderColor>();
    if (!color) {
        color = &renderer.sceneObject().AddComponent<PreRenderColor>();
        color->preColor = kYellow;
    }
    // One material for each renderer, because the colour is stored in it. The colour is read at
    // recording, so changing preColor later has no effect until the next InitCommandBuffer.
    const auto material = std::make_shared<Material>("Unlit/Outline_SolidColor");
    material->SetColor("_SolidColor", color->preColor);
    glowCommandBuffer_->DrawRenderer(renderer, material);
}

void OutlineGlow::OnRenderImage(RenderTexture& source, RenderTexture& destination)
{
    Graphics& graphics = Global<Graphics>();
    if (!glowCommandBuffer_)
        return graphics.Blit(source, destination);
    graphics.Execute(*glowCommandBuffer_);

    const std::shared_ptr<RenderTexture> half = ScreenTexture(4), blurred = ScreenTexture(4);
    // The first round reads the mask and later ones the previous result. A count of 1 gives two
    // rounds; a negative one still gives one.
    for (int i = 0; i <= std::clamp(blur_count, 0, kMaxBlurCount); ++i) {
        graphics.Blit(i == 0 ? *mask_ : *blurred, *half, blurMat_.get(), kBlurAcross);
        graphics.Blit(*half, *blurred, blurMat_.get(), kBlurUp);
    }

    // The material would otherwise keep it from going back to the pool.
    const ScopeExit release([&] { blurMat_->SetTexture("_BlurTex", nullptr); });
    blurMat_->SetTexture("_BlurTex", blurred);
    blurMat_->SetTexture("_SrcTex", mask_);
    graphics.Blit(source, destination, blurMat_.get(), kComposite);
}

void OutlineGlow::Declare(Fields& fields)
{
    fields("blur_size", blur_size);
    fields("blur_count", blur_count);
    fields("meshToGlow", meshToGlow);
}

void OutlineGlow::OnDestroy()
{
    // Without the buffer, OnRenderImage goes back to copying the image unchanged.
    glowCommandBuffer_ = nullptr;
    blurMat_ = nullptr;
    mask_ = nullptr;
}

} // namespace dischost
