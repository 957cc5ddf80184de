/*
 * Sorts boxed items into the four-way tree that Search walks, and lays out the column grid that
 * serves vertical rays. Build reorders one list in place: Split cuts it at most three times, the
 * resulting groups become the lanes of a node, and a group of two or more is built in turn as a
 * child node. The groups are views into that list, so it must keep its size and place until the
 * build ends.
 */
#include "engine/collision/Bvh.h"

#include <algorithm>
#include <array>

namespace dischost {
namespace {

using Items = std::span<BoundedItem>;

constexpr int kBinCount = 16;

/// In double precision, where no finite box overflows.
glm::dvec3 Middle(const Bounds& bounds)
{
    return (glm::dvec3(bounds.min) + glm::dvec3(bounds.max)) * 0.5;
}

struct Bin {
    Bounds bounds;
    std::size_t count = 0;

    void Include(const Bin& other)
    {
        bounds.Include(other.bounds);
        count += other.count;
    }

    /// The chance that a query enters the bin, times the work that it finds there.
    double Cost() const
    {
        // Half the surface area is enough, since the factor is the same for every cut. A box of 2
        // by 1 by 3 with 4 items costs (2 + 3 + 6) * 4 = 44.
        const glm::dvec3 size(bounds.size());
        return (size.x * size.y + size.y * size.z + size.z * size.x) * static_cast<double>(count);
    }
};

/// The axis along which the items' middles lie farthest apart.
struct Spread {
    int axis = 0;
    double min = 0;
    double width = 0;

    explicit Spread(Items items)
    {
        glm::dvec3 low = Middle(items[0].bounds), high = low;
        for (const BoundedItem& item : items) {
            low = glm::min(low, Middle(item.bounds));
            high = glm::max(high, Middle(item.bounds));
        }
        const glm::dvec3 size = high - low;
        axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
        min = low[axis];
        width = size[axis];
    }

    double PlaceOf(const BoundedItem& item) const { return Middle(item.bounds)[axis]; }
    int BinOf(const BoundedItem& item) const
    {
        // The farthest item works out at bin 16, hence the cap. With `min` 2 and `width` 8, a
        // middle at 5 goes to bin 6 and one at 10 to bin 15. The width must not be zero.
        return std::min(static_cast<int>((PlaceOf(item) - min) / width * kBinCount), kBinCount - 1);
    }
};

std::size_t SplitByArea(Items items, const Spread& spread)
{
    std::array<Bin, kBinCount> bins;
    for (const BoundedItem& item : items)
        bins[spread.BinOf(item)].Include({item.bounds, 1});

    // Summed from the far end, so that `onwards[i]` covers bins i to 15, all that lies beyond a
    // cut at i.
    std::array<Bin, kBinCount> onwards = bins;
    for (int i = kBinCount - 2; i > 0; --i)
        onwards[i].Include(onwards[i + 1]);

    // The first bin and the last are never empty, so every cut has something on both sides.
    int cut = 1;
    double leastCost = std::numeric_limits<double>::max();
    Bin before;
    for (int i = 1; i < kBinCount; ++i) {
        before.Include(bins[i - 1]);
        if (const double cost = before.Cost() + onwards[i].Cost(); cost < leastCost) {
            leastCost = cost;
            cut = i;
        }
    }
    return std::partition(items.begin(), items.end(),
                          [&](const BoundedItem& item) { return spread.BinOf(item) < cut; }) -
           items.begin();
}

/// Reorders two or more items into two groups, and returns the size of the first.
std::size_t Split(Items items, bool evenly)
{
    const std::size_t half = items.size() / 2;
    if (items.size() <= 4)
        return half;
    const Spread spread(items);
    // Middles that all coincide leave no width to divide by, so such items are halved by count.
    if (!evenly && items.size() > kBinCount && spread.width > 0)
        return SplitByArea(items, spread);
    std::ranges::nth_element(items, items.begin() + half, {}, [&](const BoundedItem& i) { return spread.PlaceOf(i); });
    return half;
}

} // namespace

Bvh::Bvh(std::vector<BoundedItem> items)
{
    if (items.empty())
        return;
    columns_ = ColumnGrid(items);
    Build(items, 0);
    nodes_.shrink_to_fit();
}

std::int32_t Bvh::Build(Items items, int depth)
{
    std::array<Items, 4> groups{items};
    const std::size_t groupCount = std::min(groups.size(), items.size());
    for (std::size_t i = 1; i < groupCount; ++i) {
        // There are fewer groups than items so far, so the largest holds at least two and can be
        // cut.
        Items& largest = *std::ranges::max_element(groups, {}, &Items::size);
        const std::size_t cut = Split(largest, depth >= kBalancedDepth);
        groups[i] = largest.subspan(cut);
        largest = largest.first(cut);
    }

    // The place is taken before the children are built, which puts the root at 0, where Start
    // expects it. The node is written only at the end, since building children may move the
    // vector's storage.
    const std::size_t index = nodes_.size();
    nodes_.emplace_back();
    Node node{};
    for (std::size_t i = 0; i < groupCount; ++i) {
        Bounds bounds;
        for (const BoundedItem& item : groups[i]) {
            bounds.Include(item.bounds);
            node.layers[i] |= static_cast<std::int32_t>(item.layers);
        }
        for (int axis = 0; axis < 3; ++axis) {
            node.min[axis][i] = bounds.min[axis];
            node.max[axis][i] = bounds.max[axis];
        }
        // Item 5 is stored as -6, and the sign tells Search that it is no node.
        node.children[i] =
            groups[i].size() == 1 ? ~static_cast<std::int32_t>(groups[i][0].index) : Build(groups[i], depth + 1);
    }
    nodes_[index] = node;
    return static_cast<std::int32_t>(index);
}

} // namespace dischost
