#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace dischost {

/// Makes the renderer beside it a mirror, in the plane through its object that faces the object's up. Before a camera
/// draws it, the mirror image is drawn into "_ReflectionTex", which the shader "Course/Reflection" shows.
///
/// Nothing is cut off at the plane: leave what lies behind it out of `LayerMask`. Mirrors do not show in mirrors.
class ReflectLayer final : public Component {
public:
    int textureSize = 256;
    dischost::LayerMask LayerMask = 0;

    void Declare(Fields& fields) override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Reflect(const Camera& viewer);
    Camera& MirrorCamera(const Camera& viewer);
    void Show(const std::shared_ptr<RenderTexture>& texture);

    Handle<Renderer> renderer_;
    Handle<Camera> reflectionCamera_;
    Handle<Material> reflectionMaterial_;
    std::shared_ptr<RenderTexture> reflectionRT_;
};

} // namespace dischost
