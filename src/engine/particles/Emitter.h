#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Json.h"
#include "engine/math/Vector.h"

namespace dischost {

class Fields;
class Random;
class References;

/// A number that is drawn anew for each particle. In a file: a number, or [min, max].
struct FloatRange {
    FloatRange(float constant = 0) : min(constant), max(constant) {}
    FloatRange(float least, float most) : min(least), max(most) {}

    float Draw(Random& random) const;

    float min;
    float max;
};

void ReadField(const Json& json, FloatRange& range, References& references);

/// Some particles at once, `time` seconds into each cycle.
struct Burst {
    float time = 0;
    int count = 0;

    void Declare(Fields& fields);
};

enum class EmitterShape {
    Cone,   ///< from a disc of the radius, along z and fanning out to the angle
    Sphere, ///< from within it, outward
    Box,    ///< from within it, along z
};
DISCHOST_ENUM(EmitterShape, Cone, Sphere, Box)

/// Where particles start and which way they go, in the space of their object.
struct Emitter {
    EmitterShape shape = EmitterShape::Cone;
    float radius = 0;
    float angle = 25; ///< in degrees from the axis
    Vec3 boxSize{1};

    Ray Draw(Random& random) const;
};

} // namespace dischost
