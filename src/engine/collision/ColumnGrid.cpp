/*
 * Lays a grid over the items as seen from above and packs the lists of all cells into one array.
 * The constructor first settles the cell size, then goes through the items twice, once to count
 * and once to fill. Both passes and At rely on the same StripOf, so that a point within an item's
 * bounds finds that item in its cell.
 */
#include "engine/collision/ColumnGrid.h"

#include <numeric>

namespace dischost {
namespace {

/// Where long items would fill more cells than this on average, the grid is made coarser.
constexpr std::size_t kMaxEntriesPerItem = 8;

} // namespace

ColumnGrid::ColumnGrid(std::span<const BoundedItem> items)
{
    Bounds all;
    for (const BoundedItem& item : items)
        all.Include(item.bounds);
    // For 900 items the first try is 300 cells, the next 100. It ends at the latest with a single
    // cell, where each item has one entry.
    double cellCount = static_cast<double>(items.size());
    do
        Divide(all, cellCount /= 3);
    while (EntryCount(items) > kMaxEntriesPerItem * items.size());

    // Each start begins as its cell's end, and moves down as the cell is filled.
    starts_.resize(static_cast<std::size_t>(x_.cells) * z_.cells + 1);
    for (const BoundedItem& item : items)
        ForEachCell(item.bounds, [&](int cell, std::uint32_t) { ++starts_[cell]; });
    // Counts of 2, 0 and 3 become ends 2, 2, 5 and 5, and filling turns them into starts 0, 2, 2
    // and 5. The extra last one stays as the end of the last cell.
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    entries_.resize(starts_.back());
    for (const BoundedItem& item : items)
        ForEachCell(item.bounds, [&](int cell, std::uint32_t strips) {
            entries_[--starts_[cell]] = {item.index, item.layers, strips};
        });
}

void ColumnGrid::Divide(const Bounds& all, double cellCount)
{
    // The minimum keeps a flat extent from causing a division by zero.
    const glm::dvec3 size = glm::max(glm::dvec3(all.max) - glm::dvec3(all.min), 1e-3);
    const double side = std::sqrt(size.x * size.z / cellCount);
    const auto axis = [&](int i) {
        // The cap matters for long, thin areas: 100 by 0.001 with a `cellCount` of 4 would
        // otherwise get about 632 cells along x.
        const int cells = static_cast<int>(std::max(std::min(size[i] / side, cellCount), 1.0));
        return Axis{all.min[i], cells * kStrips / size[i], cells};
    };
    x_ = axis(0);
    z_ = axis(2);
}

std::size_t ColumnGrid::EntryCount(std::span<const BoundedItem> items) const
{
    const auto span = [](const Axis& axis, float min, float max) -> std::size_t {
        // Counts both end cells: strips 14 to 33 lie in cells 0 to 2, so 3.
        return axis.StripOf(max) / kStrips - axis.StripOf(min) / kStrips + 1;
    };
    std::size_t count = 0;
    for (const BoundedItem& item : items)
        count += span(x_, item.bounds.min.x, item.bounds.max.x) * span(z_, item.bounds.min.z, item.bounds.max.z);
    return count;
}

template <class Visit>
void ColumnGrid::ForEachCell(const Bounds& bounds, Visit&& visit) const
{
    const auto stripsIn = [](int cell, int first, int last) {
        // Sets the bits from first to last, cut to this cell. For cell 1 and strips 20 to 40 that
        // is 65536 - 16, bits 4 to 15.
        return (2u << std::min(last - cell * kStrips, kStrips - 1)) - (1u << std::max(first - cell * kStrips, 0));
    };
    const int left = x_.StripOf(bounds.min.x), right = x_.StripOf(bounds.max.x);
    const int near = z_.StripOf(bounds.min.z), far = z_.StripOf(bounds.max.z);
    for (int row = near / kStrips; row <= far / kStrips; ++row)
        for (int column = left / kStrips; column <= right / kStrips; ++column)
            visit(row * x_.cells + column, stripsIn(column, left, right) | stripsIn(row, near, far) << kStrips);
}

} // namespace dischost
