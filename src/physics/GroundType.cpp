/*
 * Turns a surface's bounciness tag into a ground type, and a ground type into its bounce and roll
 * numbers; the two lookups are separate and share no state.
 */
#include "physics/GroundType.h"

#include <cmath>

namespace dischost::DiscPhy {

int GetTypeGroundType(float bounciness)
{
    static constexpr struct {
        float tag;
        int type;
    } kTags[] = {{0.5001f, 1}, {0.5002f, 1},  {0.85f, 1}, {0.2001f, 2}, {0.05f, 3},   {0.5003f, 4}, {0.4001f, 5},
                 {0, 7},       {0.2002f, 10}, {0.1f, 11}, {0.55f, 9},   {0.4002f, 8}, {0.0001f, 12}};
    // Tags lie as little as 0.0001 apart, so the tolerance absorbs float rounding yet keeps 0.5001
    // and 0.5002 distinct.
    for (const auto& [tag, type] : kTags)
        if (double{std::fabs(bounciness - tag)} < 0.000001)
            return type;
    return -1;
}

GroundParams GetTypeGroundParamsByGroundType(int groundType)
{
    if (IsRough(groundType))
        return {0.2f, 2, 1, 2, 6.25f, 1, 1.5f, 30, 4};
    if (IsBunker(groundType))
        return {0.1f, 4, 2, 80, 8, 30, 2, 60, 6};
    if (groundType == 7)
        return {0.71f, 1.5f, 1000, 1000, 5, 1, 4, 500, 100};
    if (groundType == 9)
        return {0.65f, 1.5f, 1, 1.5f, 1, 1, 0, 30, 3};
    // The -1 of an unmatched tag ends up here.
    return {0.71f, 1.5f, 1, 1.5f, 1.2f, 1, 1, 30, 3};
}

} // namespace dischost::DiscPhy
