#pragma once

#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace dischost {

/// A skeleton in the scene, a unit to a metre, in its object's x and y. It moves in game time.
class SkeletonRenderer final : public Renderer, public SkeletonPlayer {
public:
    void SetSkeletonData(std::shared_ptr<SkeletonData> data);
    /// Plays it on track 0 unless it is the one named already. An empty or unknown name clears that track.
    void SetAnimationName(std::string name);
    /// Moves on by `seconds` and shows the pose.
    void Update(float seconds);

    Bounds bounds() const override { return localBounds_.Transformed(transform().localToWorld()); }
    void Submit(const Camera& camera, DrawList& list) override;

    void Declare(Fields& fields) override;
    void OnCreate() override { Update(0); }
    void OnUpdate() override;

private:
    std::vector<GraphicLayer> layers_;
    std::vector<Batch> batches_;
    Bounds localBounds_;
};

} // namespace dischost
