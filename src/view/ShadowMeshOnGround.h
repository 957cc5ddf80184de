#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

/// Lays the mesh of its object on the course, whenever the object has moved or turned.
///
/// The rotation goes into the vertices, and the transform is left without any. An owner that wants the shadow turned
/// therefore sets the rotation in every frame.
class ShadowMeshOnGround final : public Component {
public:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void Drape(Vec3 position, Quat rotation);

    std::shared_ptr<Mesh> mesh_;
    std::vector<Vec3> vertices_; ///< as they were at the start
    std::vector<Vec3> newVertices_;
    Vec3 lastPos_{};
    Quat lastRot_{}; ///< all zero at first, unlike any real one
};

} // namespace dischost
