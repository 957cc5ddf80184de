/*
 * Reads emission settings from JSON and draws the random numbers and starting rays of particles.
 * The rays have directions of length 1, ready to be multiplied by a speed.
 */
#include "engine/particles/Emitter.h"

#include "engine/assets/Fields.h"
#include "engine/base/Random.h"

#include <nlohmann/json.hpp>

namespace dischost {

float FloatRange::Draw(Random& random) const
{
    return random.Range(min, max);
}

void ReadField(const Json& json, FloatRange& range, References& references)
{
    Vec2 ends{};
    // A single number fills both ends, so 3 reads as the range from 3 to 3.
    if (json.is_number()) {
        ReadField(json, ends.x, references);
        ends.y = ends.x;
    } else {
        ReadField(json, ends, references);
    }
    range = {ends.x, ends.y};
}

void Burst::Declare(Fields& fields)
{
    fields("time", time);
    fields("count", count);
}

Ray Emitter::Draw(Random& random) const
{
    if (shape == EmitterShape::Box)
        return {(Vec3{random.Value(), random.Value(), random.Value()} - 0.5f) * boxSize, kForward};

    const float turn = random.Range(0, 2 * kPi);
    const Vec2 outward{std::cos(turn), std::sin(turn)};
    if (shape == EmitterShape::Sphere) {
        // An even z spreads directions evenly over the sphere; the cube root below does so for
        // positions through its volume.
        const float z = random.Range(-1, 1);
        const Vec3 direction(outward * std::sqrt(1 - z * z), z);
        return {direction * radius * std::cbrt(random.Value()), direction};
    }
    // The square root spreads starts evenly over the disc: 0.25 lands at half the radius, and with
    // an angle of 25 it tilts by 12.5 degrees.
    const float offCentre = std::sqrt(random.Value());
    const float tilt = offCentre * angle * kDegreesToRadians;
    return {Vec3(outward * offCentre * radius, 0), Vec3(outward * std::sin(tilt), std::cos(tilt))};
}

} // namespace dischost
