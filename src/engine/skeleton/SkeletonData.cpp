/*
 * Serves name lookups on data that SkeletonFile fills in during construction, and makes the
 * materials for the blend modes. Bones and slots are found through hash maps, skins and animations
 * by walking their lists.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/assets/Fields.h"
#include "engine/skeleton/SkeletonFile.h"

#include <algorithm>

namespace dischost {
namespace {

std::shared_ptr<Material> Blended(std::string_view shader, Blending blending)
{
    // A new material on each call, so changing the one in one set leaves other sets alone.
    auto material = std::make_shared<Material>(shader);
    material->SetName(std::string(NameOf(blending)));
    material->blending = blending;
    return material;
}

int IndexOf(const std::unordered_map<std::string_view, int>& index, std::string_view name)
{
    // The keys are views compared by content, so a lookup builds no string.
    const auto found = index.find(name);
    return found != index.end() ? found->second : -1;
}

} // namespace

BlendModeMaterials::BlendModeMaterials()
    : additive(Blended("UI/Default", Blending::Additive)), multiply(Blended("UI/Premultiplied", Blending::Multiply)),
      screen(Blended("UI/Premultiplied", Blending::Screen))
{}

std::shared_ptr<Material> BlendModeMaterials::For(SlotBlend blend) const
{
    switch (blend) {
    // Leads to the null below, which tells the caller that no special material applies. There is
    // no default case, so a compiler can warn when a new mode is not handled.
    case SlotBlend::Normal: break;
    case SlotBlend::Additive: return additive;
    case SlotBlend::Multiply: return multiply;
    case SlotBlend::Screen: return screen;
    }
    return nullptr;
}

void BlendModeMaterials::Declare(Fields& fields)
{
    fields("additive", additive);
    fields("multiply", multiply);
    fields("screen", screen);
}

SkeletonData::SkeletonData(std::string_view text)
{
    // The members are empty but already built here, so Read can fill them. If it throws, the
    // constructor fails and no half-read data remains.
    SkeletonFile::Read(text, *this);
}

int SkeletonData::FindBoneIndex(std::string_view boneName) const
{
    // While a file is being read the map holds only the bones added so far, which Read uses to
    // find duplicates and parents that come too late.
    return IndexOf(boneIndex_, boneName);
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const
{
    return IndexOf(slotIndex_, slotName);
}

std::shared_ptr<Skin> SkeletonData::FindSkin(std::string_view skinName) const
{
    // The projection reads the name through the shared pointer, so no entry may be null. Read
    // takes the names from map keys, so there is at most one match.
    const auto found = std::ranges::find(skins_, skinName, &Skin::name);
    return found != skins_.end() ? *found : nullptr;
}

std::shared_ptr<const SkeletonClip> SkeletonData::FindAnimation(std::string_view animationName) const
{
    const auto found = std::ranges::find(animations_, animationName, &SkeletonClip::name);
    return found != animations_.end() ? *found : nullptr;
}

} // namespace dischost
