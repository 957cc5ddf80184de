#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"
#include "support/render/Pixels.h"

namespace dischost {

/// A screen of 64 by 64 pixels and a main camera that clears it to black. The camera is orthographic and stands at
/// z = -100, so that a point's x and y are its pixel. A test with another fixture can use "Pixels.h" alone.
class RenderTest : public EngineTest {
protected:
    RenderTest()
    {
        RegisterRenderTypes();
        SetScreen(64, 64);
        camera.sceneObject().tag = "MainCamera";
    }

    static Camera& AddCamera()
    {
        Camera& added = SceneObject::Create("camera").AddComponent<Camera>();
        added.transform().SetPosition({32, 32, -100});
        added.orthographic = true;
        added.orthographicSize = 32;
        added.backgroundColor = kBlack;
        return added;
    }

    /// A quad that faces the camera, with a material of its own.
    static MeshRenderer& AddQuad(const Rect& rect, Color color, float z = 0, std::string_view shader = "Unlit")
    {
        SceneObject& object = CreatePrimitive(Primitive::Quad);
        object.transform().SetPosition({rect.center(), z});
        object.transform().SetLocalScale({rect.size(), 1});
        MeshRenderer& renderer = *object.GetComponent<MeshRenderer>();
        renderer.SetSharedMaterial(std::make_shared<Material>(shader));
        renderer.sharedMaterial()->SetColor(color);
        return renderer;
    }

    /// Steps the scene by a frame and returns its picture.
    static Bitmap NextPicture()
    {
        Global<World>().Step();
        return Screenshot();
    }

    Graphics& graphics = Global<Graphics>();
    Camera& camera = AddCamera();
};

} // namespace dischost
