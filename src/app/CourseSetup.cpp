/*
 * Registers the collider types and NoCollisionCheck, then attaches the physics course to the
 * global SceneColliders.
 */
#include "app/CourseSetup.h"

#include "app/NoCollisionCheck.h"
#include "engine/base/Application.h"
#include "engine/base/Layers.h"
#include "engine/colliders/SceneColliders.h"
#include "engine/scene/ComponentTypes.h"
#include "view/PhysicsHelper.h"

namespace dischost {

void SetUpCourse()
{
    RegisterColliderTypes();
    Global<ComponentTypes>().Add<NoCollisionCheck>("NoCollisionCheck");
    const CollisionQueries& colliders = Global<SceneColliders>();
    // The platform is passed as a function, so it is looked up when asked for, not at set-up.
    PhysicsHelper::course().Attach(
        {&colliders, &Layers::IndexOf, [] { return Global<Application>().platform == Platform::Ios; }});
}

} // namespace dischost
