#pragma once

#include "engine/particles/ParticleSystem.h"

namespace dischost {

/// The burst where the disc hits something.
class BallColliderEff final : public Component {
public:
    Handle<ParticleSystem> particleSystem;

    /// Throws without a particle system.
    void PlayEffect() { particleSystem->Play(); }

    void Declare(Fields& fields) override;
};

/// Whenever it is enabled, sets the gravity of the particles on its first child: they rise the faster, the further
/// below the local height 600 it stands.
class DiamondManager final : public Component {
public:
    void OnEnable() override;
};

} // namespace dischost
