/*
 * Builds scenes from Lua and judges them by pixels, draw counts and callback counts, and checks
 * that wrong calls become Lua errors. The fixture sets the screen size and leaves a global camera
 * for the tests. Frames runs the callbacks, while a screenshot gives the picture to look at.
 */
#include "support/render/Pixels.h"
#include "support/script/ScriptTest.h"

namespace dischost {
namespace {

struct RenderBindings : ScriptTest {
    RenderBindings()
    {
        // Pixel positions in the tests rely on this size: y counts upwards, so 470 of 480 is near
        // the top of the picture. The MainCamera tag is what lets a script reach this camera as
        // Engine.Camera.main.
        SetScreen(360, 480);
        Lua(R"(
            camera = Engine.SceneObject.New("camera"):AddComponent(Engine.Camera)
            camera.sceneObject.tag = "MainCamera"
            camera.transform.position = Vector3.New(0, 2, -7))");
    }
};

TEST_F(RenderBindings, AScriptBuildsALitScene)
{
    // The trees alternate between x 8 for odd i and -8 for even i, at z from 4 to 160, which
    // leaves the middle free for the ball. The ball is looked up at the pixel where its centre is
    // projected. Six draw calls in all show that the forty instances aren't drawn one by one.
    Lua(R"(
        Engine.Graphics.antiAliasing = 4
        local sun = Engine.SceneObject.New("sun")
        sun:AddComponent(Engine.Light).transform.eulerAngles = Vector3.New(50, -40, 0)
        sun:AddComponent(Engine.Atmosphere).fogDensity = 0.008
        local function add(primitive, position, color)
            local object = Engine.SceneObject.NewPrimitive(primitive)
            object.transform.position = position
            local material = object:GetComponent(Engine.Renderer).material
            material.color = color
            return object.transform, material
        end
        add(Engine.Primitive.Plane, Vector3.New(0, 0, 0), Color.New(0.35, 0.6, 0.25)).localScale = Vector3.New(99, 1, 99)
        add(Engine.Primitive.Cube, Vector3.New(-1.6, 0.5, 0), Color.New(0.9, 0.8, 0.5))
        add(Engine.Primitive.Cylinder, Vector3.New(1.6, 0.5, 0), Color.New(0.3, 0.5, 0.9))
        select(2, add(Engine.Primitive.Sphere, Vector3.New(0, 0.5, 0), Color.New(1, 0, 0))):SetFloat("_Gloss", 0.8)

        local places, leaves = {}, Engine.PropertyBlock.New()
        for i = 1, 40 do
            places[i] = Engine.Matrix.New(Vector3.New(i % 2 * 16 - 8, 2, i * 4), nil, Vector3.New(3, 5, 3))
        end
        leaves:SetColor("_Color", Color.New(0.15, 0.4, 0.15))
        Engine.Graphics.DrawMeshInstanced(Engine.Mesh.Of(Engine.Primitive.Sphere), 0, Engine.Material.New("Lit"), places,
                                          leaves)

        local picture = Engine.Texture.Decode(Engine.Graphics.Screenshot():EncodePng())
        local at = Engine.Camera.main:WorldToScreenPoint(Vector3.New(0, 0.5, 0))
        local ball, sky = picture:GetPixel(math.floor(at.x), math.floor(at.y)), picture:GetPixel(180, 470)
        assert(ball.r > 0.5 and ball.g < 0.2 and sky.b > sky.r + 0.3)
        assert(Engine.Graphics.drawCalls == 6)
        assert(camera:ScreenPointToRay(at).direction.z > 0.9))");
    Screenshot();
}

TEST_F(RenderBindings, CallbacksRunEachFrameAndTemporariesGoBack)
{
    // The background is white and the tint green, so a green picture shows that the second Blit
    // used the material and reached destination. The temporary has to be released in the callback,
    // or TemporariesInUse wouldn't return to 0.
    Lua(R"(
        seen = 0
        Engine.SceneObject.NewPrimitive(Engine.Primitive.Cube):GetComponent(Engine.Renderer).onWillRender:AddListener(
            function(by) if by == camera then seen = seen + 1 end end)
        local tint = Engine.Material.New(Engine.Shader.Find("Unlit"))
        tint.color = Color.New(0, 1, 0)
        camera.backgroundColor = Color.New(1, 1, 1)
        camera.sceneObject:AddComponent(Engine.PostEffect).onRenderImage:AddListener(function(source, destination)
            local RenderTexture = require "Engine.RenderTexture"
            local small = RenderTexture.GetTemporary(8, 8)
            Engine.Graphics.Blit(source, small)
            Engine.Graphics.Blit(small, destination, tint)
            RenderTexture.ReleaseTemporary(small)
        end))");
    Frames(3);
    // Read before Screenshot, so that the count stands for the three frames alone.
    EXPECT_EQ(Eval<int>("seen"), 3);
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
    EXPECT_FALSE(Global<Graphics>().hasContext());
    EXPECT_THAT(Screenshot().At(4, 470), Shows(kGreen));
}

TEST_F(RenderBindings, MistakesAreScriptErrors)
{
    // Pairs of a faulty call and a part of its message. GetPixel(2, 0) is just outside, as a
    // texture 2 wide has columns 0 and 1. 0/0 is NaN, which compares false with every number, so a
    // plain "too large" test would let it through.
    const std::pair<const char*, const char*> cases[] = {
        {"Engine.Texture.New(1e6, 1e6)", "each side"},
        {"Engine.Texture.New(2, 2):GetPixel(2, 0)", "outside"},
        {"require('Engine.RenderTexture').New(2, 2):ReadPixels()", "without a GL context"},
        {"Engine.Material.New('Nowhere')", "no shader"},
        {"Engine.Mesh.New().triangles = {0, 1, 2}", "outside its 0 vertices"},
        {"Engine.Sprite.New(Engine.Texture.white, {x = 0, y = 0, width = 0/0, height = 1})", "inside"},
        {"Engine.Graphics.DrawMeshInstanced(Engine.Mesh.New(), 1, Engine.Material.New('Lit'), {})", "no sub-mesh 1"},
    };
    for (const auto& [code, error] : cases)
        EXPECT_THAT(LuaError(code), HasSubstr(error)) << code;
}

} // namespace
} // namespace dischost
