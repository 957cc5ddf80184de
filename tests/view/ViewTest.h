#pragma once

#include "engine/base/Layers.h"
#include "engine/colliders/SceneColliders.h"
#include "support/render/RenderTest.h"
#include "view/PhysicsHelper.h"

namespace dischost {

/// A perspective main camera on a screen of 64 by 64, and a course that is ready for ground.
class ViewTest : public RenderTest {
protected:
    static constexpr float kFairway = 0.5001f, kRough = 0.2001f, kBunker = 0.05f;

    ViewTest()
    {
        camera.orthographic = false;
        PhysicsHelper::course().Attach({&colliders, &Layers::IndexOf, [] { return false; }});
        PhysicsHelper::course().Init();
    }

    /// A square that nothing draws, with light-map coordinates from 0 to 1 along x and z.
    static MeshCollider& AddGround(float bounciness, Vec3 center = {}, float side = 400)
    {
        const auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
        mesh->SetLightMapUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        mesh->SetTriangles({0, 1, 2, 2, 3, 0});
        SceneObject& object = SceneObject::Create("ground");
        object.SetLayer(Layers::IndexOf("terrain"));
        object.transform().SetPosition(center);
        object.transform().SetLocalScale(Vec3(side / 2));
        auto& collider = object.AddComponent<MeshCollider>();
        collider.SetSharedMesh(mesh);
        collider.SetBounciness(bounciness);
        return collider;
    }

    void PlaceCamera(Vec3 position, Vec3 angles)
    {
        camera.transform().SetPosition(position);
        camera.transform().SetEulerAngles(angles);
    }

    /// The pixel of `picture` where the camera sees a point of the world.
    Color32 PixelAt(const Bitmap& picture, Vec3 world) const
    {
        const Vec3 screen = camera.WorldToScreenPoint(world);
        return picture.At(ToInt(screen.x), ToInt(screen.y));
    }

    /// Steps the scene by a frame.
    std::int64_t RaysOfNextFrame() const
    {
        const std::int64_t before = colliders.rayCount();
        Global<World>().Step();
        return colliders.rayCount() - before;
    }

    const SceneColliders& colliders = Global<SceneColliders>();
};

} // namespace dischost
