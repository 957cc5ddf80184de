/*
 * Shows a skeleton as a scene object. Each Update moves the tracks on, rebuilds the layers from
 * the new pose and measures them, so bounds() and Submit both work from the result of the last
 * Update. Submit copies nothing back into the pose; it only hands the layers over as batches.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/base/Clock.h"
#include "engine/base/Global.h"

namespace dischost {

void SkeletonRenderer::SetSkeletonData(std::shared_ptr<SkeletonData> data)
{
    SkeletonPlayer::SetSkeletonData(std::move(data));
    Update(0);
}

void SkeletonRenderer::SetAnimationName(std::string name)
{
    // Asked for before the name is compared, so that even an unchanged name gets its skeleton made
    // and its animation queued.
    SkeletonTracks& tracks = animationState();
    if (name == animationName_)
        return;
    animationName_ = std::move(name);
    if (HasAnimation(animationName_))
        tracks.SetAnimation(0, animationName_, loop);
    else
        tracks.ClearTrack(0);
}

void SkeletonRenderer::Update(float seconds)
{
    animationState().Update(seconds * timeScale);
    BuildLayers({1, Color{}, sharedMaterial(), nullptr}, layers_);
    // Include only widens the bounds, so they start afresh for each pose.
    localBounds_ = {};
    for (const GraphicLayer& layer : layers_)
        for (const ColoredVertex& vertex : layer.mesh.vertices)
            localBounds_.Include(vertex.position);
}

void SkeletonRenderer::Submit(const Camera&, DrawList& list)
{
    batches_.resize(layers_.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        batches_[i].mesh->SetGeometry(layers_[i].mesh.vertices, layers_[i].mesh.indices);
        batches_[i].material = layers_[i].material;
        batches_[i].texture = layers_[i].texture;
    }
    list.Add(batches_, transform().localToWorld(), sortingOrder);
}

void SkeletonRenderer::Declare(Fields& fields)
{
    Renderer::Declare(fields);
    DeclareSkeleton(fields);
}

void SkeletonRenderer::OnUpdate()
{
    Update(Global<Clock>().deltaTime());
}

} // namespace dischost
