#pragma once

#include "engine/render/PropertyBlock.h"

namespace dischost {

/// Things are drawn in the order of their queues: up to kLastOpaque from the front, then from the back.
namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kOpaque = 2000;
inline constexpr int kCutout = 2450;
inline constexpr int kLastOpaque = 2500;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
} // namespace RenderQueue

/// Alpha and Additive multiply the colour by its alpha; the last three expect the shader to have done so.
enum class Blending { Off, Alpha, Additive, Premultiplied, Multiply, Screen };
DISCHOST_ENUM(Blending, Off, Alpha, Additive, Premultiplied, Multiply, Screen)

enum class Culling { Back, Front, Off };
DISCHOST_ENUM(Culling, Back, Front, Off)

struct ShaderPass {
    std::string name;
    /// GLSL ES 3.00, to follow the engine's preamble.
    std::string vertex;
    std::string fragment;
    Blending blending = Blending::Off;
    Culling culling = Culling::Back;
    bool depthTest = true;
    bool depthWrite = true;
    /// Negative values pull it toward the camera, as a mark on the ground needs.
    float depthOffset = 0;
};

/// A ".shader" file, as docs/rendering.md gives it. It is compiled when it is first drawn with; if that fails, the
/// error is logged once and it draws in magenta.
///
/// Built in: "Lit", "Unlit", "Unlit/Transparent", "Particles/Alpha", "Particles/Additive" and "UI/Default". All of
/// them multiply "_MainTex", "_Color" and the vertex colour.
class Shader final : public Asset {
public:
    /// Throws, naming the line, for a directive that is wrong.
    explicit Shader(std::string_view text);

    /// The same, and `Find` knows it for as long as it is in use.
    static std::shared_ptr<Shader> Decode(std::string_view text);
    /// The newest loaded shader of that name, or else the built-in resource "Shaders/<name>", or null.
    static std::shared_ptr<Shader> Find(std::string_view name);

    /// The one that the file gives it, or else the asset's.
    const std::string& name() const override { return declaredName_.empty() ? Asset::name() : declaredName_; }

    int queue() const { return queue_; }
    const PropertyBlock& defaults() const { return defaults_; }
    /// At least one.
    const std::vector<ShaderPass>& passes() const { return passes_; }
    /// -1 when there is no such pass.
    int FindPass(std::string_view name) const;

private:
    class Parser;

    std::string declaredName_;
    int queue_ = RenderQueue::kOpaque;
    PropertyBlock defaults_;
    std::vector<ShaderPass> passes_;
};

} // namespace dischost
