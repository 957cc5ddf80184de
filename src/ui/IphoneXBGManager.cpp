/*
 * Keeps one backdrop for each object name in a global map, and shows or hides it as the component
 * is enabled or disabled. OnCreate finds the canvas only on the matching screen; without it,
 * OnEnable and OnDisable return at once. The first enabling copies a template and gives it the
 * object's own colour and picture, and later ones switch the same copy on again.
 */
#include "ui/IphoneXBGManager.h"

#include "content/ResourcesManager.h"
#include "core/UiRoot.h"
#include "engine/assets/Fields.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/canvas/Image.h"
#include "engine/render/Camera.h"

namespace dischost {
namespace {

constexpr int kWorld = 1;
constexpr int kHiddenDepth = -10;

/// The backdrops by the name of their objects.
struct BGContainer : std::map<std::string, Handle<SceneObject>> {};

bool IsIphoneX()
{
    // The size must match exactly and upright: 2436 by 1125 does not count.
    const Application& application = Global<Application>();
    return application.platform == Platform::Ios && application.displayWidth == 1125 &&
           application.displayHeight == 2436;
}

template <class T>
T& PictureOf(const SceneObject& backdrop)
{
    T* picture = backdrop.transform().GetChild(0).sceneObject().GetComponent<T>();
    if (!picture)
        Fail("the first child of the backdrop for {} has no image of the same kind", backdrop.name());
    return *picture;
}

} // namespace

void IphoneXBGManager::Declare(Fields& fields)
{
    fields("BGType", BGType);
    fields("CameraDepth", CameraDepth);
}

void IphoneXBGManager::OnCreate()
{
    // Checked before the screen is, so that a wrong set-up fails on every device. OnEnable relies
    // on it when it reads `CameraDepth[1]`.
    if ((BGType != 0 && BGType != kWorld) || CameraDepth.size() != 2)
        Fail("IphoneXBGManager on {}: BGType must be 0 or 1, and CameraDepth two numbers", name());
    if (!IsIphoneX())
        return;
    canvas_ = UiRoot::FindCanvas(BGType == kWorld ? "IphoneX3DCanvas" : "IphoneX2DCanvas");
    if (!canvas_ || BGType != kWorld)
        return;
    // The images are switched off but stay on the object, because MakeBackdrop still reads their
    // colour and picture.
    if (auto* image = sceneObject().GetComponent<Image>())
        image->SetEnabled(false);
    if (auto* image = sceneObject().GetComponent<RawImage>())
        image->SetEnabled(false);
}

void IphoneXBGManager::OnEnable()
{
    if (!canvas_)
        return;
    // A reference into the map, so the assignment below stores the new backdrop for all objects of
    // this name. If MakeBackdrop finds no image the entry stays empty, and the next enabling tries
    // again.
    Handle<SceneObject>& backdrop = Global<BGContainer>()[name()];
    if (backdrop)
        backdrop->SetActive(true);
    else
        backdrop = MakeBackdrop();
    SetCameraDepth(CameraDepth[1]);
}

void IphoneXBGManager::OnDisable()
{
    if (!canvas_)
        return;
    if (const Handle<SceneObject> backdrop = Global<BGContainer>()[name()]) {
        backdrop->SetActive(false);
    } else {
        // With no backdrop in the map, it looks for children of the canvas by name, which works
        // because CopyBackdrop names each copy after its object. The list is copied first, so that
        // switching a child off cannot disturb the loop.
        for (Transform* child : std::vector(canvas_->children().begin(), canvas_->children().end()))
            if (child->name() == name())
                child->sceneObject().SetActive(false);
    }
    SetCameraDepth(kHiddenDepth);
}

// An Image wins over a RawImage if the object has both, and with neither the result is null. The
// picture is fetched again by its name; without one, the template's own picture stays.
SceneObject* IphoneXBGManager::MakeBackdrop() const
{
    if (const auto* own = sceneObject().GetComponent<Image>()) {
        SceneObject& backdrop = CopyBackdrop(BGType == kWorld ? "WorldImageBG" : "ImageMask");
        Image& image = PictureOf<Image>(backdrop);
        image.SetColor(own->color());
        if (own->sprite())
            image.SetSprite(ResourcesManager::GetUISprite("atlas_new_common", own->sprite()->name()));
        return &backdrop;
    }
    if (const auto* own = sceneObject().GetComponent<RawImage>()) {
        SceneObject& backdrop = CopyBackdrop(BGType == kWorld ? "WorldRawImageBG" : "RawImageMask");
        RawImage& image = PictureOf<RawImage>(backdrop);
        image.SetColor(own->color());
        if (own->texture())
            image.SetTexture(ResourcesManager::GetTexture("External/Image/Texture/UITexture/" + own->texture()->name()));
        return &backdrop;
    }
    return nullptr;
}

SceneObject& IphoneXBGManager::CopyBackdrop(std::string_view templateName) const
{
    const std::string path = fmt::format("External/Prefabs/Prefab_UI/IphoneXBG/{}", templateName);
    SceneObject* backdrop = ResourcesManager::GetGameObjectByPath(path);
    if (!backdrop)
        Fail("{} is not a template", path);
    backdrop->transform().SetParent(canvas_.get(), false);
    backdrop->SetName(name());
    return *backdrop;
}

// Does nothing for the 2D canvas, or when the 3D camera's object or its Camera is not found.
void IphoneXBGManager::SetCameraDepth(int depth) const
{
    const Transform* object = BGType == kWorld ? UiRoot::FindCanvas("IphoneX3DCamera") : nullptr;
    if (Camera* camera = object ? object->sceneObject().GetComponent<Camera>() : nullptr)
        camera->depth = static_cast<float>(depth);
}

} // namespace dischost
