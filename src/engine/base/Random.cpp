/*
 * Steps a 64-bit counter and mixes its bits into each number drawn.
 */
#include "engine/base/Random.h"

#include <random>

namespace dischost {

Random::Random()
{
    std::random_device device;
    state_ = std::uint64_t{device()} << 32 | device();
}

std::uint64_t Random::Next()
{
    std::uint64_t x = state_ += 0x9e3779b97f4a7c15;
    x = (x ^ x >> 30) * 0xbf58476d1ce4e5b9;
    x = (x ^ x >> 27) * 0x94d049bb133111eb;
    return x ^ x >> 31;
}

int Random::RangeInt(int min, int max)
{
    if (max <= min)
        return min;
    // Widened first, as max - min can overflow an int: from -2000000000 to 2000000000 the span is
    // 4000000000.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

} // namespace dischost
