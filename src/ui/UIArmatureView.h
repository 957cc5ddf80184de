#pragma once

#include "engine/skeleton/SkeletonGraphic.h"
#include "script/LuaRef.h"

namespace dischost {

/// A UI object that follows a slot.
struct SlotNodeData {
    std::shared_ptr<SkeletonSlot> slot;
    Handle<Transform> slotTrans;
    /// These two may be absent.
    Handle<CanvasGroup> canvasGroup;
    Handle<Graphic> graphic;
    /// Whether it can be hit only while the slot shows.
    bool isButton = false;
};

/// Drives a skeleton graphic for the scripts. The active objects at or below it that are named like a slot when it is
/// created follow that slot; a view with such objects freezes itself once its animations have ended.
class UIArmatureView final : public Component {
public:
    static constexpr std::string_view kStartEvent = "ArmatureAnimationStart";
    /// Not raised by animations that loop.
    static constexpr std::string_view kCompleteEvent = "ArmatureAnimationComplete";

    /// If none is set, that of its own object.
    Handle<SkeletonGraphic> m_SkeletonGraphic;
    std::string m_InitAnimation;
    /// Whether the followers take the colours of their slots too.
    bool IsColor = false;
    bool IsFreeze = false;
    /// The skin whose placements `ChangeMixSkin` keeps.
    std::string baseSkinName{SkeletonData::kDefaultSkin};
    bool repack = true;
    /// These two are from the last repack.
    std::shared_ptr<Texture> runtimeAtlas;
    std::shared_ptr<Material> runtimeMaterial;

    /// The function gets the animation's name.
    void AddCallBack(const std::string& key, LuaFunctionRef function);
    void RemoveCallBack(const std::string& key, const LuaFunctionRef& function);

    /// Unfreezes, and plays as `SkeletonGraphic::ChangeAnimation` does.
    void ChangeState(std::string animationName, bool loop, float delay, int trackIndex);
    void FreezeAnimation(bool graphicFrozen, bool viewFrozen);
    /// Clears every track and freezes.
    void UpdateAnimation();
    /// These two throw for a name that the skeleton lacks, and then change nothing.
    void ChangeSkin(const std::string& skinName);
    /// Shows `sprite` in the place of an attachment. Earlier swaps stay.
    void ChangeMixSkin(const std::string& slotName, const std::string& key, const Sprite& sprite);

    void Declare(Fields& fields) override;
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    /// These two throw when there is none.
    SkeletonGraphic& graphic();
    Skeleton& skeleton();

    void BindSlots(Skeleton& skeleton);
    void Bind(std::shared_ptr<SkeletonSlot> slot, SceneObject& object, const SkeletonData& data);
    void Raise(std::string_view key, const std::string& animationName);
    void Follow(const SlotNodeData& node) const;
    void FreezeOnceFinished();
    std::shared_ptr<Skin> RepackedSkin(const SkeletonData& data);

    std::vector<SlotNodeData> Slots_List;
    std::map<std::string, std::vector<LuaFunctionRef>, std::less<>> callback_Dict;
    bool checkAnimation = false;
    int freezeIndex = 0;
    std::shared_ptr<Skin> customSkin;
    Handle<SkeletonTracks> listenedTo_;
};

} // namespace dischost
