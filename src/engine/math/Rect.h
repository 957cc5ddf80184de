/*
 * A rectangle kept as corner and size, from which the far corner and the centre are worked out
 * when asked for.
 */
#pragma once

#include "engine/math/Vector.h"

namespace dischost {

/// (x, y) is the bottom left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // The corners are not sorted: a max below min gives a negative size, and such a rectangle
    // contains no point.
    static Rect Between(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return min() + size() * 0.5f; }

    // Left and bottom edges count as inside, right and top do not.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    /// Touching is not enough.
    bool Overlaps(const Rect& o) const { return x < o.max().x && o.x < max().x && y < o.max().y && o.y < max().y; }
    bool operator==(const Rect&) const = default;
};

} // namespace dischost
