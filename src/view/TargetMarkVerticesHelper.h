#pragma once

#include "view/RendererMaterials.h"

namespace dischost {

/// Lays the meshes of the aiming mark on the course, and sets the properties of its images.
class TargetMarkVerticesHelper final : public Component {
public:
    /// Both are read when it starts. The meshes of `objs` all take the vertices of the first.
    SharedList<Handle<SceneObject>> objs = MakeSharedList<Handle<SceneObject>>();
    SharedList<Handle<Renderer>> imgRenderers = MakeSharedList<Handle<Renderer>>();

    /// For objects that stand at `pos`, scaled by `size` and facing into the wind: the vertices then lie 0.2 below the
    /// ground, from where the shader "Course/TargetMark" lifts them. Throws, and changes nothing, when the meshes
    /// differ in their number of vertices.
    void RefreshVertices(float size, Vec3 pos, Vec3 wind);

    /// Takes a float, an int, a Color or a Vec4. Does nothing for an index out of range.
    template <class T>
    void SetImageMaterialProperty(int imgIndex, std::string_view propName, T val)
    {
        imgMaterials_.Set(imgIndex, propName, val);
    }

    void SetImageAlpha(int imgIndex, float alpha) { SetImageMaterialProperty(imgIndex, "_Alpha", alpha); }

    void Declare(Fields& fields) override;
    void OnStart() override;

private:
    std::vector<std::shared_ptr<Mesh>> meshes_;
    std::vector<Vec3> vertices_;
    RendererMaterials imgMaterials_;
};

} // namespace dischost
