#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <variant>

namespace dischost {

/// Drawing that is written down once and run by `Graphics::Execute` as often as needed.
class CommandBuffer final : public Asset {
public:
    struct Target {
        std::shared_ptr<RenderTexture> texture;
    };

    struct Wipe {
        bool depth;
        std::optional<Color> color;
    };

    struct Redraw {
        Handle<Renderer> renderer;
        std::shared_ptr<Material> material;
    };

    using Command = std::variant<Target, Wipe, Redraw>;

    /// Null for the screen, which is also where it starts.
    void SetRenderTarget(std::shared_ptr<RenderTexture> texture) { commands_.emplace_back(Target{std::move(texture)}); }

    void ClearRenderTarget(bool depth, bool color, Color background)
    {
        commands_.emplace_back(Wipe{depth, color ? std::optional(background) : std::nullopt});
    }

    /// Draws the renderer, as it is by then, in `material`. One that is disabled or destroyed is passed over.
    void DrawRenderer(Renderer& renderer, std::shared_ptr<Material> material)
    {
        commands_.emplace_back(Redraw{renderer, std::move(material)});
    }

    void Clear() { commands_.clear(); }
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

} // namespace dischost
