/*
 * Lets scene objects follow the slots of an animated skeleton, passes its start and complete
 * events to script functions, and swaps skins. `OnCreate` ties each slot to the objects below this
 * one that bear its name, and the late update then copies the bone's pose and the slot's colour to
 * them. Once an animation that does not loop is complete, the view freezes itself and stays so
 * until `ChangeState` or `FreezeAnimation` releases it.
 */
#include "ui/UIArmatureView.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Fields.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/canvas/Canvases.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "script/Convert.h"

#include <algorithm>

namespace dischost {
namespace {

constexpr int kMaxAtlasSide = 1024;
constexpr int kAtlasPadding = 2;

} // namespace

void UIArmatureView::AddCallBack(const std::string& key, LuaFunctionRef function)
{
    callback_Dict[key].push_back(std::move(function));
}

void UIArmatureView::RemoveCallBack(const std::string& key, const LuaFunctionRef& function)
{
    // A function that was added twice stays in the list once; an unknown key or function changes
    // nothing.
    if (const auto list = callback_Dict.find(key); list != callback_Dict.end())
        if (const auto first = std::ranges::find(list->second, function); first != list->second.end())
            list->second.erase(first);
}

void UIArmatureView::ChangeState(std::string animationName, bool loop, float delay, int trackIndex)
{
    // A check left over from the previous animation must not freeze the new one.
    checkAnimation = false;
    FreezeAnimation(false, false);
    graphic().ChangeAnimation(std::move(animationName), loop, delay, trackIndex);
}

// Either flag alone is enough to stop the late update from following the slots.
void UIArmatureView::FreezeAnimation(bool graphicFrozen, bool viewFrozen)
{
    graphic().freeze = graphicFrozen;
    IsFreeze = viewFrozen;
}

// Brings the figure to a halt: no track is left to play, and the objects keep their last pose.
void UIArmatureView::UpdateAnimation()
{
    graphic().animationState().ClearTracks();
    FreezeAnimation(true, true);
}

void UIArmatureView::ChangeSkin(const std::string& skinName)
{
    skeleton().SetSkin(skinName);
    graphic().initialSkinName = skinName;
    // The repacked atlas has this skin's pictures elsewhere, or not at all.
    if (graphic().overrideTexture() == runtimeAtlas)
        graphic().SetOverrideTexture(nullptr);
    graphic().SetMeshDirty();
}

void UIArmatureView::ChangeMixSkin(const std::string& slotName, const std::string& key, const Sprite& sprite)
{
    Skeleton& figure = skeleton();
    const SkeletonData& data = *figure.data();
    const int slot = data.FindSlotIndex(slotName);
    const std::shared_ptr<Skin> base = data.FindSkin(baseSkinName);
    // The base skin's attachment serves as the pattern for the new picture. The lookup fails
    // before anything has changed.
    const Attachment* original = base ? base->GetAttachment(slot, key) : nullptr;
    if (!original)
        Fail("the skin \"{}\" has no attachment \"{}\" for the slot \"{}\"", baseSkinName, key, slotName);

    // Kept between calls, so that changes to several slots add up.
    if (!customSkin)
        customSkin = std::make_shared<Skin>("custom skin");
    customSkin->SetAttachment(slot, key, original->RemappedTo(sprite));
    figure.skin = repack ? RepackedSkin(data) : customSkin;
    figure.SetToSetupPose();
    // Without a repack the pictures stay on their own textures, where an earlier repack's atlas would show others.
    graphic().SetOverrideTexture(repack ? runtimeAtlas : nullptr);
    // No time passes; this brings the figure up to date at once after the return to the setup
    // pose.
    graphic().Update(0);
    Global<AssetLibrary>().ReleaseUnused();
}

void UIArmatureView::Declare(Fields& fields)
{
    fields("m_SkeletonGraphic", m_SkeletonGraphic);
    fields("IsColor", IsColor);
    fields("IsFreeze", IsFreeze);
    fields("baseSkinName", baseSkinName);
    fields("repack", repack);
}

void UIArmatureView::OnCreate()
{
    if (const std::shared_ptr<Skeleton> figure = graphic().skeleton())
        BindSlots(*figure);
    m_InitAnimation = graphic().animationName();

    // Remembered, so that `OnDestroy` takes the listeners off the same state they were added to,
    // without asking the graphic again.
    listenedTo_ = graphic().animationState();
    listenedTo_->onStart.Add([this](const auto& entry) { Raise(kStartEvent, entry->animationName()); }, this);
    listenedTo_->onComplete.Add(
        [this](const auto& entry) {
            // A loop neither reports its completion to the scripts nor leads to a freeze.
            if (entry->loop())
                return;
            // Set before the functions are called: one of them may call `ChangeState`, which
            // clears it again for the animation that follows.
            checkAnimation = true;
            Raise(kCompleteEvent, entry->animationName());
        },
        this);
}

void UIArmatureView::OnLateUpdate()
{
    // This tests the handle itself, as `graphic()` would throw here. A figure without bound slots
    // leaves here too, so it does not freeze by itself at the end of an animation.
    if (IsFreeze || Slots_List.empty() || !m_SkeletonGraphic || m_SkeletonGraphic->freeze)
        return;
    for (const SlotNodeData& node : Slots_List)
        if (node.slotTrans)
            Follow(node);
    if (checkAnimation)
        FreezeOnceFinished();
}

void UIArmatureView::OnDestroy()
{
    if (listenedTo_) {
        listenedTo_->onStart.Remove(this);
        listenedTo_->onComplete.Remove(this);
    }
}

SkeletonGraphic& UIArmatureView::graphic()
{
    // Looked up on this object when none is set, and then kept.
    if (!m_SkeletonGraphic)
        m_SkeletonGraphic = sceneObject().GetComponent<SkeletonGraphic>();
    if (!m_SkeletonGraphic)
        Fail("the armature view \"{}\" has no skeleton graphic", name());
    return *m_SkeletonGraphic;
}

Skeleton& UIArmatureView::skeleton()
{
    if (!graphic().skeleton())
        Fail("the armature view \"{}\" has no skeleton data", name());
    return *graphic().skeleton();
}

// Several objects of the same name all follow the slot, and a slot without an object is passed
// over.
void UIArmatureView::BindSlots(Skeleton& skeleton)
{
    const std::vector<SceneObject*> objects = sceneObject().Subtree();
    for (const SlotSetup& slot : skeleton.data()->slots())
        for (SceneObject* object : objects)
            if (object->name() == slot.name)
                Bind(skeleton.FindSlot(slot.name), *object, *skeleton.data());
}

void UIArmatureView::Bind(std::shared_ptr<SkeletonSlot> slot, SceneObject& object, const SkeletonData& data)
{
    const SlotSetup& setup = *slot->setup;
    const auto& materials = data.blendModeMaterials();
    // Without its material such an object is not bound at all, so it stays where the scene has put
    // it.
    if (setup.blend != SlotBlend::Normal && !materials) {
        Log::Error("the skeleton \"{}\" lacks the blendModeMaterials that \"{}\" needs", data.name(), setup.name);
        return;
    }

    Graphic* shown = object.GetComponent<Image>();
    if (!shown)
        shown = object.GetComponent<Text>();
    // A copy, because `Follow` sets the slot's colour on the material itself, which would
    // otherwise tint whatever else uses it.
    if (const auto blended = materials ? materials->For(setup.blend) : nullptr; shown && blended)
        shown->SetMaterial(blended->Copy());
    const bool isButton = setup.name.starts_with("Btn_") || setup.name.starts_with("Obj_");
    Slots_List.push_back({std::move(slot), object.transform(), object.GetComponent<CanvasGroup>(), shown, isButton});
}

// Each call is preceded by a look at whether the view still exists, since a function may destroy
// it; the remaining ones are then skipped.
void UIArmatureView::Raise(std::string_view key, const std::string& animationName)
{
    const auto list = callback_Dict.find(key);
    if (list == callback_Dict.end())
        return;
    // A copy, since a function may change the list.
    for (const LuaFunctionRef& function : std::vector(list->second))
        if (!IsDestroyed())
            Log::Failures([&] { function.Call(animationName); });
}

void UIArmatureView::Follow(const SlotNodeData& node) const
{
    const Bone& bone = *node.slot->bone;
    node.slotTrans->SetAnchoredPosition(bone.position * SkeletonGraphic::kScale);
    node.slotTrans->SetRotation(AngleAxis(bone.worldRotation(), kForward));
    node.slotTrans->SetLocalScale({bone.scale, 0});

    const Color color = node.slot->color;
    if (node.canvasGroup) {
        node.canvasGroup->SetAlpha(color.a);
        // Only an alpha of exactly 0 lets the pointer through; a button at 0.01 still takes it.
        if (node.isButton)
            node.canvasGroup->SetBlocksRaycasts(color.a != 0);
    }
    if (IsColor && node.graphic) {
        // By name, so that a copy of the default counts as the default.
        const std::shared_ptr<Material> material = node.graphic->material();
        // The default material is left untouched, and the tint goes to the graphic instead. Its
        // alpha stays 1 there, as the slot's alpha is left to the canvas group.
        if (material->name() != Global<Canvases>().defaultMaterial()->name())
            material->SetColor(color);
        else
            node.graphic->SetColor({color.r, color.g, color.b, 1});
    }
}

void UIArmatureView::FreezeOnceFinished()
{
    // Counts late updates in a row that find the animation finished, and an unfinished one starts
    // the count again. The freeze comes at the second, after `Follow` has copied the final pose.
    freezeIndex = graphic().animationState().isFinished() ? freezeIndex + 1 : 0;
    if (freezeIndex == 2) {
        freezeIndex = 0;
        FreezeAnimation(true, true);
    }
}

std::shared_ptr<Skin> UIArmatureView::RepackedSkin(const SkeletonData& data)
{
    Skin whole("repacked skin");
    // The atlas will stand in for the textures of the whole graphic, so the default skin's
    // pictures have to be packed along with the exchanged ones.
    whole.AddAttachments(data.defaultSkin());
    whole.AddAttachments(*customSkin);
    Skin::Repacked repacked = whole.Repack(kMaxAtlasSide, kAtlasPadding);
    runtimeAtlas = std::move(repacked.atlas);
    // The skeleton data keeps its own material; only the copy is pointed at the new atlas.
    runtimeMaterial = data.material()->Copy();
    runtimeMaterial->SetMainTexture(runtimeAtlas);
    return repacked.skin;
}

} // namespace dischost
