#pragma once

#include "engine/math/Rotation.h"

namespace dischost::DiscPhy {

/// What holds for the whole of a phase.
struct PhaseTraits {
    bool onGround = false;
    bool onWall = false; ///< a rebound that curves back along a wall
    bool isSkip = false;
    bool isRoller = false;
    bool drawLine = false;
    float initOffset = 0; ///< these three as the phase has shaped them
    float initFade = 0;
    float initCurl = 0;
    float cAlpha = 0; ///< how far a normal throw turns when it first lands
};

struct Sample {
    Vec3 pos{};
    Vec3 v{};
    Quat rotation = kNoRotation;
};

/// The disc at one instant.
struct StateData : Sample {
    Vec3 deltaR{}; ///< spin: the axis times rad/s
    PhaseTraits traits;
    Vec3 normal{}; ///< of the ground under a rolling disc
};

} // namespace dischost::DiscPhy
