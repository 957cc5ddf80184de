#pragma once

#include "engine/render/Material.h"
#include "engine/skeleton/SkeletonClip.h"
#include "engine/skeleton/Skin.h"

#include <unordered_map>

namespace dischost {

class Fields;

enum class SlotBlend { Normal, Additive, Multiply, Screen };
DISCHOST_ENUM(SlotBlend, Normal, Additive, Multiply, Screen)

/// The materials of the slots that do not blend normally. Each starts as the engine's own.
struct BlendModeMaterials {
    BlendModeMaterials();

    std::shared_ptr<Material> additive;
    std::shared_ptr<Material> multiply;
    std::shared_ptr<Material> screen;

    /// Null for `Normal`.
    std::shared_ptr<Material> For(SlotBlend blend) const;
    void Declare(Fields& fields);
};

struct BoneSetup {
    std::string name;
    int parent = -1; ///< comes before its children; -1 for a root
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1};
};

struct SlotSetup {
    std::string name;
    int bone = 0;
    std::string attachment;
    Color color;
    SlotBlend blend = SlotBlend::Normal;
};

/// All that the skeletons of one kind share: their setup pose, skins and animations.
class SkeletonData final : public Asset {
public:
    static constexpr std::string_view kDefaultSkin = "default";

    /// From a ".skeleton" file, as docs/skeletons.md gives it. Throws when it is malformed.
    explicit SkeletonData(std::string_view text);
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    const std::vector<BoneSetup>& bones() const { return bones_; }
    /// From the back to the front.
    const std::vector<SlotSetup>& slots() const { return slots_; }

    /// These two give -1 for an unknown name.
    int FindBoneIndex(std::string_view boneName) const;
    int FindSlotIndex(std::string_view slotName) const;
    /// These two give null.
    std::shared_ptr<Skin> FindSkin(std::string_view skinName) const;
    std::shared_ptr<const SkeletonClip> FindAnimation(std::string_view animationName) const;

    /// Supplies the attachments that the skin being worn lacks.
    const Skin& defaultSkin() const { return *skins_.front(); }
    /// That of the atlas. Never null.
    const std::shared_ptr<Material>& material() const { return material_; }
    /// Absent unless the file asks for them.
    const std::optional<BlendModeMaterials>& blendModeMaterials() const { return blendModeMaterials_; }

private:
    friend class SkeletonFile;

    /// A skeleton may have many thousand bones, which its file and its players look up by name.
    using IndexByName = std::unordered_map<std::string_view, int>;

    std::vector<BoneSetup> bones_;
    std::vector<SlotSetup> slots_;
    IndexByName boneIndex_, slotIndex_; ///< their names live in the setups, which are not changed once read
    std::vector<std::shared_ptr<Skin>> skins_;
    std::vector<std::shared_ptr<const SkeletonClip>> animations_;
    std::shared_ptr<Material> material_;
    std::optional<BlendModeMaterials> blendModeMaterials_;
};

} // namespace dischost
