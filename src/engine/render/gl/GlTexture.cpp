/*
 * Holds the device's copy of a texture, either uploaded from a bitmap or made as a target to draw
 * into. A multisampled target is drawn into renderbuffers and copied to the texture by Resolve,
 * before it is sampled, read or presented. The copy tracks what it last sent and set, so that
 * binding an unchanged texture costs little.
 */
#include "engine/render/gl/GlTexture.h"

#include "engine/base/Error.h"

#include <algorithm>

namespace dischost {

void GlTexture::Bind(const Texture& texture, bool clamp)
{
    glBindTexture(GL_TEXTURE_2D, texture_.Name());
    // Only Create makes this framebuffer, so it marks a render texture, whose pixels come from
    // drawing and must not be replaced by its empty bitmap.
    const bool hasPixels = !plain_.exists();
    if (hasPixels && std::exchange(revision_, texture.revision()) != texture.revision()) {
        const Bitmap& bitmap = texture.bitmap();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.width(), bitmap.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap.pixels().data());
        // An upload replaces the first level only, so the smaller ones are out of date.
        hasMipmaps_ = false;
    }
    const bool mipmaps = hasPixels && texture.mipmaps;
    if (mipmaps && !std::exchange(hasMipmaps_, true))
        glGenerateMipmap(GL_TEXTURE_2D);

    const bool smooth = texture.filterMode == FilterMode::Bilinear;
    const GLint near = smooth ? GL_LINEAR : GL_NEAREST;
    // A filter that reads mipmaps needs all their levels; without them GL treats the texture as
    // incomplete and samples black.
    const GLint far = !mipmaps ? near : smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    const GLint wrap = clamp || texture.wrapMode == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    // GL keeps these settings with the texture, so they are sent only when one differs from last
    // time.
    if (const std::array sampling{near, far, wrap}; std::exchange(sampling_, sampling) == sampling)
        return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, near);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlTexture::Create(const RenderTexture& texture)
{
    const RenderTextureSpec& spec = texture.spec();
    const GLenum format = spec.format == RenderTextureFormat::Rgb565 ? GL_RGB565 : GL_RGBA8;
    glBindTexture(GL_TEXTURE_2D, texture_.Name());
    glTexStorage2D(GL_TEXTURE_2D, 1, format, spec.width, spec.height);
    glBindFramebuffer(GL_FRAMEBUFFER, plain_.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.Name(), 0);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 where the device has 4 gives 4; a count of 1 or less gives 0, which means plain
    // storage and no second framebuffer.
    const int samples = spec.samples > 1 ? std::min(spec.samples, maxSamples) : 0;
    const auto attach = [&](GlRenderbuffer& buffer, GLenum attachment, GLenum storage) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, spec.width, spec.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
    };
    if (samples) {
        glBindFramebuffer(GL_FRAMEBUFFER, sampled_.Name());
        attach(samples_, GL_COLOR_ATTACHMENT0, format);
    }
    // Goes to the framebuffer bound last: the multisampled one if there is one, else the plain
    // one. The check below looks at the same one.
    if (spec.depthBits > 0)
        attach(depth_, GL_DEPTH_ATTACHMENT, spec.depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // New storage has undefined contents. The scissor and the depth mask would both hold back the
    // clear, so they are reset, and the caller has to set them again.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlTexture::BindAsTarget(const RenderTexture& texture)
{
    if (!plain_.exists())
        Create(texture);
    if (!complete_)
        Fail("the device cannot make the render texture \"{}\" of {} by {}", texture.name(), texture.width(),
             texture.height());
    glBindFramebuffer(GL_FRAMEBUFFER, Target());
    // With multisampling, the draws that follow make the texture out of date until the next
    // Resolve.
    resolved_ = !sampled_.exists();
}

void GlTexture::Resolve(const RenderTexture& texture)
{
    if (!plain_.exists())
        Create(texture);
    if (!std::exchange(resolved_, true) && sampled_.exists()) {
        const int width = texture.width(), height = texture.height();
        // The scissor clips blits too, and the whole picture has to be copied.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sampled_.Name());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain_.Name());
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Done even when there was nothing to copy, as callers go on to read from this framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, plain_.Name());
}

int GlTexture::objectCount() const
{
    return texture_.exists() + plain_.exists() + sampled_.exists() + samples_.exists() + depth_.exists();
}

} // namespace dischost
