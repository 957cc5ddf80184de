#pragma once

#include "physics/PhyConst.h"

namespace dischost::DiscPhy {

/// How a kind of ground treats the disc.
struct GroundParams {
    float bounciness; ///< restitution of a bounce
    float cMiu;       ///< friction of a bounce
    float rMiu;
    float mMiu;
    float decayPara;
    float decayRoll;
    float decayDownPara;
    float aRy;
    float aRxz;

    /// How fast a roll dies down.
    float groundDecay() const { return decayPara * 2.7f; }
    /// In rad/s², while the disc settles.
    float spinBrake() const { return aRy; }
    /// In m/s², at the rim.
    float frictionLimit() const { return mMiu * PhyConst::gGround; }
    /// What a landing divides speed and spin by.
    float landingDivisor() const { return decayRoll; }
};

/// A course tags each surface with its bounciness. The ground type of a tag, from 1 to 12, or -1.
int GetTypeGroundType(float bounciness);

/// For any number: one that is no ground type behaves like the fairway.
GroundParams GetTypeGroundParamsByGroundType(int groundType);

constexpr bool IsRough(int groundType)
{
    return groundType == 2 || groundType == 10;
}

constexpr bool IsBunker(int groundType)
{
    return groundType == 3 || groundType == 11;
}

/// Whether meeting it counts as a landing.
constexpr bool IsGroundMaterial(int groundType)
{
    return (groundType >= 1 && groundType <= 4) || (groundType >= 8 && groundType <= 11);
}

} // namespace dischost::DiscPhy
