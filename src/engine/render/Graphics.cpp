/*
 * Draws frames by way of a GlDevice that may be absent or paused, in which case the same path
 * still culls, calls back, sorts and counts. A frame wipes the screen image, renders the cameras
 * by depth and ends with the overlay. For each camera, Collect fills a DrawList from renderers,
 * instanced requests and callbacks, and the list is then issued straight to the target or through
 * a chain of image effects. Begin sets the view that later Wipe and Issue calls draw into, so
 * whatever changes the target must be followed by another Begin. Blit and Execute use the same
 * primitives on request.
 */
#include "engine/render/Graphics.h"

#include "engine/base/Application.h"
#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Lighting.h"
#include "engine/render/gl/GlDevice.h"

#include <utility>

namespace dischost {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Rect kWhole{0, 0, 1, 1};

/// A quad over the whole viewport.
std::shared_ptr<Mesh> MakeCover()
{
    // The corners lie at -1 and 1, the limits of clip space, and texture coordinates run from 0 at
    // the bottom left to 1 at the top right.
    const ColoredVertex corners[] = {
        {{-1, -1, 0}, {}, {0, 0}}, {{-1, 1, 0}, {}, {0, 1}}, {{1, 1, 0}, {}, {1, 1}}, {{1, -1, 0}, {}, {1, 0}}};
    const int indices[] = {0, 1, 2, 2, 3, 0};
    auto mesh = std::make_shared<Mesh>();
    mesh->SetGeometry(corners, indices);
    return mesh;
}

Rect AllOf(const Texture& texture)
{
    return Rect::Between({}, texture.size());
}

// The base of all views here: it covers the whole target and has neither camera nor lighting.
// Callers then override what differs, as Copy does with the viewport.
View FlatView(RenderTexture& target)
{
    View view{.target = Share(target), .flat = true};
    view.uniforms.time = static_cast<float>(Global<Clock>().time());
    view.uniforms.viewport = AllOf(target);
    return view;
}

void SetLighting(ViewUniforms& uniforms)
{
    // With no enabled light, toLight and lightColor keep the defaults of ViewUniforms. The same
    // goes for fog without an atmosphere, while ambient light falls back to constants.
    if (const Light* light = Global<EnabledList<Light>>().newest()) {
        uniforms.toLight = -light->transform().forward();
        uniforms.lightColor = light->color * light->intensity;
    }
    const Atmosphere* atmosphere = Global<EnabledList<Atmosphere>>().newest();
    uniforms.ambientAbove = atmosphere ? atmosphere->ambientAbove : Atmosphere::kAmbientAbove;
    uniforms.ambientBelow = atmosphere ? atmosphere->ambientBelow : Atmosphere::kAmbientBelow;
    if (atmosphere) {
        uniforms.fogColor = atmosphere->horizonColor;
        uniforms.fogDensity = atmosphere->fogDensity;
    }
}

/// The first enabled one from the component `index` on, which is then moved past it.
ImageEffect* NextEffect(const Camera& camera, std::size_t& index)
{
    const auto& components = camera.sceneObject().components();
    // The position is an index, and the component list is fetched anew on each call, so no
    // iterator has to survive an effect that changes the list. With a disabled effect at 1 and an
    // enabled one at 2, a call from 0 returns the latter and leaves the index at 3.
    while (index < components.size()) {
        Component& component = *components[index++];
        if (auto* effect = dynamic_cast<ImageEffect*>(&component); effect && component.isActiveAndEnabled())
            return effect;
    }
    return nullptr;
}

/// Keeps cameras of equal depth in their order, and unlike std::stable_sort needs no memory.
void SortByDepth(std::vector<Camera*>& cameras)
{
    for (std::size_t i = 1; i < cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
}

} // namespace

Graphics::Graphics() : cover_(MakeCover()) {}

Graphics::~Graphics() = default;

void Graphics::UseCurrentContext()
{
    if (device_)
        Fail("there is a GL context already");
    // The flag is set only once the device exists, so a constructor that throws leaves the object
    // without a window.
    device_ = std::make_unique<GlDevice>(GlDevice::Context::Current);
    hasWindow_ = true;
}

void Graphics::UseOffscreenContext()
{
    // hasWindow_ stays as it was, so with this context alone DrawFrame goes on pausing the
    // rasteriser.
    if (!device_)
        device_ = std::make_unique<GlDevice>(GlDevice::Context::Offscreen);
}

void Graphics::Close()
{
    device_.reset();
    hasWindow_ = false;
}

int Graphics::glObjectCount() const
{
    return device_ ? device_->objectCount() : 0;
}

void Graphics::DrawFrame()
{
    RenderTexture::TrimPool();
    DrawCamerasAndOverlay(hasWindow_);
}

void Graphics::Present(const Rect& area)
{
    // Before the first frame there is no screen image, and nothing is presented.
    if (hasWindow_ && screen_)
        device_->Present(*screen_, area);
}

Bitmap Graphics::Screenshot()
{
    // The context has to come first: asking for rasterising has no effect while there is no
    // device. This redraw also runs the callbacks again and restarts the statistics.
    UseOffscreenContext();
    DrawCamerasAndOverlay(true);
    Bitmap picture = Read(Screen());
    for (Color32& pixel : picture.pixels())
        pixel.a = 255;
    return picture;
}

Bitmap Graphics::Read(const RenderTexture& texture)
{
    if (!device_)
        Fail("the pixels of a render texture cannot be read without a GL context");
    return device_->Read(texture);
}

RenderTexture& Graphics::Screen()
{
    const Application& application = Global<Application>();
    const RenderTextureSpec spec{application.screenWidth, application.screenHeight, 24, {}, antiAliasing};
    // A change of screen size or antiAliasing replaces the image, and its contents are lost. Call
    // this again instead of keeping the reference.
    if (!screen_ || screen_->spec() != spec)
        screen_ = std::make_shared<RenderTexture>(spec);
    return *screen_;
}

void Graphics::DrawCamerasAndOverlay(bool rasterise)
{
    if (nesting_)
        Fail("a frame cannot be drawn while a camera is drawing");
    stats_ = {};
    if (device_)
        device_->FreeUnused();
    // The pause lasts only for this call, even if it throws, so that Blit or Execute outside a
    // frame still reaches an offscreen device.
    paused_ = !rasterise;
    const ScopeExit resume([&] { paused_ = false; });

    // Clears what the previous frame left, since the cameras may not cover the whole screen.
    Log::Failures([&] {
        Begin(FlatView(Screen()));
        Wipe(kBlack, true);
    });
    cameras_ = Camera::All();
    SortByDepth(cameras_);
    // The enabled state is tested at each camera's turn because an earlier camera's callbacks may
    // have changed it. Each has its own failure guard, so one that throws doesn't stop the next.
    for (Camera* camera : cameras_)
        if (camera->isActiveAndEnabled())
            Log::Failures([&] { Render(*camera); });
    Log::Failures([&] { DrawOverlay(); });
}

void Graphics::DrawOverlay()
{
    looseList_.Reset(Mat4(0));
    Global<DrawSources>().onOverlay(looseList_);

    View view = FlatView(Screen());
    // Maps pixels to clip space with the origin at the bottom left: on a screen 800 wide, x = 0
    // gives -1, 400 gives 0 and 800 gives 1. The z scale of 0 flattens everything onto one plane.
    view.uniforms.projection = Compose({-1, -1, 0}, kNoRotation, Vec3(2.0f / view.target->size(), 0));
    view.uniforms.worldToClip = view.uniforms.projection;
    Begin(view);
    for (const DrawList::Entry* entry : looseList_.Sorted())
        Issue(entry->draw);
}

View Graphics::ViewOf(const Camera& camera)
{
    View view = FlatView(IsLive(camera.targetTexture) ? *camera.targetTexture : Screen());
    view.flat = false;
    view.invertCulling = invertCulling;
    ViewUniforms& uniforms = view.uniforms;
    uniforms.viewport = camera.pixelRect();
    uniforms.worldToCamera = camera.worldToCameraMatrix();
    uniforms.projection = camera.projectionMatrix();
    uniforms.worldToClip = uniforms.projection * uniforms.worldToCamera;
    // The last column of the camera-to-world matrix is the camera's position.
    uniforms.cameraPosition = Vec3(glm::inverse(uniforms.worldToCamera)[3]);
    SetLighting(uniforms);
    return view;
}

void Graphics::Render(Camera& camera)
{
    constexpr std::size_t kMaxNesting = 4;
    // The second test catches only a camera that draws itself directly. Two that draw each other
    // get through as A, B, A, B, and the fifth call fails on the limit.
    if (nesting_ == kMaxNesting || &camera == current_)
        Fail("the camera \"{}\" was asked to draw within its own drawing, or too many others'", camera.name());
    // Each level has its own workspace, so a nested camera leaves the outer one's lists alone.
    // Appending to a deque keeps references to its elements valid, which the outer call's
    // `workspace` relies on.
    if (workspaces_.size() == nesting_)
        workspaces_.emplace_back();
    Workspace& workspace = workspaces_[nesting_++];
    // The exchange runs as the guard is built, so current_ changes here and is put back on every
    // way out, including the early return below.
    const ScopeExit leave([&, outer = std::exchange(current_, &camera)] {
        current_ = outer;
        --nesting_;
    });

    // Every callback runs before the first draw, so one that renders another camera disturbs nothing.
    Collect(camera, workspace);
    // Built after Collect so that changes the callbacks made to the camera count.
    const View view = ViewOf(camera);
    if (view.uniforms.viewport.width < 1 || view.uniforms.viewport.height < 1)
        return;
    if (std::size_t index = 0; NextEffect(camera, index))
        DrawThroughEffects(camera, view, workspace.list);
    else
        DrawScene(camera, view, workspace.list);
}

void Graphics::Collect(Camera& camera, Workspace& workspace)
{
    const Frustum frustum(camera.projectionMatrix() * camera.worldToCameraMatrix());
    workspace.visible.clear();
    // The visible renderers are gathered before any callback runs, so a callback that enables or
    // disables one doesn't alter the list being walked. That is also why the loops below test the
    // state again.
    for (Renderer* renderer : Global<EnabledList<Renderer>>().all())
        if ((camera.cullingMask & MaskOf(renderer->sceneObject().layer())) && frustum.Touches(renderer->bounds()))
            workspace.visible.push_back(renderer);

    for (Renderer* renderer : workspace.visible)
        if (renderer->isActiveAndEnabled() && !renderer->onWillRender.IsEmpty())
            Log::Failures([&] { renderer->onWillRender(camera); });

    DrawList& list = workspace.list;
    list.Reset(camera.worldToCameraMatrix());
    for (Renderer* renderer : workspace.visible)
        if (renderer->isActiveAndEnabled())
            Log::Failures([&] { renderer->Submit(camera, list); });

    // Without this, requests from an earlier frame would be drawn again. Only the first
    // instancedCount_ slots are in use; the rest are spares.
    DropOldInstances();
    for (const InstancedDraw& draw : std::span(instanced_).first(instancedCount_))
        if ((camera.cullingMask & MaskOf(draw.layer)) && (!draw.camera || draw.camera->get() == &camera))
            list.Add({.mesh = draw.mesh.get(),
                      .material = draw.material.get(),
                      .subMesh = draw.subMesh,
                      .properties = &draw.properties,
                      .instances = draw.matrices});
    Log::Failures([&] { Global<DrawSources>().onCamera(camera, list); });
}

void Graphics::DrawScene(const Camera& camera, const View& view, DrawList& list)
{
    Begin(view);
    // Depth keeps the colour already there. Sky wipes to the background colour too, which remains
    // visible if there is no atmosphere.
    if (camera.clearFlags != ClearFlags::Nothing)
        Wipe(camera.clearFlags == ClearFlags::Depth ? std::nullopt : std::optional(camera.backgroundColor), true);
    const Atmosphere* atmosphere = Global<EnabledList<Atmosphere>>().newest();
    if (camera.clearFlags == ClearFlags::Sky && atmosphere) {
        DrawSky(view, *atmosphere);
        // DrawSky left the device with its flat view, so the camera's must be set again before the
        // scene.
        Begin(view);
    }
    for (const DrawList::Entry* entry : list.Sorted())
        Issue(entry->draw);
}

void Graphics::DrawSky(View view, const Atmosphere& atmosphere)
{
    view.flat = true;
    Begin(view);
    looseProperties_.Clear();
    looseProperties_.SetColor("_Color", atmosphere.zenithColor);
    Issue({.mesh = cover_.get(), .material = Material::Default("Hidden/Sky").get(), .properties = &looseProperties_});
}

void Graphics::DrawThroughEffects(Camera& camera, const View& view, DrawList& list)
{
    const Rect viewport = view.uniforms.viewport;
    RenderTextureSpec spec{ToInt(viewport.width), ToInt(viewport.height), 24, {}, view.target->spec().samples};
    std::shared_ptr<RenderTexture> image = RenderTexture::GetTemporary(spec);
    View inner = view;
    inner.target = image;
    // The image holds just the camera's viewport, moved to the origin: a camera on the right half
    // of an 800 by 600 target gets a 400 by 600 image.
    inner.uniforms.viewport = AllOf(*image);
    // These flags build on what the target already shows, so that part is copied in first. Its
    // depth is not carried over, and with Nothing this is the only depth wipe.
    if (camera.clearFlags == ClearFlags::Depth || camera.clearFlags == ClearFlags::Nothing) {
        const Vec2 size = view.target->size();
        Copy(*view.target, Rect::Between(viewport.min() / size, viewport.max() / size), *image, AllOf(*image));
        Wipe({}, true);
    }
    DrawScene(camera, inner, list);

    spec = {spec.width, spec.height};
    std::size_t index = 0;
    while (ImageEffect* effect = NextEffect(camera, index)) {
        std::shared_ptr<RenderTexture> result = RenderTexture::GetTemporary(spec);
        // The images change places only if the call returns true; otherwise the next effect gets
        // the same input. Either way `result` then names the one no longer needed.
        if (Log::Failures([&] { effect->OnRenderImage(*image, *result); }))
            std::swap(image, result);
        // A script that was handed it would hold it until its next garbage collection.
        RenderTexture::ReleaseTemporary(*result);
    }
    Copy(*image, kWhole, *view.target, viewport);
    RenderTexture::ReleaseTemporary(*image);
}

void Graphics::DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material& material,
                                 std::span<const Mat4> matrices, const PropertyBlock* properties, int layer,
                                 Camera* camera)
{
    if (mesh.SubMesh(subMesh).empty() || matrices.empty())
        return;
    // Must precede any use of the count: if frame 7 left three requests, the first in frame 8
    // resets the count to 0 and takes slot 0.
    DropOldInstances();
    if (instancedCount_ == instanced_.size())
        instanced_.emplace_back();
    InstancedDraw& draw = instanced_[instancedCount_++];
    draw.mesh = Share(mesh);
    draw.material = Share(material);
    draw.subMesh = subMesh;
    draw.layer = layer;
    draw.camera = camera ? std::optional(Handle(*camera)) : std::nullopt;
    draw.matrices.assign(matrices.begin(), matrices.end());
    // With null the slot's block is already empty, because DropOldInstances clears it before
    // reuse.
    if (properties)
        draw.properties = *properties;
}

void Graphics::DropOldInstances()
{
    const std::int64_t frame = Global<Clock>().frameCount();
    if (std::exchange(instancedFrame_, frame) == frame)
        return;
    // Slots are emptied but not erased, and the matrices keep their memory for the next request.
    // Letting go of mesh and material allows them to be freed.
    for (InstancedDraw& draw : std::span(instanced_).first(std::exchange(instancedCount_, 0))) {
        draw.mesh = nullptr;
        draw.material = nullptr;
        draw.properties.Clear();
    }
}

void Graphics::Blit(const Texture& source, RenderTexture& destination, const Material* material, int pass)
{
    if (&source == &destination)
        Fail("the texture \"{}\" cannot be blitted into itself", source.name());
    // Without a material, `pass` is ignored.
    if (!material)
        return Copy(source, kWhole, destination, AllOf(destination));
    if (pass < -1 || pass >= std::ssize(material->shader()->passes()))
        Fail("the shader \"{}\" has no pass {}", material->shader()->name(), pass);
    Begin(FlatView(destination));
    Issue({.mesh = cover_.get(), .material = material, .texture = &source, .clampTexture = true}, pass);
}

void Graphics::Copy(const Texture& source, const Rect& part, RenderTexture& target, const Rect& viewport)
{
    View view = FlatView(target);
    view.uniforms.viewport = viewport;
    Begin(view);
    looseProperties_.Clear();
    // Scale, then offset, of the texture coordinates: the right half of a source gives (0.5, 1,
    // 0.5, 0), so u runs from 0.5 to 1.
    looseProperties_.SetVector("_MainTex_ST", Vec4(part.size(), part.min()));
    Issue({.mesh = cover_.get(),
           .material = Material::Default("Hidden/Copy").get(),
           .properties = &looseProperties_,
           .texture = &source,
           .clampTexture = true});
}

void Graphics::Execute(const CommandBuffer& buffer)
{
    const Camera* camera = current_ ? current_ : Camera::Main();
    View view = camera ? ViewOf(*camera) : FlatView(Screen());
    // Changes only target and viewport; the camera's matrices and lighting stay in force.
    const auto aim = [&](RenderTexture& target) {
        view.target = Share(target);
        view.uniforms.viewport = AllOf(target);
        Begin(view);
    };
    const auto redraw = [&](Renderer& renderer, const Material& material) {
        if (!camera)
            Fail("the command buffer \"{}\" has no camera to draw with", buffer.name());
        looseList_.Reset(view.uniforms.worldToCamera);
        renderer.Submit(*camera, looseList_);
        for (const DrawList::Entry* entry : looseList_.Sorted()) {
            Draw draw = entry->draw;
            draw.material = &material;
            Issue(draw);
        }
    };

    // Commands start on the screen even if the camera has a target texture of its own. A null
    // target later on also means the screen.
    aim(Screen());
    for (const CommandBuffer::Command& command : buffer.commands()) {
        if (const auto* target = std::get_if<CommandBuffer::Target>(&command))
            aim(target->texture ? *target->texture : Screen());
        else if (const auto* wipe = std::get_if<CommandBuffer::Wipe>(&command))
            Wipe(wipe->color, wipe->depth);
        else if (const auto& [renderer, material] = std::get<CommandBuffer::Redraw>(command);
                 renderer && renderer->isActiveAndEnabled() && IsLive(material))
            redraw(*renderer, *material);
    }
}

void Graphics::Begin(const View& view)
{
    if (GlDevice* device = Rasteriser())
        device->Begin(view);
}

void Graphics::Wipe(std::optional<Color> color, bool depth)
{
    if (GlDevice* device = Rasteriser())
        device->Wipe(color, depth);
}

void Graphics::Issue(const Draw& draw, int pass)
{
    // The mesh may have lost sub-meshes since an instanced draw was asked for.
    if (draw.subMesh < 0 || draw.subMesh >= draw.mesh->subMeshCount() || draw.mesh->SubMesh(draw.subMesh).empty())
        return;
    const std::int64_t instances = std::max<std::int64_t>(std::ssize(draw.instances), 1);
    // A pass of -1 covers them all, while 2 runs from 2 up to 3, that pass alone.
    const int end = pass < 0 ? static_cast<int>(draw.material->shader()->passes().size()) : pass + 1;
    for (int i = std::max(pass, 0); i < end; ++i) {
        ++stats_.drawCalls;
        stats_.instances += instances;
        // Counted for each pass, with or without a device: 10 instances of a 6-index sub-mesh add
        // 20 triangles. A plain draw has no matrices and counts as one instance.
        stats_.triangles += instances * std::ssize(draw.mesh->SubMesh(draw.subMesh)) / 3;
        if (GlDevice* device = Rasteriser())
            device->DrawPass(draw, i);
    }
}

} // namespace dischost
