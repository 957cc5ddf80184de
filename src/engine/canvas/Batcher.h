#pragma once

#include "engine/canvas/MeshBuilder.h"
#include "engine/render/DrawList.h"

namespace dischost {

/// Joins meshes into few batches without changing the picture: a mesh slips under those added before it only where
/// it overlaps none of them.
class Batcher {
public:
    void Add(const MeshBuilder& mesh, const std::shared_ptr<Material>& material,
             const std::shared_ptr<Texture>& texture);

    /// Replaces `batches` with all that was added, reusing their meshes, and starts afresh.
    void Finish(std::vector<Batch>& batches);

private:
    struct Group {
        std::shared_ptr<Material> material;
        std::shared_ptr<Texture> texture;
        MeshBuilder mesh;
        std::vector<Rect> extents;
    };

    Group* FindGroup(const Rect& extent, const Material* material, const Texture* texture);

    std::vector<Group> groups_; ///< those past `used_` only keep their memory
    std::size_t used_ = 0;
};

} // namespace dischost
