#pragma once

#include "engine/collision/ColumnGrid.h"

namespace dischost {

/// A four-way tree of bounding boxes, with a short cut for vertical rays. It only rules items out, and errs on the safe
/// side, so its shape never shows in the answer to a query.
class Bvh {
public:
    /// An axis-aligned box on its way through the tree.
    struct Probe {
        /// `direction` has length 1, or is zero.
        Probe(Vec3 center, Vec3 halfExtents, Vec3 direction, LayerMask layers);

        Vec3 center;
        bool isVerticalRay;
        Vec3 min;
        Vec3 max;
        Vec3 slowness; ///< metres of travel for each metre along an axis
        LayerMask layers;
    };

    Bvh() = default;
    explicit Bvh(std::vector<BoundedItem> items);

    /// Calls `visit(index)` for the items that the probe may touch within `distance`, until one call returns false.
    /// `visit` may shorten the distance. True if the search ran to its end.
    template <class Visit>
    bool Search(const Probe& probe, const float& distance, Visit&& visit) const;

private:
    using Float4 = float __attribute__((vector_size(16)));
    using Int4 = std::int32_t __attribute__((vector_size(16)));

    /// A child is another node's index, or the complement of an item's. An unused one is on no layer.
    struct alignas(64) Node {
        Float4 min[3];
        Float4 max[3];
        Int4 layers;
        Int4 children;
    };

    /// Below this depth the items are halved by count, which bounds the height of the tree.
    static constexpr int kBalancedDepth = 24;
    static constexpr int kStackSize = 3 * (kBalancedDepth + 16) + 4;

    /// Puts where the search begins on the stack, and returns how many that is.
    int Start(const Probe& probe, std::int32_t* stack) const;
    static Int4 Touched(const Node& node, const Probe& probe, float distance);
    std::int32_t Build(std::span<BoundedItem> items, int depth);

    std::vector<Node> nodes_;
    ColumnGrid columns_;
};

inline Bvh::Probe::Probe(Vec3 center, Vec3 halfExtents, Vec3 direction, LayerMask layers)
    : center(center), isVerticalRay(direction.x == 0 && direction.z == 0 && halfExtents == Vec3(0)), layers(layers)
{
    for (int axis = 0; axis < 3; ++axis) {
        // A little larger than asked for, to cover the rounding here and in Touched.
        const float reach = halfExtents[axis] + (std::abs(center[axis]) + halfExtents[axis] + 1) * 1e-6f;
        min[axis] = center[axis] - reach;
        max[axis] = center[axis] + reach;
        slowness[axis] = std::abs(direction[axis]) > 1e-30f ? 1 / direction[axis] : 1e30f;
    }
}

inline int Bvh::Start(const Probe& probe, std::int32_t* stack) const
{
    if (nodes_.empty())
        return 0;
    if (probe.isVerticalRay) {
        // In a crowded column the tree does better.
        if (const auto column = columns_.At(probe.center.x, probe.center.z); column.entries.size() <= kStackSize) {
            int size = 0;
            for (const ColumnGrid::Entry& entry : column.entries) {
                stack[size] = ~static_cast<std::int32_t>(entry.index);
                size += column.Touches(entry) & ((entry.layers & probe.layers) != 0);
            }
            return size;
        }
    }
    stack[0] = 0;
    return 1;
}

inline Bvh::Int4 Bvh::Touched(const Node& node, const Probe& probe, float distance)
{
    Float4 enter{};
    Float4 leave = Float4{} + distance;
    const auto clip = [&](int axis) {
        const Float4 a = (node.min[axis] - probe.max[axis]) * probe.slowness[axis];
        const Float4 b = (node.max[axis] - probe.min[axis]) * probe.slowness[axis];
        const Float4 first = a < b ? a : b;
        const Float4 last = a > b ? a : b;
        enter = first > enter ? first : enter;
        leave = last < leave ? last : leave;
    };
    clip(0);
    clip(1);
    clip(2);
    return (enter <= leave * 1.00001f) & ((node.layers & static_cast<std::int32_t>(probe.layers)) != 0);
}

template <class Visit>
bool Bvh::Search(const Probe& probe, const float& distance, Visit&& visit) const
{
    std::int32_t stack[kStackSize];
    int size = Start(probe, stack);
    while (size > 0) {
        const std::int32_t next = stack[--size];
        if (next < 0) {
            if (!visit(static_cast<std::uint32_t>(~next)))
                return false;
            continue;
        }
        const Node& node = nodes_[next];
        const Int4 touched = Touched(node, probe, distance);
        // Without a branch, since which way a query turns cannot be predicted. A true lane is -1.
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            stack[size] = node.children[i];
            size -= touched[i];
        }
    }
    return true;
}

} // namespace dischost
