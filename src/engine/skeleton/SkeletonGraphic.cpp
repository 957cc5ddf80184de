/*
 * Shows a skeleton on a canvas in two stages. Update moves the tracks on and marks the mesh dirty,
 * and FillMesh later turns the pose they left into layers. OnUpdate feeds it game time unless the
 * graphic is frozen.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Global.h"
#include "engine/canvas/Canvases.h"

namespace dischost {

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<SkeletonData> data)
{
    SkeletonPlayer::SetSkeletonData(std::move(data));
    Update(0);
}

void SkeletonGraphic::ChangeAnimation(std::string name, bool isLoop, float delay, int trackIndex)
{
    SkeletonTracks& tracks = animationState();
    if (!name.empty())
        animationName_ = std::move(name);
    const auto clip = skeletonData() ? skeletonData()->FindAnimation(animationName_) : nullptr;
    if (!clip)
        return;
    // The member is set too, so a skeleton made later queues the named animation with the same
    // choice.
    loop = isLoop && clip->duration != 0;
    if (delay > 0)
        tracks.AddAnimation(trackIndex, clip->name, loop, delay);
    else
        tracks.SetAnimation(trackIndex, clip->name, loop);
    // OnUpdate does nothing while frozen, so without this the new animation's first pose would not
    // show.
    if (freeze)
        Update(0);
}

void SkeletonGraphic::Update(float seconds)
{
    SetMeshDirty();
    animationState().Update(seconds * timeScale);
}

void SkeletonGraphic::Declare(Fields& fields)
{
    Graphic::Declare(fields);
    DeclareSkeleton(fields);
    fields("freeze", freeze);
}

void SkeletonGraphic::OnUpdate()
{
    if (!freeze)
        Update(Global<Clock>().deltaTime());
}

void SkeletonGraphic::FillMesh(MeshBuilder&)
{
    // The canvas default counts as no choice, which lets the skeleton data's own material through.
    const bool hasOwnMaterial = material() != Global<Canvases>().defaultMaterial();
    BuildLayers({kScale, color(), hasOwnMaterial ? material() : nullptr, overrideTexture_}, layers_);
}

} // namespace dischost
