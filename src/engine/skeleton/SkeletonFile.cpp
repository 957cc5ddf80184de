/*
 * Turns skeleton text into SkeletonData in two stages. The text is first read into records that
 * refer to bones and slots by name; Read then checks them and replaces the names with indexes.
 * Bones, slots, skins and animations must be built in that order, since each looks up names that
 * earlier steps have registered. One tally runs through all of it. A failure throws and leaves the
 * data partly filled, and the SkeletonData constructor that called Read then fails too.
 */
#include "engine/skeleton/SkeletonFile.h"

#include "engine/assets/AssetBudget.h"
#include "engine/assets/Fields.h"
#include "engine/base/Error.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

namespace dischost {

template <class T>
void ReadField(const Json& json, SkeletonKey<T>& key, References& references)
{
    // The shape is checked before any element is read. For a float property, [0.5, 90] gives time
    // 0.5 and value 90.
    if (!json.is_array() || json.size() < 2 || json.size() > 3)
        Fail("a key is [time, value] or [time, value, ease]");
    ReadField(json[0], key.time, references);
    ReadField(json[1], key.value, references);
    // Without a third element the ease stays Linear, the default of the key.
    if (json.size() == 3)
        ReadField(json[2], key.ease, references);
}

namespace {

/// What a bone or slot costs, with its pose in each skeleton that plays it.
constexpr std::uint64_t kBoneBytes = 512;
/// An attachment, its place in its skin and its key.
constexpr std::uint64_t kAttachmentBytes = 256;

// Sorted by name, so skins and animations are built in the order of their names, not in that of
// the file.
template <class T>
using ByName = std::map<std::string, T>;

// Fields are read straight into the BoneSetup base. The parent index is not among them: Read works
// it out from parentName, and copying into the data keeps only the base.
struct BoneRecord : BoneSetup {
    std::string parentName;

    void Declare(Fields& fields)
    {
        fields("name", name);
        fields("parent", parentName);
        fields("position", position);
        fields("rotation", rotation);
        fields("scale", scale);
    }
};

// As with bones, the file gives a bone name, and Read sets the index in the base.
struct SlotRecord : SlotSetup {
    std::string boneName;

    void Declare(Fields& fields)
    {
        fields("name", name);
        fields("bone", boneName);
        fields("attachment", attachment);
        fields("color", color);
        fields("blend", blend);
    }
};

struct AttachmentRecord : Attachment {
    void Declare(Fields& fields)
    {
        fields("region", region);
        fields("position", position);
        fields("rotation", rotation);
        fields("scale", scale);
    }
};

// The bone index is not a field: the bone's name is the key in AnimationRecord, and MakeClip sets
// the index from it.
struct BoneKeysRecord : BoneKeys {
    void Declare(Fields& fields)
    {
        fields("move", move);
        fields("rotate", rotate);
        fields("scale", scale);
    }
};

struct SlotKeysRecord : SlotKeys {
    void Declare(Fields& fields)
    {
        fields("color", color);
        fields("attachment", attachment);
    }
};

// Has no duration, which MakeClip takes from the latest key.
struct AnimationRecord {
    ByName<BoneKeysRecord> bones;
    ByName<SlotKeysRecord> slots;

    void Declare(Fields& fields)
    {
        fields("bones", bones);
        fields("slots", slots);
    }
};

using SkinRecord = ByName<ByName<AttachmentRecord>>;

struct FileRecord {
    std::shared_ptr<Texture> atlas;
    float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
    std::shared_ptr<Material> material;
    std::optional<BlendModeMaterials> blendModeMaterials;
    std::vector<BoneRecord> bones;
    std::vector<SlotRecord> slots;
    ByName<SkinRecord> skins;
    ByName<AnimationRecord> animations;

    void Declare(Fields& fields)
    {
        fields("atlas", atlas);
        fields("pixelsPerUnit", pixelsPerUnit);
        fields("material", material);
        fields("blendModeMaterials", blendModeMaterials);
        fields("bones", bones);
        fields("slots", slots);
        fields("skins", skins);
        fields("animations", animations);
    }
};

int Known(int index, std::string_view kind, std::string_view name)
{
    // Passes a good index through, so that a lookup and its check fit in one expression.
    if (index < 0)
        Fail("there is no {} \"{}\"", kind, name);
    return index;
}

void RequireNew(int index, std::string_view kind, std::string_view name)
{
    // Here a found index is the error. Empty names are refused too, since an empty parentName
    // stands for having no parent.
    if (index >= 0 || name.empty())
        Fail("each {} needs a name of its own, which \"{}\" is not", kind, name);
}

std::shared_ptr<Skin> MakeSkin(const std::string& name, const SkinRecord& slots, const FileRecord& file,
                               const SkeletonData& data, AssetBudget::Tally& tally)
{
    const auto skin = std::make_shared<Skin>(name);
    for (const auto& [slotName, keys] : slots) {
        // Counted slot by slot before the attachments are made, on the tally that all skins and
        // clips share.
        tally.Add(keys.size(), kAttachmentBytes, "attachments");
        const int slot = Known(data.FindSlotIndex(slotName), "slot", slotName);
        for (const auto& [key, attachment] : keys) {
            // Checked inside the loop, so a file without attachments needs no atlas.
            if (!file.atlas)
                Fail("the attachment \"{}\" needs an atlas", key);
            Sprite picture(file.atlas, attachment.region);
            picture.pixelsPerUnit = file.pixelsPerUnit;
            skin->SetAttachment(slot, key, attachment.RemappedTo(picture));
        }
    }
    return skin;
}

template <class T>
void CheckAndMeasure(const SkeletonKeys<T>& keys, SkeletonClip& clip, AssetBudget::Tally& tally)
{
    tally.Add(keys.size(), AssetBudget::kKeyBytes, "keys");
    // An unused property is fine, but front and back must not be called on an empty list.
    if (keys.empty())
        return;
    // KeyAfter's binary search relies on this order. Equal times pass: with keys at 0, 1, 1 and 2
    // the value jumps at 1 to that of the second.
    if (keys.front().time < 0 || !std::ranges::is_sorted(keys, {}, &SkeletonKey<T>::time))
        Fail("the keys of \"{}\" must be in the order of their times, from 0 on", clip.name);
    // Grows with each list: lists that end at 1.5 and 2 give a duration of 2, and a clip without
    // keys keeps 0.
    clip.duration = std::max(clip.duration, keys.back().time);
}

std::shared_ptr<SkeletonClip> MakeClip(const std::string& name, AnimationRecord& record, const SkeletonData& data,
                                       AssetBudget::Tally& tally)
{
    const auto clip = std::make_shared<SkeletonClip>();
    clip->name = name;
    for (auto& [boneName, keys] : record.bones) {
        // Set before the keys are moved into the clip below, since the index travels with them.
        keys.bone = Known(data.FindBoneIndex(boneName), "bone", boneName);
        CheckAndMeasure(keys.move, *clip, tally);
        CheckAndMeasure(keys.rotate, *clip, tally);
        CheckAndMeasure(keys.scale, *clip, tally);
        clip->bones.push_back(std::move(keys));
    }
    for (auto& [slotName, keys] : record.slots) {
        keys.slot = Known(data.FindSlotIndex(slotName), "slot", slotName);
        CheckAndMeasure(keys.color, *clip, tally);
        CheckAndMeasure(keys.attachment, *clip, tally);
        clip->slots.push_back(std::move(keys));
    }
    return clip;
}

} // namespace

void SkeletonFile::Read(std::string_view text, SkeletonData& data)
{
    FileRecord file;
    ReadFields(text, FieldsOf(file));
    // Written this way round so that NaN fails as well.
    if (!(file.pixelsPerUnit > 0))
        Fail("pixelsPerUnit must be above 0");

    AssetBudget::Tally tally;
    // Counted before the lists below reserve their memory.
    tally.Add(file.bones.size() + file.slots.size(), kBoneBytes, "bones and slots");

    // Reserved, so that the names of the setups stay where the indexes point.
    data.bones_.reserve(file.bones.size());
    data.slots_.reserve(file.slots.size());
    for (BoneRecord& bone : file.bones) {
        RequireNew(data.FindBoneIndex(bone.name), "bone", bone.name);
        // Only earlier bones are registered, so a bone that names itself or a later one fails.
        // With "root" then "arm" under it, arm gets parent 0; the other way round is an error.
        // UpdateWorldTransform depends on this order.
        if (!bone.parentName.empty())
            bone.parent = Known(data.FindBoneIndex(bone.parentName), "earlier bone", bone.parentName);
        data.bones_.push_back(bone);
        // The key must view the stored copy's name, not that of the record, which is gone when
        // Read returns.
        data.boneIndex_.emplace(data.bones_.back().name, static_cast<int>(data.bones_.size() - 1));
    }
    for (SlotRecord& slot : file.slots) {
        RequireNew(data.FindSlotIndex(slot.name), "slot", slot.name);
        // Every slot needs a bone: an omitted name is empty, which no bone can have.
        slot.bone = Known(data.FindBoneIndex(slot.boneName), "bone", slot.boneName);
        data.slots_.push_back(slot);
        data.slotIndex_.emplace(data.slots_.back().name, static_cast<int>(data.slots_.size() - 1));
    }
    const std::string defaultName(SkeletonData::kDefaultSkin);
    // Made first, because defaultSkin returns the front of the list. The brackets add an empty
    // record when the file has none, so there is always a default skin.
    data.skins_.push_back(MakeSkin(defaultName, file.skins[defaultName], file, data, tally));
    // Taken out, so that the loop below does not make it a second time.
    file.skins.erase(defaultName);
    for (const auto& [name, slots] : file.skins)
        data.skins_.push_back(MakeSkin(name, slots, file, data, tally));
    for (auto& [name, animation] : file.animations)
        data.animations_.push_back(MakeClip(name, animation, data, tally));

    // The atlas is set on a copy, so that the material the file refers to keeps its own texture
    // for its other users.
    data.material_ = file.material ? file.material->Copy() : std::make_shared<Material>("UI/Default");
    data.material_->SetMainTexture(file.atlas);
    data.blendModeMaterials_ = std::move(file.blendModeMaterials);
}

} // namespace dischost
