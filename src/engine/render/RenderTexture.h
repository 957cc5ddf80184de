#pragma once

#include "engine/render/Texture.h"

namespace dischost {

enum class RenderTextureFormat { Rgba8, Rgb565, Rg11B10Float };
DISCHOST_ENUM(RenderTextureFormat, Rgba8, Rgb565, Rg11B10Float)

struct RenderTextureSpec {
    int width = 1;
    int height = 1;
    int depthBits = 0; ///< 0, 16 or 24
    RenderTextureFormat format = RenderTextureFormat::Rgba8;
    int samples = 1; ///< for anti-aliasing; the device takes the nearest that it has

    bool operator==(const RenderTextureSpec&) const = default;
};

/// A texture to draw into. It starts as transparent black, and takes no memory until it is first drawn into.
class RenderTexture final : public Texture {
public:
    /// Throws for an impossible size or a format that is not supported.
    explicit RenderTexture(const RenderTextureSpec& spec);

    /// Only the formats that every OpenGL ES 3.0 device can draw into are.
    static bool Supports(RenderTextureFormat format) { return format != RenderTextureFormat::Rg11B10Float; }

    /// One from the pool, with whatever was drawn into it last. Letting go of it hands it back, and the pool drops
    /// those that nobody has asked for in a few frames.
    static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureSpec& spec);
    /// Hands it back at once, for a holder that cannot let go promptly, such as a script. Do not use it afterwards.
    static void ReleaseTemporary(const RenderTexture& texture);
    /// How many of the pool's textures are held by someone.
    static int TemporariesInUse();
    static void TrimPool();

    const RenderTextureSpec& spec() const { return spec_; }
    int width() const override { return spec_.width; }
    int height() const override { return spec_.height; }

    /// Throws when there is no GL context, as in a headless run without a screenshot.
    Bitmap ReadPixels() const override;

private:
    RenderTextureSpec spec_;
};

} // namespace dischost
