/*
 * Turns a source image into a destination image, through listeners or a material.
 */
#include "engine/render/PostEffect.h"

#include "engine/assets/Fields.h"
#include "engine/base/Global.h"
#include "engine/render/Graphics.h"

namespace dischost {

void PostEffect::Declare(Fields& fields)
{
    fields("material", material);
}

void PostEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination)
{
    // Listeners replace the blit entirely, so they must fill the destination themselves. A
    // material that isn't live is passed as null.
    if (onRenderImage.IsEmpty())
        Global<Graphics>().Blit(source, destination, IsLive(material) ? material.get() : nullptr);
    else
        onRenderImage(source, destination);
}

} // namespace dischost
