/*
 * Gives small UI components their behaviour, each independent of the others. Some act every frame,
 * namely the follower and the frame animation, while the depth and the translation are applied
 * when the component starts. The store of character textures is shared through a singleton, and
 * emptying it destroys the textures even for those who still hold a pointer from `getTexture`.
 */
#include "ui/Decorations.h"

#include "content/ResourcesManager.h"
#include "core/lua/ScriptLookups.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Text.h"
#include "engine/render/Renderer.h"

#include <fmt/core.h>

namespace dischost {

void FollowUI::SetFollowTransform(Transform* followTransform)
{
    // Null ends the following and leaves the object where it is, though the anchors and pivot are
    // still set.
    target_ = followTransform;
    transform().SetAnchorMin(Vec2(0.5f));
    transform().SetAnchorMax(Vec2(0.5f));
    transform().SetPivot({0.02f, 0.47f});
}

void FollowUI::OnLateUpdate()
{
    if (target_)
        transform().SetPosition(target_->position());
}

void UIDepthControl::SetDepth(int newDepth)
{
    depth = newDepth;
    if (isUI) {
        // `SetDepth` runs on enabling and again on start, so the canvas and raycaster are added
        // only if absent. The canvas needs its own raycaster to receive pointer events, and its
        // order counts only once sorting is overridden.
        Canvas& canvas = sceneObject().GetOrAddComponent<Canvas>();
        sceneObject().GetOrAddComponent<GraphicRaycaster>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(depth);
    } else {
        // Renderers that are added or activated later keep their own order until the next call.
        for (Renderer* renderer : sceneObject().GetComponentsInChildren<Renderer>())
            renderer->sortingOrder = depth;
    }
}

void UIDepthControl::Declare(Fields& fields)
{
    fields("depth", depth);
    fields("isUI", isUI);
}

void FrameAnimation::Declare(Fields& fields)
{
    fields("image", image);
    fields("atlasName", atlasName);
    fields("prefix", prefix);
    fields("count", count);
    fields("frameTime", frameTime);
}

void FrameAnimation::OnUpdate()
{
    countTime_ += Global<Clock>().deltaTime();
    // With 4 frames of 0.1 seconds, a time of 0.53 gives 5.3, whose remainder 1.3 shows frame 1,
    // the sprite `prefix` + "01". The check also keeps zero out of both divisions.
    if (count > 0 && frameTime > 0)
        Show(ToInt(std::fmod(countTime_ / frameTime, count)));
}

void FrameAnimation::Show(int frame)
{
    if (image && !atlasName.empty())
        image->SetSprite(ResourcesManager::GetUISprite(atlasName, fmt::format("{}{:02}", prefix, frame)));
}

void Localization::Declare(Fields& fields)
{
    fields("key", key);
}

void Localization::OnStart()
{
    if (Text* text = sceneObject().GetComponent<Text>(); text && !key.empty())
        text->SetText(CLanguageManager::GetStringByKey(key));
}

void MainSceneBackground::Declare(Fields& fields)
{
    fields("sprites", sprites);
    fields("camera", camera);
    fields("bgH", bgH);
    fields("minX", minX);
    fields("maxX", maxX);
}

std::shared_ptr<Texture> ImageTextManager::getTexture(const std::string& extend, char textureName) const
{
    const auto found = textures.find(extend + textureName);
    return found == textures.end() ? nullptr : found->second;
}

void ImageTextManager::clean()
{
    // The map is emptied before the first texture goes, so a lookup during the destruction finds
    // nothing rather than a destroyed texture.
    for (const auto& [name, texture] : std::exchange(textures, {}))
        if (texture)
            texture->DestroyNow();
}

} // namespace dischost
