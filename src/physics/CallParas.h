#pragma once

#include "physics/Shot.h"

#include <string_view>

namespace dischost::DiscPhy {

/// A shot as its phases see it.
struct CallParas : Shot {
    bool isNewVersion = false;
    int smoothRandomSeed = 0; ///< 0 to 7: how uneven the ground seems in the older version

    /// The offset, drawn towards 0 when it is within the perfect range.
    float ForgivenOffset(float offset) const;
    /// The factor on the spin for a release with this `turn`, of which top spin and back spin count by these shares.
    float TurnFactor(float turn, float topShare, float backShare) const;
};

/// -1, 0 or 1, by the second and third of three numbers; the first differs between the platforms and is ignored.
/// -1 when either is not in three parts. Throws for a part that it needs and that is no number.
int CompareVersion(std::string_view a, std::string_view b);

/// Stands in for chance: it is read off the decimals of the inputs, so every client finds the same.
int GenerateSmoothRandomSeed(const Shot& shot);

/// Where the wind carries the landing point.
Vec3 CalcRealAnchorPosition(const Shot::Aim& aim, const Shot::Disc& disc);

} // namespace dischost::DiscPhy
