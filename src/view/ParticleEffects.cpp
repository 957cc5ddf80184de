/*
 * Plays a collision effect's particles on request and derives another effect's gravity from its
 * local height.
 */
#include "view/ParticleEffects.h"

#include "engine/assets/Fields.h"
#include "engine/base/Error.h"

namespace dischost {

void BallColliderEff::Declare(Fields& fields)
{
    fields("particleSystem", particleSystem);
}

void DiamondManager::OnEnable()
{
    auto* particles = transform().GetChild(0).sceneObject().GetComponent<ParticleSystem>();
    if (!particles)
        Fail("DiamondManager \"{}\": its first child has no particle system", name());
    // Gives -1 at height 0, -0.5 at 300 and 0 at 600; above that the particles fall.
    particles->gravityModifier = transform().localPosition().y / 600 - 1;
}

} // namespace dischost
