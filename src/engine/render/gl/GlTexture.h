#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlObject.h"

#include <array>

namespace dischost {

/// A texture, and for a render texture all that it takes to draw into it.
class GlTexture {
public:
    /// Binds it to the active unit, after sending whatever has changed. A render texture must be resolved.
    void Bind(const Texture& texture, bool clamp);

    /// Makes it the framebuffer. Throws when the device cannot make it.
    void BindAsTarget(const RenderTexture& texture);

    /// Brings what was drawn into the texture and makes that the framebuffer to read. It may change the one to draw
    /// into, and turn the scissor test off.
    void Resolve(const RenderTexture& texture);
    bool isResolved() const { return resolved_; }

    int objectCount() const;

private:
    void Create(const RenderTexture& texture);
    GLuint Target() { return sampled_.exists() ? sampled_.Name() : plain_.Name(); }

    GlTextureObject texture_;
    GlFramebuffer plain_;
    GlFramebuffer sampled_; ///< with anti-aliasing, what is drawn into
    GlRenderbuffer samples_;
    GlRenderbuffer depth_;
    std::uint64_t revision_ = 0;
    bool hasMipmaps_ = false;
    bool complete_ = false;
    bool resolved_ = false;
    std::array<GLint, 3> sampling_{};
};

} // namespace dischost
