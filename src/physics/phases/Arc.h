#pragma once

#include "physics/Geometry.h"

namespace dischost::DiscPhy {

/// A ballistic arc whose ground track turns by `turnTheta` until `tJust`, and runs straight from there.
struct Arc {
    Vec3 pos{};
    Vec3 v{};
    Vec3 a{};
    float vMag = 0;
    float tJust = 0;
    float turnTheta = 0;

    Vec3 PositionAt(float t) const;
    Vec3 VelocityAt(float t) const;

    /// How far the direction of travel has turned, anticlockwise from above.
    float HeadingAt(float t) const;
    /// The same by the formula of the turning part, whatever the time.
    float HeadingWhileTurning(float t) const;
    float FinalHeading() const;
};

/// How far a fade is from the default one, in per cent.
float FadeExcess(float fade);

} // namespace dischost::DiscPhy
