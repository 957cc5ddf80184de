#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlObject.h"

namespace dischost {

class GlMesh {
public:
    /// Binds it, after sending whatever has changed.
    void Bind(const Mesh& mesh);

    int objectCount() const { return array_.exists() + vertices_.exists() + indices_.exists(); }

private:
    GlVertexArray array_;
    GlBuffer vertices_;
    GlBuffer indices_;
    std::uint64_t revision_ = 0;
};

} // namespace dischost
