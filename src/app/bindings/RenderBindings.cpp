/*
 * Registers the rendering side of the engine under the Engine path: matrices, textures, meshes,
 * materials, cameras, renderers and the Graphics functions. BindRender calls one function per
 * topic, and most entries point straight at engine members. The small helpers and lambdas step in
 * where a script's arguments need reshaping, such as flat numbers packed into a spec, an absent
 * rectangle or a bare pointer. Trailing arguments that a script may omit are listed in Defaults,
 * which line up with the last parameters of the signature.
 */
#include "app/bindings/Areas.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Sprite.h"

namespace dischost {
namespace {

std::shared_ptr<RenderTexture> NewRenderTexture(int width, int height, int depthBits, RenderTextureFormat format,
                                                int samples)
{
    // Packs the five numbers into the spec by position, so their order must follow
    // RenderTextureSpec. Width, height, depthBits and samples are all ints, and a mix-up among
    // them would still compile.
    return std::make_shared<RenderTexture>(RenderTextureSpec{width, height, depthBits, format, samples});
}

// Takes the same arguments as NewRenderTexture, but asks RenderTexture for the texture instead of
// creating one here. ReleaseTemporary is the matching call for giving it back.
std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits, RenderTextureFormat format,
                                            int samples)
{
    return RenderTexture::GetTemporary({width, height, depthBits, format, samples});
}

std::shared_ptr<Sprite> NewSprite(Texture& texture, std::optional<Rect> rect, Vec2 pivot)
{
    // Without a rectangle the sprite covers the whole texture: for one of 64 by 32 that is the
    // area from (0, 0) to (64, 32). The sprite is given a shared pointer, since the texture
    // reference is just good for this call.
    return std::make_shared<Sprite>(Share(texture), rect.value_or(Rect::Between({}, texture.size())), pivot);
}

void DrawMeshInstanced(Mesh& mesh, int subMesh, Material& material, const std::vector<Mat4>& matrices,
                       std::shared_ptr<PropertyBlock> properties, int layer, Camera* camera)
{
    // Graphics gets a bare pointer, which is null when the script leaves the properties out. The
    // shared_ptr parameter keeps the block alive until this call returns and no longer.
    Global<Graphics>().DrawMeshInstanced(mesh, subMesh, material, matrices, properties.get(), layer, camera);
}

void BindMatrix(const Module& engine)
{
    // New() without arguments gives the identity: no offset, no rotation and a scale of 1. In a *
    // b the right-hand matrix acts first, as is usual with glm. The inverse is computed again on
    // every read, so scripts should keep it in a local when they use it repeatedly; a matrix with
    // a zero scale has none.
    engine.Class<Mat4>("Matrix")
        .Function("New(position, rotation, scale)", &Compose, Defaults(Vec3(0), kNoRotation, Vec3(1)))
        .ReadOnly("inverse", [](Mat4& m) { return glm::inverse(m); })
        .Method("__mul(b)", [](Mat4& a, Mat4& b) { return a * b; })
        .Method("TransformPoint(point)", [](Mat4& m, Vec3 point) { return TransformPoint(m, point); })
        .Method("TransformVector(vector)", [](Mat4& m, Vec3 vector) { return TransformVector(m, vector); });
}

// Texture comes before RenderTexture, which names it as its base.
void BindTextures(const Module& engine)
{
    engine.Enum<FilterMode>("FilterMode");
    engine.Enum<WrapMode>("WrapMode");
    engine.Enum<RenderTextureFormat>("RenderTextureFormat");
    // GetPixel reads through bitmap() while SetPixel writes through Edit(), so a new function that
    // changes pixels should take the second way. ReadPixels returns a new texture and leaves the
    // original as it is. Both encoders work on the result of ReadPixels, not on bitmap(), and JPEG
    // quality is 75 unless the script says otherwise.
    engine.Class<Texture, Asset>("Texture")
        .Function(
            "New(width, height, fill)",
            [](int width, int height, Color32 fill) { return std::make_shared<Texture>(Bitmap(width, height, fill)); },
            Defaults(Color32{}))
        .Function("Decode(file)", [](const ByteArray& file) { return Texture::Decode(file.bytes); })
        .StaticReadOnly("white", &Texture::White)
        .StaticReadOnly("black", &Texture::Black)
        .ReadOnly("width", &Texture::width)
        .ReadOnly("height", &Texture::height)
        .Field("filterMode", &Texture::filterMode)
        .Field("wrapMode", &Texture::wrapMode)
        .Field("mipmaps", &Texture::mipmaps)
        .Method("GetPixel(x, y)", [](Texture& self, int x, int y) { return self.bitmap().At(x, y); })
        .Method("SetPixel(x, y, color)",
                [](Texture& self, int x, int y, Color32 color) { self.Edit().At(x, y) = color; })
        .Method("ReadPixels()", [](Texture& self) { return std::make_shared<Texture>(self.ReadPixels()); })
        .Method("EncodePng()", [](Texture& self) { return ByteArray{self.ReadPixels().EncodePng()}; })
        .Method(
            "EncodeJpeg(quality)",
            [](Texture& self, int quality) { return ByteArray{self.ReadPixels().EncodeJpeg(quality)}; }, Defaults(75));
    // Both ways to get a render texture share the same defaults, so New(256, 256) means 0 depth
    // bits, Rgba8 and 1 sample. Keep the two lists equal, or switching a script from one to the
    // other would change its texture.
    engine.Class<RenderTexture, Texture>("RenderTexture")
        .Lazy()
        .Function("New(width, height, depthBits, format, samples)", &NewRenderTexture,
                  Defaults(0, RenderTextureFormat::Rgba8, 1))
        .Function("GetTemporary(width, height, depthBits, format, samples)", &GetTemporary,
                  Defaults(0, RenderTextureFormat::Rgba8, 1))
        .Function("ReleaseTemporary(texture)", &RenderTexture::ReleaseTemporary)
        .Function("Supports(format)", &RenderTexture::Supports);
    // The nullptr default reaches NewSprite as an absent rectangle, which then selects the whole
    // texture. The texture and rectangle are fixed once the sprite exists; pivot, border and
    // pixelsPerUnit can still be changed.
    engine.Class<Sprite, Asset>("Sprite")
        .Function("New(texture, rect, pivot)", &NewSprite, Defaults(nullptr, Vec2(0.5f)))
        .ReadOnly("texture", &Sprite::texture)
        .ReadOnly("rect", &Sprite::rect)
        .Field("pivot", &Sprite::pivot)
        .Field("border", &Sprite::border)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

void BindMesh(const Module& engine)
{
    engine.Enum<Primitive>("Primitive");
    // Vertex data are properties with setters and not plain fields, so an assignment goes through
    // Mesh and not around it. Counts and bounds have no setter, which leaves Mesh in charge of
    // them.
    engine.Class<Mesh, Asset>("Mesh")
        .Constructor<>()
        .Function("Of(primitive)", &Mesh::Of)
        .ReadOnly("vertexCount", &Mesh::vertexCount)
        .Property("vertices", &Mesh::vertices, &Mesh::SetVertices)
        .Property("normals", &Mesh::normals, &Mesh::SetNormals)
        .Property("uv", &Mesh::uv, &Mesh::SetUv)
        .Property("lightMapUv", &Mesh::lightMapUv, &Mesh::SetLightMapUv)
        .Property("colors", &Mesh::colors, &Mesh::SetColors)
        .Property("triangles", &Mesh::triangles, &Mesh::SetTriangles)
        .ReadOnly("subMeshCount", &Mesh::subMeshCount)
        .ReadOnly("bounds", &Mesh::bounds)
        .Method("GetSubMesh(subMesh)", &Mesh::SubMesh)
        .Method("SetSubMesh(subMesh, indices)", &Mesh::SetSubMesh)
        .Method("RecalculateNormals()", &Mesh::RecalculateNormals)
        .Method("Clear()", &Mesh::Clear);
}

/// Materials and property blocks hold values in the same ways.
template <class T>
void BindProperties(ClassBinder<T> binder)
{
    // Takes the binder by value so that it can be given the result of a chain directly. The
    // entries still reach the class, as the copy stands for the same registration. It returns
    // nothing, so whatever is special to one class has to be chained before the call.
    binder.Method("HasProperty(name)", &PropertyBlock::HasProperty)
        .Method("SetFloat(name, value)", &PropertyBlock::SetFloat)
        .Method("SetInt(name, value)", &PropertyBlock::SetInt)
        .Method("SetColor(name, color)", &PropertyBlock::SetColor)
        .Method("SetVector(name, value)", &PropertyBlock::SetVector)
        .Method("SetTexture(name, texture)", &PropertyBlock::SetTexture)
        .Method("SetVectorArray(name, vectors)",
                [](T& self, std::string_view name, const std::vector<Vec4>& vectors) {
                    // The lambda names std::vector as the type to read the script's list into.
                    // That vector lives for this call alone.
                    self.SetVectorArray(name, vectors);
                })
        .Method("GetFloat(name)", &PropertyBlock::GetFloat)
        .Method("GetInt(name)", &PropertyBlock::GetInt)
        .Method("GetColor(name)", &PropertyBlock::GetColor)
        .Method("GetVector(name)", &PropertyBlock::GetVector)
        .Method("GetTexture(name)", &PropertyBlock::GetTexture);
}

void BindMaterials(const Module& engine)
{
    engine.Enum<Blending>("Blending");
    engine.Enum<Culling>("Culling");
    // New builds a shader from its text, while Find looks one up by name.
    engine.Class<Shader, Asset>("Shader")
        .Function("New(text)", &Shader::Decode)
        .Function("Find(name)", &Shader::Find)
        .Method("FindPass(name)", &Shader::FindPass);
    // The constructor and Clear are chained inside the argument because nothing can follow
    // BindProperties. Material gets neither this Clear nor a constructor without arguments.
    BindProperties(
        engine.Class<PropertyBlock>("PropertyBlock").Constructor<>().Method("Clear()", &PropertyBlock::Clear));
    // Scripts see Asset as the base of Material, not PropertyBlock, so the value functions have to
    // be registered here a second time. A material can be made from a shader's name, from a shader
    // or from another material, which is copied. The color setter is a lambda that calls SetColor
    // with the color alone, next to the SetColor(name, color) that BindProperties adds.
    BindProperties(engine.Class<Material, Asset>("Material")
                       .Constructor<std::string_view>("shaderName")
                       .Constructor<std::shared_ptr<Shader>>("shader")
                       .Function("New(original)", [](Material& original) { return original.Copy(); })
                       .ReadOnly("shader", &Material::shader)
                       .Field("renderQueue", &Material::renderQueue)
                       .Field("blending", &Material::blending)
                       .Field("culling", &Material::culling)
                       .Property("color", &Material::color, [](Material& self, Color color) { self.SetColor(color); })
                       .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture)
                       .Property("mainTextureScale", &Material::mainTextureScale, &Material::SetMainTextureScale)
                       .Property("mainTextureOffset", &Material::mainTextureOffset, &Material::SetMainTextureOffset));
}

void BindCamera(const Module& engine)
{
    engine.Enum<ClearFlags>("ClearFlags");
    // The current camera is asked of Graphics, while main and all come from Camera. The aspect and
    // worldToCameraMatrix properties each have a Reset function beside their setter. The two ray
    // functions are registered twice so that a script may pass a Vec3 as well as a Vec2: the z is
    // dropped, and (0.5, 0.5, 10) is treated as (0.5, 0.5).
    engine.Class<Camera, Component>("Camera")
        .StaticReadOnly("main", &Camera::Main)
        .StaticReadOnly("all", &Camera::All)
        .StaticReadOnly("current", &Graphics::currentCamera)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .ReadOnly("pixelRect", &Camera::pixelRect)
        .Property("aspect", &Camera::aspect, &Camera::SetAspect)
        .Method("ResetAspect()", &Camera::ResetAspect)
        .Property("worldToCameraMatrix", &Camera::worldToCameraMatrix, &Camera::SetWorldToCameraMatrix)
        .Method("ResetWorldToCameraMatrix()", &Camera::ResetWorldToCameraMatrix)
        .Method("WorldToViewportPoint(world)", &Camera::WorldToViewportPoint)
        .Method("ViewportToWorldPoint(viewport)", &Camera::ViewportToWorldPoint)
        .Method("ViewportToScreenPoint(viewport)", &Camera::ViewportToScreenPoint)
        .Method("ScreenToViewportPoint(screen)", &Camera::ScreenToViewportPoint)
        .Method("WorldToScreenPoint(world)", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint(screen)", &Camera::ScreenToWorldPoint)
        .Method("ViewportPointToRay(viewport)", &Camera::ViewportPointToRay)
        .Method("ViewportPointToRay(viewport)",
                [](Camera& self, Vec3 viewport) { return self.ViewportPointToRay(Vec2(viewport)); })
        .Method("ScreenPointToRay(screen)", &Camera::ScreenPointToRay)
        .Method("ScreenPointToRay(screen)",
                [](Camera& self, Vec3 screen) { return self.ScreenPointToRay(Vec2(screen)); })
        .Method("CopyFrom(other)", &Camera::CopyFrom)
        .Method("Render()", &Camera::Render);
    // Scripts can reach onRenderImage but not replace it, while material can be assigned freely.
    engine.Class<PostEffect, Component>("PostEffect")
        .Field("material", &PostEffect::material)
        .ReadOnly("onRenderImage", &PostEffect::onRenderImage);
}

void BindRenderers(const Module& engine)
{
    // The shared and plain forms of the material properties differ in their getters alone;
    // assigning to either goes through the same setter. SetPropertyBlock copies the block into the
    // renderer, so later changes to the script's block have no effect until it is set again.
    engine.Class<Renderer, Component>("Renderer")
        .Field("sortingOrder", &Renderer::sortingOrder)
        .ReadOnly("bounds", &Renderer::bounds)
        .ReadOnly("onWillRender", &Renderer::onWillRender)
        .Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial)
        .Property("sharedMaterials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials)
        .Property("material", &Renderer::material, &Renderer::SetSharedMaterial)
        .Property("materials", &Renderer::materials, &Renderer::SetSharedMaterials)
        .Method("SetPropertyBlock(block)", [](Renderer& self, const PropertyBlock& block) { self.properties = block; });
    engine.Class<MeshRenderer, Renderer>("MeshRenderer").Lazy();
    // The sharedMesh entry is a plain field, while mesh goes through a getter and setter of
    // MeshFilter. The two are therefore not interchangeable.
    engine.Class<MeshFilter, Component>("MeshFilter")
        .Field("sharedMesh", &MeshFilter::sharedMesh)
        .Property("mesh", &MeshFilter::mesh, &MeshFilter::SetMesh);
    // Takes a value of the Primitive enum that BindMesh registers. The parent may be left out and
    // is then null.
    engine.Class<SceneObject, Object>("SceneObject")
        .Function("NewPrimitive(primitive, parent)", &CreatePrimitive, Defaults(nullptr));

    // Light and Atmosphere are bound as plain fields, so an assignment just stores the value and
    // runs no setter.
    engine.Class<Light, Component>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity);
    engine.Class<Atmosphere, Component>("Atmosphere")
        .Field("zenithColor", &Atmosphere::zenithColor)
        .Field("horizonColor", &Atmosphere::horizonColor)
        .Field("ambientAbove", &Atmosphere::ambientAbove)
        .Field("ambientBelow", &Atmosphere::ambientBelow)
        .Field("fogDensity", &Atmosphere::fogDensity);
}

void BindGraphics(const Module& engine)
{
    // A script fills a buffer through these functions and passes it to Graphics.Execute.
    engine.Class<CommandBuffer, Asset>("CommandBuffer")
        .Constructor<>()
        .Method("SetRenderTarget(texture)", &CommandBuffer::SetRenderTarget)
        .Method("ClearRenderTarget(depth, color, background)", &CommandBuffer::ClearRenderTarget)
        .Method("DrawRenderer(renderer, material)", &CommandBuffer::DrawRenderer)
        .Method("Clear()", &CommandBuffer::Clear);
    // Static gives scripts a set of functions and values without an object to create. The three
    // defaults of DrawMeshInstanced stand for properties, layer and camera; the two of Blit for
    // material and pass. The drawCalls and triangles entries are lambdas that fetch stats() on
    // each read, so two reads can differ. Screenshot wraps its result in a new texture every time.
    engine.Static("Graphics")
        .Function("DrawMeshInstanced(mesh, subMesh, material, matrices, properties, layer, camera)", &DrawMeshInstanced,
                  Defaults(nullptr, 0, nullptr))
        .Function("Blit(source, destination, material, pass)", &Graphics::Blit, Defaults(nullptr, -1))
        .Function("Execute(buffer)", &Graphics::Execute)
        .Function("Screenshot()", [] { return std::make_shared<Texture>(Global<Graphics>().Screenshot()); })
        .StaticField("invertCulling", &Graphics::invertCulling)
        .StaticField("antiAliasing", &Graphics::antiAliasing)
        .StaticReadOnly("drawCalls", [] { return Global<Graphics>().stats().drawCalls; })
        .StaticReadOnly("triangles", [] { return Global<Graphics>().stats().triangles; })
        .StaticReadOnly("glObjectCount", &Graphics::glObjectCount);
}

} // namespace

// Everything here goes under one Engine module, so these names share a space with the other areas
// that register there, such as the particle classes. BindRenderers registers Renderer ahead of
// MeshRenderer, which builds on it.
void BindRender(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    BindMatrix(engine);
    BindTextures(engine);
    BindMesh(engine);
    BindMaterials(engine);
    BindCamera(engine);
    BindRenderers(engine);
    BindGraphics(engine);
}

} // namespace dischost
