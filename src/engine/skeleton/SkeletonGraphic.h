#pragma once

#include "engine/skeleton/SkeletonPlayer.h"

namespace dischost {

/// A skeleton on a canvas, with its origin at the pivot. It moves in game time.
class SkeletonGraphic final : public Graphic, public SkeletonPlayer {
public:
    /// Canvas units to a skeleton unit.
    static constexpr float kScale = 100;

    /// Keeps it from moving on by itself.
    bool freeze = false;

    void SetSkeletonData(std::shared_ptr<SkeletonData> data);
    /// Only names it: see `ChangeAnimation`.
    void SetAnimationName(std::string name) { animationName_ = std::move(name); }
    /// If there is one, every attachment is cut from it instead of from its own texture.
    const std::shared_ptr<Texture>& overrideTexture() const { return overrideTexture_; }
    void SetOverrideTexture(std::shared_ptr<Texture> texture) { SetMeshInput(overrideTexture_, std::move(texture)); }

    /// Plays an animation at once or, with a delay, after the current one. An empty name means `animationName`; an
    /// unknown one plays nothing.
    void ChangeAnimation(std::string name, bool isLoop, float delay, int trackIndex);
    /// Moves on by `seconds` and shows the pose, frozen or not.
    void Update(float seconds);

    std::span<const GraphicLayer> layers() const override { return layers_; }
    void Declare(Fields& fields) override;
    void OnCreate() override { Update(0); }
    void OnUpdate() override;

protected:
    void FillMesh(MeshBuilder& mesh) override;

private:
    std::shared_ptr<Texture> overrideTexture_;
    std::vector<GraphicLayer> layers_;
};

} // namespace dischost
