#pragma once

#include "engine/math/Vector.h"

#include <glm/gtc/quaternion.hpp>

namespace dischost {

/// Mind that its constructor takes w first, and that `Quat{}` is all zero.
using Quat = glm::quat;

inline constexpr Quat kNoRotation{1, 0, 0, 0};

/// Turns about z, then x, then y, in degrees.
Quat FromEuler(Vec3 degrees);

/// The inverse of FromEuler, each angle in [0, 360).
Vec3 ToEuler(Quat rotation);

/// The identity for an axis of no length.
Quat AngleAxis(float degrees, Vec3 axis);

/// Points z along `forward`, with y as near to `up` as it can be. The identity for a `forward` of no length.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

/// The shortest turn from one direction to another.
Quat FromToRotation(Vec3 from, Vec3 to);

/// At length 1; the identity for one that has no length or is not finite.
Quat Normalized(Quat rotation);

/// In degrees, from 0 to 180; 0 when either has no length.
float AngleBetween(Vec3 a, Vec3 b);

/// Scales, then rotates, then moves.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

} // namespace dischost
