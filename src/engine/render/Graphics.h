#pragma once

#include "engine/render/CommandBuffer.h"

#include <deque>

namespace dischost {

class GlDevice;
struct View;

/// Counted with or without a GL context.
struct DrawStats {
    int drawCalls = 0;
    std::int64_t instances = 0;
    std::int64_t triangles = 0;
};

/// Draws the frames: `Global<Graphics>()`. They go into an image of the size that Application gives the screen.
///
/// It starts without a GL context. All but the rasterising then happens as usual: culling, callbacks, sorting and
/// counting.
class Graphics {
public:
    Graphics();
    ~Graphics();

    /// Draws everything from now on with the OpenGL ES 3.0 context that is current, which must stay so until `Close`.
    void UseCurrentContext();
    /// Opens a context of its own unless there is one. Drawing on request is real from then on, but frames are still
    /// only rasterised for a screenshot. Throws, saying why, on a machine with no usable GL.
    void UseOffscreenContext();
    /// Frees every GL object and forgets the context.
    void Close();

    /// Every enabled camera, then the overlay. Failures are logged, and the rest is still drawn.
    void DrawFrame();
    /// Scales the last frame into `area` of the context's window, in pixels from the bottom left, with black around it.
    void Present(const Rect& area);
    /// Draws the current frame again and returns it, opaque. Opens the offscreen context if there is none.
    Bitmap Screenshot();

    /// Draws a sub-mesh once for each matrix, in one draw call, during the clock's current frame: for `camera`, or
    /// with null for all that see `layer`. The matrices and properties are copied. The instances are not culled.
    void DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material& material, std::span<const Mat4> matrices,
                           const PropertyBlock* properties = nullptr, int layer = 0, Camera* camera = nullptr);

    /// Fills `destination` with `source`, through a material that gets it as "_MainTex": one pass, or with -1 all.
    void Blit(const Texture& source, RenderTexture& destination, const Material* material = nullptr, int pass = -1);
    /// Runs the commands now, as the camera that is drawing sees things, or else the main camera.
    void Execute(const CommandBuffer& buffer);

    /// While set, front and back faces change places, as in a mirror.
    bool invertCulling = false;
    /// Samples for each pixel of the screen.
    int antiAliasing = 1;

    /// The camera that is drawing, or null.
    Camera* currentCamera() const { return current_; }
    /// Since the start of the last frame's drawing.
    const DrawStats& stats() const { return stats_; }
    bool hasContext() const { return device_ != nullptr; }
    /// Buffers, textures, programs and the like that exist at present.
    int glObjectCount() const;

private:
    friend class Camera;
    friend class RenderTexture;

    struct InstancedDraw {
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const Material> material;
        int subMesh = 0;
        int layer = 0;
        std::optional<Handle<Camera>> camera;
        std::vector<Mat4> matrices;
        PropertyBlock properties;
    };

    /// What one camera needs while it draws. It is kept, so that a frame allocates nothing.
    struct Workspace {
        std::vector<Renderer*> visible;
        DrawList list;
    };

    void DrawCamerasAndOverlay(bool rasterise);
    void DrawOverlay();
    void Render(Camera& camera);
    void Collect(Camera& camera, const View& view, Workspace& workspace);
    void DrawScene(const Camera& camera, const View& view, DrawList& list);
    void DrawThroughEffects(Camera& camera, const View& view, DrawList& list);
    void Copy(const Texture& source, const Rect& part, RenderTexture& target, const Rect& viewport);
    void Begin(const View& view);
    void Wipe(std::optional<Color> color, bool depth);
    void Issue(const Draw& draw, int pass = -1);
    void DropOldInstances();
    RenderTexture& Screen();
    GlDevice* Rasteriser() const { return paused_ ? nullptr : device_.get(); }

    std::unique_ptr<GlDevice> device_;
    bool hasWindow_ = false;
    bool paused_ = false; ///< in a frame that nobody will see
    std::shared_ptr<RenderTexture> screen_;
    std::shared_ptr<Mesh> cover_;
    Camera* current_ = nullptr;
    std::vector<Camera*> cameras_;
    std::deque<Workspace> workspaces_;
    std::size_t nesting_ = 0;
    DrawList looseList_;
    std::vector<InstancedDraw> instanced_;
    std::size_t instancedCount_ = 0;
    std::int64_t instancedFrame_ = 0;
    DrawStats stats_;
};

} // namespace dischost
