#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/skeleton/SkeletonTracks.h"

namespace dischost {

/// What the components that show a skeleton share: the figure, its tracks and its geometry.
class SkeletonPlayer {
public:
    /// The skin that a new skeleton wears; empty for the default.
    std::string initialSkinName;
    /// Whether the animation that is played by name repeats.
    bool loop = false;
    float timeScale = 1;

    const std::shared_ptr<SkeletonData>& skeletonData() const { return data_; }
    /// Starts over with a new skeleton, which plays the animation of `animationName` if it has one.
    void SetSkeletonData(std::shared_ptr<SkeletonData> data);
    const std::string& animationName() const { return animationName_; }

    /// Null without data. Made on first use, so that other components may ask before this one is created.
    const std::shared_ptr<Skeleton>& skeleton();
    /// The same for the component's whole life.
    SkeletonTracks& animationState();

protected:
    struct Look {
        float scale = 1;
        Color color;
        std::shared_ptr<Material> material; ///< of the normal slots; null for that of the data
        std::shared_ptr<Texture> texture;   ///< null for each attachment's own
    };

    void DeclareSkeleton(Fields& fields);
    bool HasAnimation(std::string_view name) const { return data_ && data_->FindAnimation(name); }
    /// Makes one layer of each run of slots that share a material and a texture.
    void BuildLayers(const Look& look, std::vector<GraphicLayer>& layers);

    std::string animationName_;

private:
    std::shared_ptr<Material> MaterialOf(SlotBlend blend, const Look& look) const;

    std::shared_ptr<SkeletonData> data_;
    std::shared_ptr<Skeleton> skeleton_;
    std::shared_ptr<SkeletonTracks> tracks_ = std::make_shared<SkeletonTracks>();
};

/// Adds the components "SkeletonGraphic" and "SkeletonRenderer", and the asset type "skeleton".
void RegisterSkeletonTypes();

} // namespace dischost
