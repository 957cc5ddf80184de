#pragma once

#include "engine/collision/BoundedItem.h"

#include <algorithm>
#include <span>
#include <vector>

namespace dischost {

/// Items as seen from above. Most rays go straight down, and this finds what they may hit in a single step.
class ColumnGrid {
public:
    struct Entry {
        std::uint32_t index;
        LayerMask layers;
        std::uint32_t strips; ///< which sixteenths of the cell the item spans: along x below, along z above
    };

    struct Column {
        std::span<const Entry> entries;
        std::uint32_t strips = 0;

        bool Touches(const Entry& entry) const { return (entry.strips & strips) == strips; }
    };

    ColumnGrid() = default;
    explicit ColumnGrid(std::span<const BoundedItem> items);

    /// Among those that it touches is every item whose bounds hold (x, z). The grid must have items.
    Column At(float x, float z) const
    {
        const int column = x_.StripOf(x), row = z_.StripOf(z);
        const std::uint32_t* start = &starts_[row / kStrips * x_.cells + column / kStrips];
        return {std::span(entries_).subspan(start[0], start[1] - start[0]),
                1u << column % kStrips | 1u << (kStrips + row % kStrips)};
    }

private:
    static constexpr int kStrips = 16;

    struct Axis {
        double min = 0;
        double scale = 0;
        int cells = 1;

        /// Never falls as `x` rises, which is all that it takes to lose nothing to rounding.
        int StripOf(float x) const
        {
            return static_cast<int>(std::clamp((x - min) * scale, 0.0, cells * kStrips - 1.0));
        }
    };

    void Divide(const Bounds& all, double cellCount);
    std::size_t EntryCount(std::span<const BoundedItem> items) const;
    template <class Visit>
    void ForEachCell(const Bounds& bounds, Visit&& visit) const;

    Axis x_;
    Axis z_;
    std::vector<std::uint32_t> starts_; ///< of each cell's entries, and the end of the last
    std::vector<Entry> entries_;
};

} // namespace dischost
