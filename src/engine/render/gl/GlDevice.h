#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/View.h"

namespace dischost {

class GlProgram;

/// Turns views and draws into GL calls. Nothing outside this folder makes any.
class GlDevice {
public:
    enum class Context { Current, Offscreen };

    /// Throws when there is no usable context.
    explicit GlDevice(Context context);
    ~GlDevice();

    /// For the wipes and draws that follow. Throws when the device cannot make the target.
    void Begin(const View& view);
    void Wipe(std::optional<Color> color, bool depth);
    void DrawPass(const Draw& draw, int pass);

    Bitmap Read(const RenderTexture& texture);
    void Present(const RenderTexture& image, const Rect& area);

    /// Frees the copies of assets that are gone.
    void FreeUnused();
    int objectCount() const;

private:
    struct Objects;

    void BindTarget();
    const GlProgram* ProgramOf(const Shader& shader, int pass);
    const Texture& TextureOf(const Draw& draw, std::string_view name) const;
    void BindTexture(const Texture& texture, bool clamp);
    void SetUniforms(const Draw& draw, const GlProgram& program);
    void SetInstances(const Draw& draw, const GlProgram& program);

    std::unique_ptr<Objects> objects_;
    View view_;
    const RenderTexture* target_ = nullptr;
};

} // namespace dischost
