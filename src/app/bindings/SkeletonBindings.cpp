/*
 * Gives scripts access to skeletal animation: the data, bones and slots of a figure, the tracks
 * that play its clips, the two components that draw it, and the views built on top. BindSkeletons
 * puts the engine types under "Engine" and the views in the global module. From a drawing
 * component a script reaches the posed figure through `skeleton` and the playback through
 * `animationState`. The members common to both components are bound by one template, BindPlayer,
 * and the graphic then adds its own.
 */
#include "app/bindings/Areas.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "ui/BoxAnimationControll.h"
#include "ui/UIArmatureView.h"

namespace dischost {
namespace {

void BindFigure(const Module& engine)
{
    engine.Enum<SlotBlend>("SlotBlend");

    // HasSkin reduces the result of the lookup to a bool with !!, so a script learns whether the
    // skin exists without receiving the skin.
    engine.Class<SkeletonData, Asset>("SkeletonData")
        .ReadOnly("material", &SkeletonData::material)
        .Method("HasSkin(name)", [](SkeletonData& data, const std::string& name) { return !!data.FindSkin(name); })
        .Method("GetDuration(name)", [](SkeletonData& data, const std::string& name) {
            // An unknown name gives an empty optional and not 0, which a script could mistake for
            // a real length. A clip of 1.5 seconds gives 1.5.
            const auto clip = data.FindAnimation(name);
            return clip ? std::optional(clip->duration) : std::nullopt;
        });

    // A script poses a bone through position, rotation and scale. The world values can be read but
    // not assigned, and the name comes from the shared setup record.
    engine.Class<Bone>("Bone")
        .ReadOnly("name", [](Bone& bone) { return bone.setup->name; })
        .Field("position", &Bone::position)
        .Field("rotation", &Bone::rotation)
        .Field("scale", &Bone::scale)
        .ReadOnly("worldPosition", [](Bone& bone) { return bone.world.origin; })
        .ReadOnly("worldRotation", &Bone::worldRotation);

    // The slot's name and blend belong to its setup, and boneName is followed through the bone's
    // setup in turn. What a script may change on the slot itself is its color and attachment.
    engine.Class<SkeletonSlot>("SkeletonSlot")
        .ReadOnly("name", [](SkeletonSlot& slot) { return slot.setup->name; })
        .ReadOnly("boneName", [](SkeletonSlot& slot) { return slot.bone->setup->name; })
        .ReadOnly("blend", [](SkeletonSlot& slot) { return slot.setup->blend; })
        .Field("color", &SkeletonSlot::color)
        .Field("attachment", &SkeletonSlot::attachment);

    // While no skin has been set, `skin` is null and skinName falls back to the name of the data's
    // default skin, so the property has a name to give in both cases.
    engine.Class<Skeleton, Object>("Skeleton")
        .ReadOnly("data", &Skeleton::data)
        .ReadOnly("skinName", [](Skeleton& s) { return s.skin ? s.skin->name() : s.data()->defaultSkin().name(); })
        .Method("FindBone(boneName)", &Skeleton::FindBone)
        .Method("FindSlot(slotName)", &Skeleton::FindSlot)
        .Method("SetSkin(skinName)", &Skeleton::SetSkin)
        .Method("SetToSetupPose()", &Skeleton::SetToSetupPose);
}

void BindTracks(const Module& engine)
{
    // An entry is a read-only view of what a track plays; playback is changed through
    // SkeletonTracks.
    engine.Class<TrackEntry>("TrackEntry")
        .ReadOnly("trackIndex", &TrackEntry::trackIndex)
        .ReadOnly("animationName", &TrackEntry::animationName)
        .ReadOnly("duration", &TrackEntry::duration)
        .ReadOnly("loop", &TrackEntry::loop)
        .ReadOnly("time", &TrackEntry::time)
        .ReadOnly("isComplete", &TrackEntry::isComplete);

    // The defaults fill the trailing parameters: SetAnimation(0, "walk") runs with loop false, and
    // AddAnimation(0, "walk") with loop false and delay 0.
    engine.Class<SkeletonTracks, Object>("SkeletonTracks")
        .ReadOnly("onStart", &SkeletonTracks::onStart)
        .ReadOnly("onComplete", &SkeletonTracks::onComplete)
        .ReadOnly("isFinished", &SkeletonTracks::isFinished)
        .Method("SetAnimation(track, animationName, loop)", &SkeletonTracks::SetAnimation, Defaults(false))
        .Method("AddAnimation(track, animationName, loop, delay)", &SkeletonTracks::AddAnimation, Defaults(false, 0.0f))
        .Method("GetCurrent(track)", &SkeletonTracks::GetCurrent)
        .Method("ClearTrack(track)", &SkeletonTracks::ClearTrack)
        .Method("ClearTracks()", &SkeletonTracks::ClearTracks);
}

// T must offer every member named below. The binder is returned so that a caller can chain further
// members onto the same class.
template <class T>
ClassBinder<T> BindPlayer(ClassBinder<T> player)
{
    // Assigning skeletonData or animationName from a script goes through the setter, while the
    // plain fields are written in place. The casts matter when a member is declared in a base of
    // T: &T::loop then has the type bool Base::*, and the cast makes it a member pointer of T
    // itself.
    return player.Property("skeletonData", &T::skeletonData, &T::SetSkeletonData)
        .Property("animationName", &T::animationName, &T::SetAnimationName)
        .Field("initialSkinName", static_cast<std::string T::*>(&T::initialSkinName))
        .Field("loop", static_cast<bool T::*>(&T::loop))
        .Field("timeScale", static_cast<float T::*>(&T::timeScale))
        .ReadOnly("skeleton", &T::skeleton)
        .ReadOnly("animationState", [](T& self) { return Share(self.animationState()); })
        .Method("Update(seconds)", &T::Update);
}

void BindViews(const Module& globals)
{
    // ChangeState and FreezeAnimation are bound without Defaults, so no values are supplied here
    // for arguments that a script leaves out.
    globals.Class<UIArmatureView, Component>("UIArmatureView")
        .Field("m_SkeletonGraphic", &UIArmatureView::m_SkeletonGraphic)
        .Field("m_InitAnimation", &UIArmatureView::m_InitAnimation)
        .Field("IsColor", &UIArmatureView::IsColor)
        .Field("IsFreeze", &UIArmatureView::IsFreeze)
        .Field("baseSkinName", &UIArmatureView::baseSkinName)
        .Field("repack", &UIArmatureView::repack)
        .Field("runtimeAtlas", &UIArmatureView::runtimeAtlas)
        .Field("runtimeMaterial", &UIArmatureView::runtimeMaterial)
        .Method("AddCallBack(key, function)", &UIArmatureView::AddCallBack)
        .Method("RemoveCallBack(key, function)", &UIArmatureView::RemoveCallBack)
        .Method("ChangeState(animationName, loop, delay, trackIndex)", &UIArmatureView::ChangeState)
        .Method("FreezeAnimation(graphicFrozen, viewFrozen)", &UIArmatureView::FreezeAnimation)
        .Method("UpdateAnimation()", &UIArmatureView::UpdateAnimation)
        .Method("ChangeSkin(skinName)", &UIArmatureView::ChangeSkin)
        .Method("ChangeMixSkin(slotName, key, sprite)", &UIArmatureView::ChangeMixSkin);

    globals.Class<BoxAnimationControll, Component>("BoxAnimationControll")
        .Field("AnimationCount", &BoxAnimationControll::AnimationCount);
}

} // namespace

void BindSkeletons(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    BindFigure(engine);
    BindTracks(engine);
    BindPlayer(engine.Class<SkeletonRenderer, Renderer>("SkeletonRenderer"));
    // Freezing, the texture override and ChangeAnimation are bound for the graphic alone;
    // SkeletonRenderer gets no more than the common members.
    BindPlayer(engine.Class<SkeletonGraphic, Graphic>("SkeletonGraphic"))
        .Field("freeze", &SkeletonGraphic::freeze)
        .Property("overrideTexture", &SkeletonGraphic::overrideTexture, &SkeletonGraphic::SetOverrideTexture)
        .Method("ChangeAnimation(animationName, loop, delay, trackIndex)", &SkeletonGraphic::ChangeAnimation);
    // Comes last because UIArmatureView exposes a SkeletonGraphic, whose class is registered just
    // above.
    BindViews(globals);
}

} // namespace dischost
