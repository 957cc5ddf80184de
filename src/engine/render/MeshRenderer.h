#pragma once

#include "engine/render/Renderer.h"

namespace dischost {

/// Holds the mesh of its object.
class MeshFilter final : public Component {
public:
    /// The mesh as it is, which others may be using too.
    std::shared_ptr<Mesh> sharedMesh;

    /// First replaces the shared mesh by a copy of its own, once, so that changes show here alone. Null without one.
    std::shared_ptr<Mesh> mesh();
    /// Takes `mesh` as its own, without copying it.
    void SetMesh(std::shared_ptr<Mesh> mesh);

    void Declare(Fields& fields) override;
    void OnCreate() override;

private:
    Handle<Mesh> own_;
    std::optional<Primitive> primitive_;
};

/// Draws the mesh of the MeshFilter beside it.
class MeshRenderer final : public Renderer {
public:
    Bounds bounds() const override;
    void Submit(const Camera& camera, DrawList& list) override;

private:
    const Mesh* FindMesh() const;

    mutable Handle<MeshFilter> filter_;
};

/// A new object that shows `primitive` in the shader "Lit".
SceneObject& CreatePrimitive(Primitive primitive, Transform* parent = nullptr);

} // namespace dischost
