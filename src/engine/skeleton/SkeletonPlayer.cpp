/*
 * Joins skeleton data, its figure and its tracks, and turns the pose into textured quads. The
 * skeleton is made on demand by skeleton(), which also binds it to the tracks and queues the named
 * animation. BuildLayers then walks the slots in order, picks a material and a texture for each,
 * and gathers neighbours that agree on both into one layer. The tracks object outlives every
 * change of data, so listeners stay attached.
 */
#include "engine/skeleton/SkeletonPlayer.h"

#include "engine/assets/AssetTypes.h"
#include "engine/assets/Fields.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonRenderer.h"

#include <algorithm>

namespace dischost {
namespace {

// Fractions run from 0 to 1 across the picture, and taking off 0.5 centres it on the attachment's
// position. With a region at (64, 0) of 32 by 32 pixels on a 128 by 128 texture, fraction (1, 1)
// is pixel (96, 32), so its texture coordinate is (0.75, 0.25).
std::array<ColoredVertex, 4> CornersOf(const Attachment& attachment, const Bone& bone, float scale, Color32 color)
{
    const Placement2D place =
        bone.world * Placement2D::Of(attachment.position, attachment.rotation, attachment.scale * attachment.size);
    const auto corner = [&](Vec2 fraction) {
        const Vec2 pixel = attachment.region.min() + attachment.region.size() * fraction;
        return ColoredVertex{Vec3(place * (fraction - 0.5f) * scale, 0), color, pixel / attachment.texture->size()};
    };
    return {corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})};
}

} // namespace

void SkeletonPlayer::SetSkeletonData(std::shared_ptr<SkeletonData> data)
{
    data_ = std::move(data);
    skeleton_.reset();
    // With null data the call below makes nothing and binds nothing, so the tracks must let go of
    // the old skeleton here.
    tracks_->SetSkeleton(nullptr);
    skeleton();
}

const std::shared_ptr<Skeleton>& SkeletonPlayer::skeleton()
{
    if (!skeleton_ && data_) {
        skeleton_ = std::make_shared<Skeleton>(data_);
        // Comes before the animation is queued, because binding clears the tracks and entries find
        // their clips through the bound skeleton.
        tracks_->SetSkeleton(skeleton_);
        if (!initialSkinName.empty())
            Log::Failures([&] { skeleton_->SetSkin(initialSkinName); });
        // Queued rather than set, so that no listener runs before the first update.
        if (HasAnimation(animationName_))
            tracks_->AddAnimation(0, animationName_, loop, 0);
    }
    return skeleton_;
}

SkeletonTracks& SkeletonPlayer::animationState()
{
    // Called for its effect: the tracks must be bound before a caller plays anything on them.
    skeleton();
    return *tracks_;
}

void SkeletonPlayer::DeclareSkeleton(Fields& fields)
{
    fields("skeletonData", data_);
    fields("initialSkinName", initialSkinName);
    fields("animationName", animationName_);
    fields("loop", loop);
    fields("timeScale", timeScale);
}

void SkeletonPlayer::BuildLayers(const Look& look, std::vector<GraphicLayer>& layers)
{
    // Counts the layers filled so far. Older entries are cleared and filled again instead of being
    // made anew.
    std::size_t used = 0;
    const int slotCount = skeleton() ? static_cast<int>(skeleton_->slots().size()) : 0;
    for (int i = 0; i < slotCount; ++i) {
        const SkeletonSlot& slot = skeleton_->slots()[i];
        const Attachment* attachment = skeleton_->AttachmentOf(i);
        const Color32 color = ToColor32(slot.color * look.color);
        // A slot that is skipped here does not end a run, so its neighbours can still share a
        // layer.
        if (!attachment || !IsLive(attachment->texture) || color.a == 0)
            continue;
        const auto corners = CornersOf(*attachment, *slot.bone, look.scale, color);
        if (!std::ranges::all_of(corners, [](const ColoredVertex& v) { return IsFinite(v.position); }))
            continue;

        std::shared_ptr<Material> material = MaterialOf(slot.setup->blend, look);
        const std::shared_ptr<Texture>& texture = IsLive(look.texture) ? look.texture : attachment->texture;
        // Only the last layer is compared, since slots must keep their drawing order. Materials A,
        // A, B, A give three layers, not two.
        if (used == 0 || layers[used - 1].material != material || layers[used - 1].texture != texture) {
            GraphicLayer& layer = ++used > layers.size() ? layers.emplace_back() : layers[used - 1];
            layer.mesh.Clear();
            layer.material = std::move(material);
            layer.texture = texture;
        }
        layers[used - 1].mesh.AddQuad(corners);
    }
    // Drops layers left from a call that needed more.
    layers.resize(used);
}

std::shared_ptr<Material> SkeletonPlayer::MaterialOf(SlotBlend blend, const Look& look) const
{
    // The look's material replaces that of normal slots only. Other blends take the data's own set
    // first, then the global one.
    if (blend == SlotBlend::Normal)
        return IsLive(look.material) ? look.material : data_->material();
    const auto own = data_->blendModeMaterials() ? data_->blendModeMaterials()->For(blend) : nullptr;
    return IsLive(own) ? own : Global<BlendModeMaterials>().For(blend);
}

void RegisterSkeletonTypes()
{
    const auto decode = [](std::string_view text) -> std::shared_ptr<Asset> {
        return std::make_shared<SkeletonData>(text);
    };
    Global<AssetTypes>().Add({"skeleton", {".skeleton"}, decode, true});
    Global<ComponentTypes>().Add<SkeletonGraphic>("SkeletonGraphic").Add<SkeletonRenderer>("SkeletonRenderer");
}

} // namespace dischost
