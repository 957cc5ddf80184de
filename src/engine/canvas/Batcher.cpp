/*
 * Collects meshes into groups that share a material and a texture, each of which becomes one
 * batch. Add puts a mesh in a group or opens a new one at the end, and Finish hands the groups
 * over in that order, which is the drawing order. Groups past the used count keep their memory for
 * the next round.
 */
#include "engine/canvas/Batcher.h"

#include <algorithm>
#include <utility>

namespace dischost {
namespace {

/// A mesh slips under no more than this many others, which keeps batching linear.
constexpr std::size_t kMaxOvertaken = 512;

} // namespace

void Batcher::Add(const MeshBuilder& mesh, const std::shared_ptr<Material>& material,
                  const std::shared_ptr<Texture>& texture)
{
    const Rect extent = mesh.Extent();
    Group* group = FindGroup(extent, material.get(), texture.get());
    if (!group) {
        groups_.resize(std::max(groups_.size(), used_ + 1));
        group = &groups_[used_++];
        group->material = material;
        group->texture = texture;
    }
    group->mesh.Append(mesh);
    group->extents.push_back(extent);
}

void Batcher::Finish(std::vector<Batch>& batches)
{
    // Reset before anything can throw, so that a failure leaves no groups in use.
    const std::size_t used = std::exchange(used_, 0);
    try {
        batches.resize(used);
        for (std::size_t i = 0; i < used; ++i) {
            Group& group = groups_[i];
            batches[i].mesh->SetGeometry(group.mesh.vertices, group.mesh.indices);
            batches[i].material = std::move(group.material);
            batches[i].texture = std::move(group.texture);
            group.mesh.Clear();
            group.extents.clear();
        }
    } catch (...) {
        // Out of memory, most likely: nothing is drawn, and the next batching starts afresh.
        batches.clear();
        groups_.clear();
        throw;
    }
}

// Searches from the newest group back. With groups A and B, a mesh that matches A joins it, and so
// is drawn before B, only if it overlaps nothing in B; otherwise it needs a new group.
Batcher::Group* Batcher::FindGroup(const Rect& extent, const Material* material, const Texture* texture)
{
    std::size_t overtaken = 0;
    for (std::size_t i = used_; i-- > 0;) {
        Group& group = groups_[i];
        if (group.material.get() == material && group.texture.get() == texture)
            return &group;
        overtaken += group.extents.size();
        if (overtaken > kMaxOvertaken ||
            std::ranges::any_of(group.extents, [&](const Rect& other) { return other.Overlaps(extent); }))
            break;
    }
    return nullptr;
}

} // namespace dischost
