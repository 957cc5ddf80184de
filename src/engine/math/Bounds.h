#pragma once

#include "engine/math/Vector.h"

#include <limits>

namespace dischost {

/// An axis-aligned box. It starts empty, around nothing.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 center() const { return IsEmpty() ? Vec3(0) : (min + max) * 0.5f; }
    Vec3 size() const { return IsEmpty() ? Vec3(0) : max - min; }

    void Include(Vec3 point) { Include(Bounds{point, point}); }

    void Include(const Bounds& other)
    {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    /// The bounds of this box after the affine transformation `m`.
    Bounds Transformed(const Mat4& m) const
    {
        if (IsEmpty())
            return {};
        const Vec3 half = size() * 0.5f;
        const Vec3 middle = TransformPoint(m, center());
        const Vec3 reach =
            glm::abs(Vec3(m[0])) * half.x + glm::abs(Vec3(m[1])) * half.y + glm::abs(Vec3(m[2])) * half.z;
        return {middle - reach, middle + reach};
    }
};

} // namespace dischost
