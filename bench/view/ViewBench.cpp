/*
 * Times whole frames of three parts of the view, the grass, a shadow on the ground and the chase
 * camera, and fails a run that casts too many rays, makes too many draw calls or allocates.
 * BuildCourse lays the ground and places the main camera; each benchmark then adds what it
 * measures and hands RunFrames a move to make before each frame. The GlobalScope has to come first
 * in each, as all the rest goes through Global.
 */
#include "engine/base/Layers.h"
#include "engine/base/Log.h"
#include "engine/colliders/SceneColliders.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rig/CameraRig.h"
#include "engine/scene/World.h"
#include "support/allocations/Allocations.h"
#include "view/PhysicsHelper.h"
#include "view/ShadowMeshOnGround.h"
#include "view/SunLightPoint.h"
#include "view/VirtualCameraHelper.h"

#include <benchmark/benchmark.h>

namespace dischost {
namespace {

/// What a frame may cost, besides its time.
struct Budget {
    // Ray casts allowed in a timed frame, on average. The draw calls are those of the last frame.
    int rays;
    int draws;
};

/// Rough on the left and a bunker on the right, under a main camera that sees both from near to far.
Camera& BuildCourse()
{
    // Both pieces have the same mesh, scale and layer. Apart from their place, just the bounciness
    // tells rough from bunker.
    for (const auto& [x, bounciness] : {std::pair(-50.0f, 0.2001f), {50.0f, 0.05f}}) {
        SceneObject& ground = SceneObject::Create("ground");
        ground.SetLayer(Layers::IndexOf("terrain"));
        ground.transform().SetPosition({x, 0, 0});
        ground.transform().SetLocalScale(Vec3(10));
        auto& collider = ground.AddComponent<MeshCollider>();
        collider.SetSharedMesh(Mesh::Of(Primitive::Plane));
        collider.SetBounciness(bounciness);
    }
    // The ground already exists at this point, and the helper is given its colliders and layer
    // lookup before Init runs.
    PhysicsHelper::course().Attach({&Global<SceneColliders>(), &Layers::IndexOf, [] { return false; }});
    PhysicsHelper::course().Init();

    SceneObject& eye = SceneObject::Create("camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0.5f, 6, 0.5f});
    eye.transform().SetEulerAngles({50, 0, 0});
    auto& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 120;
    return camera;
}

/// Times whole frames without GL, after one to warm up. It fails when they go over budget or allocate.
template <class Move>
void RunFrames(benchmark::State& state, Budget budget, Move move)
{
    // The order matters: the components react to the move, the rig then places the camera, and the
    // frame is drawn from there.
    const auto frame = [&] {
        move();
        Global<World>().Step();
        Global<CameraRig>().Update();
        Global<Graphics>().DrawFrame();
    };
    frame();
    // Read after the warm-up frame, so that its rays do not count.
    const std::int64_t raysBefore = Global<SceneColliders>().rayCount();
    std::int64_t allocations = 0;
    for (auto _ : state) {
        // Counted around the frame alone, which keeps out allocations made by the benchmark
        // library between frames.
        const std::int64_t before = AllocationCount();
        frame();
        allocations += AllocationCount() - before;
    }
    const std::int64_t rays = Global<SceneColliders>().rayCount() - raysBefore;
    const DrawStats& stats = Global<Graphics>().stats();
    state.counters["rays"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kAvgIterations);
    state.counters["draws"] = stats.drawCalls;
    state.counters["instances"] = static_cast<double>(stats.instances);
    state.counters["allocations"] = static_cast<double>(allocations);
    // Rays are compared as a total: a budget of 1 allows 500 in 500 frames, even if one frame
    // casts several. Allocations have no such leeway, and a single one fails the run.
    if (rays > budget.rays * state.iterations() || stats.drawCalls > budget.draws || allocations > 0)
        state.SkipWithError("over budget");
}

void WarmGrass(benchmark::State& state)
{
    const GlobalScope globals;
    const Log::Sink sink = Log::Redirect([](Log::Level, std::string_view) {});
    BuildCourse();
    auto& grass = SceneObject::Create("grass").AddComponent<SunLightPoint>();
    grass.RoughGrassMaterial = grass.BunkerGrassMaterial = Material::Default("Course/Grass");
    grass.RoughGrassMeshLOD_0 = grass.RoughGrassMeshLOD_1 = grass.RoughGrassMeshLOD_2 = Mesh::Of(Primitive::Quad);
    grass.BunkerGrassMeshLOD_0 = grass.BunkerGrassMeshLOD_1 = grass.BunkerGrassMeshLOD_2 = Mesh::Of(Primitive::Quad);
    // Two kinds of grass with three levels of detail each make six combinations, which matches the
    // six draws allowed.
    RunFrames(state, {.rays = 1, .draws = 6}, [] {});
    Log::Redirect(sink);
}

void Shadow(benchmark::State& state)
{
    const GlobalScope globals;
    BuildCourse();
    SceneObject& shadow = CreatePrimitive(Primitive::Plane);
    shadow.AddComponent<ShadowMeshOnGround>();
    const bool moving = state.range(0);
    Vec3 place(1, 0, 5);
    // A moving shadow may cast one ray for each vertex of its mesh. One at rest may cast none
    // after the warm-up frame, so it has to notice that its place is unchanged.
    RunFrames(state, {.rays = moving ? Mesh::Of(Primitive::Plane)->vertexCount() : 0, .draws = 1}, [&] {
        // Jumps between x = -1 and x = 1, so the place is new in each frame and the shadow changes
        // sides between rough and bunker.
        place.x = moving ? -place.x : place.x;
        shadow.transform().SetPosition(place);
    });
}

void ChaseCamera(benchmark::State& state)
{
    const GlobalScope globals;
    BuildCourse().sceneObject().AddComponent<CameraDirector>();
    Transform& disc = SceneObject::Create("disc").transform();
    auto& vcam = SceneObject::Create("chase").AddComponent<VirtualCamera>();
    vcam.follow = vcam.lookAt = disc;
    vcam.AddStage<FollowStage>().damping = Vec3(1);
    vcam.AddStage<AimStage>().damping = Vec2(1);
    vcam.AddStage<CollisionExtension>().collideAgainst = kAllLayers;
    vcam.AddStage<ZoomExtension>();
    float angle = 0;
    // The disc swings between x = -20 and 20, once in about 63 frames, so the damped camera keeps
    // having something to follow. No draws are allowed because the scene has colliders but no
    // renderers.
    RunFrames(state, {.rays = 7, .draws = 0}, [&] { disc.SetPosition({std::sin(angle += 0.1f) * 20, 3, 0}); });
}

BENCHMARK(WarmGrass)->Unit(benchmark::kMicrosecond);
// Runs twice, with 0 for a shadow at rest and 1 for a moving one.
BENCHMARK(Shadow)->ArgName("moving")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChaseCamera)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace dischost
