#pragma once

#include <limits>

namespace dischost {

inline constexpr float kPi = 3.14159265f;
inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.29578f;

/// NaN gives 0.
constexpr float Clamp01(float x)
{
    return x > 0 ? (x < 1 ? x : 1) : 0;
}

/// From `a` at 0 to `b` at 1, and no further.
template <class T>
constexpr T Lerp(T a, T b, float t)
{
    return a + (b - a) * Clamp01(t);
}

/// Where `x` lies between `a` and `b`, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float a, float b, float x)
{
    return a == b ? 0 : Clamp01((x - a) / (b - a));
}

/// Cuts toward zero. Unlike a cast it is defined everywhere: it saturates, and NaN gives 0.
constexpr int ToInt(double x)
{
    using Limits = std::numeric_limits<int>;
    if (x >= Limits::max())
        return Limits::max();
    if (x <= Limits::min())
        return Limits::min();
    return x == x ? static_cast<int>(x) : 0;
}

} // namespace dischost
