/*
 * Renders the scene as seen in a plane mirror, just before a camera draws the mirror's renderer.
 * OnStart hooks Reflect to that moment; Reflect aims a hidden camera with the viewer's lens and a
 * mirrored view, renders into a square texture and hands it to the renderer and its shared
 * material. The camera and texture are kept between frames. A global flag shared by all mirrors
 * stops reflections from nesting.
 */
#include "view/ReflectLayer.h"

#include "engine/assets/Fields.h"
#include "engine/base/Global.h"
#include "engine/base/ScopeExit.h"
#include "engine/render/Graphics.h"

#include <utility>

namespace dischost {
namespace {

constexpr std::string_view kTextureName = "_ReflectionTex";

struct Reflections {
    bool isReflectionCameraRendering = false;
};

// Reflects points in the plane through `point`; `normal` must have length 1. With an upward normal
// and a plane at height 3, a point at height 5 lands at -5 + 6 = 1.
Mat4 MirrorMatrix(Vec3 point, Vec3 normal)
{
    Mat4 mirror(glm::mat3(1) - 2.0f * glm::outerProduct(normal, normal));
    mirror[3] = Vec4(2 * glm::dot(normal, point) * normal, 1);
    return mirror;
}

void CopyLens(const Camera& from, Camera& to)
{
    to.clearFlags = from.clearFlags;
    to.backgroundColor = from.backgroundColor;
    to.nearClipPlane = from.nearClipPlane;
    to.farClipPlane = from.farClipPlane;
    to.orthographic = from.orthographic;
    to.fieldOfView = from.fieldOfView;
    to.orthographicSize = from.orthographicSize;
    // The target texture is square, so the proportions have to come from the viewer.
    to.SetAspect(from.aspect());
}

} // namespace

void ReflectLayer::Declare(Fields& fields)
{
    fields("textureSize", textureSize);
    fields("LayerMask", LayerMask);
}

void ReflectLayer::OnStart()
{
    renderer_ = sceneObject().GetComponent<Renderer>();
    if (!renderer_)
        return;
    reflectionMaterial_ = renderer_->sharedMaterial().get();
    renderer_->onWillRender.Add([this](Camera& viewer) { Reflect(viewer); }, this);
}

void ReflectLayer::OnDestroy()
{
    // The callback captures `this` and must not outlive the component.
    if (renderer_)
        renderer_->onWillRender.Remove(this);
    if (reflectionCamera_)
        reflectionCamera_->sceneObject().DestroyNow();
    // Must come before reflectionRT_ is dropped, since Show compares the material's texture with
    // it.
    Show(nullptr);
    reflectionRT_ = nullptr;
}

void ReflectLayer::Reflect(const Camera& viewer)
{
    bool& rendering = Global<Reflections>().isReflectionCameraRendering;
    // The mirror camera's own rendering can announce mirrors too, and would end up here again.
    if (rendering || !isActiveAndEnabled())
        return;
    rendering = true;
    Graphics& graphics = Global<Graphics>();
    // Mirroring reverses the winding of triangles, so culling must flip with it. Toggling instead
    // of setting stays right if it was already inverted, and the guard restores both values even
    // when rendering throws.
    const ScopeExit restore([&, wasInverted = std::exchange(graphics.invertCulling, !graphics.invertCulling)] {
        graphics.invertCulling = wasInverted;
        rendering = false;
    });

    // The mirror may be among what is drawn, and a texture cannot be read while it is drawn into.
    Show(nullptr);
    if (!IsLive(reflectionRT_) || reflectionRT_->width() != textureSize)
        reflectionRT_ = RenderTexture::GetTemporary({textureSize, textureSize, 16});
    Camera& camera = MirrorCamera(viewer);
    camera.targetTexture = reflectionRT_;
    const ScopeExit release([&] { camera.targetTexture = nullptr; });
    camera.Render();
    Show(reflectionRT_);
}

Camera& ReflectLayer::MirrorCamera(const Camera& viewer)
{
    if (!reflectionCamera_) {
        // Inactive, so that it draws only when told to and no search finds it.
        SceneObject& object = SceneObject::Create("Reflection Camera");
        object.SetActive(false);
        reflectionCamera_ = object.AddComponent<Camera>();
    }
    Camera& camera = *reflectionCamera_;
    CopyLens(viewer, camera);
    camera.cullingMask = LayerMask;
    // The right-hand matrix acts first: world points are mirrored in the plane across the object's
    // up axis, then taken into the viewer's space.
    camera.SetWorldToCameraMatrix(viewer.worldToCameraMatrix() *
                                  MirrorMatrix(transform().position(), transform().up()));
    return camera;
}

/// The renderer gets it too, so that mirrors which share a material each show their own image.
void ReflectLayer::Show(const std::shared_ptr<RenderTexture>& texture)
{
    if (renderer_)
        renderer_->properties.SetTexture(kTextureName, texture);
    // When clearing, the material is left alone if another mirror that shares it has put its own
    // texture there.
    if (reflectionMaterial_ && (texture || reflectionMaterial_->GetTexture(kTextureName) == reflectionRT_))
        reflectionMaterial_->SetTexture(kTextureName, texture);
}

} // namespace dischost
