/*
 * Lets scripts set up colliders and cast rays and boxes against the scene. A query converts the
 * layer mask and asks the global SceneColliders; the result of a ray or box cast then passes
 * through ForScript, which turns it into a shared ScriptHit. BindColliders registers the Collider
 * base, then the shapes, then the queries.
 */
#include "app/bindings/Areas.h"
#include "engine/colliders/SceneColliders.h"
#include "engine/render/Mesh.h"

namespace dischost {
namespace {

/// A hit that a script may keep, when the collider has long moved or gone.
struct ScriptHit : CastHit {
    // Looked up when the hit is made, not when a script reads it.
    Handle<Collider> owner;
    Vec2 lightMapCoord;
};

/// Signed too, as the scripts' bit operations leave it.
using ScriptMask = std::int64_t;

// A miss gives a null pointer, so a script has to test the result before it reads a member.
std::shared_ptr<ScriptHit> ForScript(const std::optional<CastHit>& hit)
{
    const SceneColliders& colliders = Global<SceneColliders>();
    if (!hit)
        return nullptr;
    // Filled by position: the CastHit base, then owner, then lightMapCoord. A member added to
    // ScriptHit or moved within it has to be matched here.
    return std::make_shared<ScriptHit>(ScriptHit{*hit, colliders.ColliderOf(*hit), colliders.LightMapCoordOf(*hit)});
}

// A mask with bit 31 set can arrive as 2147483648 or, after signed 32-bit operations, as
// -2147483648. ScriptMask holds both, and their low 32 bits are the same.
std::shared_ptr<ScriptHit> CastRay(const Ray& ray, float maxDistance, ScriptMask layers)
{
    return ForScript(Global<SceneColliders>().RayCast(ray, maxDistance, static_cast<LayerMask>(layers)));
}

std::shared_ptr<ScriptHit> CastRayFrom(Vec3 origin, Vec3 direction, float maxDistance, ScriptMask layers)
{
    return CastRay({origin, direction}, maxDistance, layers);
}

// The direction comes before the rotation here, so that scripts can leave the rotation out; the
// engine call takes the rotation as part of the box.
std::shared_ptr<ScriptHit> CastBox(Vec3 center, Vec3 halfExtents, Vec3 direction, Quat rotation, float maxDistance,
                                   ScriptMask layers)
{
    return ForScript(Global<SceneColliders>().BoxCast({center, halfExtents, rotation}, direction, maxDistance,
                                                      static_cast<LayerMask>(layers)));
}

bool BoxOverlaps(Vec3 center, Vec3 halfExtents, Quat rotation, ScriptMask layers)
{
    return Global<SceneColliders>().BoxOverlaps({center, halfExtents, rotation}, static_cast<LayerMask>(layers));
}

void BindQueries(const Module& engine)
{
    engine.Class<ScriptHit>("CastHit")
        .ReadOnly("point", &ScriptHit::point)
        .ReadOnly("normal", &ScriptHit::normal)
        .ReadOnly("distance", &ScriptHit::distance)
        .ReadOnly("layer", &ScriptHit::layer)
        .ReadOnly("bounciness", &ScriptHit::bounciness)
        .ReadOnly("collider", &ScriptHit::owner)
        .ReadOnly("lightMapCoord", &ScriptHit::lightMapCoord);

    // Defaults fill parameters from the end: BoxCast(center, halfExtents, direction) runs with
    // kNoRotation, an infinite distance and kAllLayers. The two RayCast entries differ in whether
    // origin and direction come apart or as one Ray.
    engine.Static("Physics")
        .Function("RayCast(origin, direction, maxDistance, layers)", &CastRayFrom, Defaults(INFINITY, kAllLayers))
        .Function("RayCast(ray, maxDistance, layers)", &CastRay, Defaults(INFINITY, kAllLayers))
        .Function("BoxCast(center, halfExtents, direction, rotation, maxDistance, layers)", &CastBox,
                  Defaults(kNoRotation, INFINITY, kAllLayers))
        .Function("BoxOverlaps(center, halfExtents, rotation, layers)", &BoxOverlaps,
                  Defaults(kNoRotation, kAllLayers));
}

// Returns the binder so that the caller can chain the shape's own properties. T needs a center and
// a SetCenter; MeshCollider is registered apart, without a center.
template <class T>
ClassBinder<T> BindSolid(const Module& engine, std::string_view name)
{
    return engine.Class<T, Collider>(name).Lazy().Property("center", &T::center, &T::SetCenter);
}

} // namespace

void BindColliders(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    engine.Class<Collider, Component>("Collider")
        .Property("bounciness", &Collider::bounciness, &Collider::SetBounciness);
    BindSolid<BoxCollider>(engine, "BoxCollider").Property("size", &BoxCollider::size, &BoxCollider::SetSize);
    BindSolid<SphereCollider>(engine, "SphereCollider")
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    BindSolid<CapsuleCollider>(engine, "CapsuleCollider")
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
    engine.Class<MeshCollider, Collider>("MeshCollider")
        .Lazy()
        .Property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::SetSharedMesh);
    BindQueries(engine);
}

} // namespace dischost
