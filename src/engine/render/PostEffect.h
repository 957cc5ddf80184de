#pragma once

#include "engine/base/Event.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace dischost {

/// The image effect of scenes and scripts: its listeners, or if there are none a blit through its material.
class PostEffect final : public Component, public ImageEffect {
public:
    std::shared_ptr<Material> material;
    /// Gets the source and the destination.
    Event<RenderTexture&, RenderTexture&> onRenderImage;

    void Declare(Fields& fields) override;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;
};

} // namespace dischost
