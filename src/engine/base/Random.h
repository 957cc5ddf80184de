#pragma once

#include <cstdint>

namespace dischost {

/// A small uniform generator, not for secrets. The engine's own is `Global<Random>()`.
class Random {
public:
    /// Seeded differently each time.
    Random();
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();

    /// In [0, 1).
    float Value() { return static_cast<float>(Next() >> 40) * 0x1p-24f; }
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// From `min` up to but without `max`; `min` when there is nothing between them.
    int RangeInt(int min, int max);

private:
    std::uint64_t state_;
};

} // namespace dischost
