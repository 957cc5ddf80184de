#pragma once

namespace dischost::DiscPhy {

/// How a kind of ground treats the disc.
struct GroundParams {
    float bounciness;     ///< restitution of a bounce
    float cMiu;           ///< friction of a bounce
    float groundDecay;    ///< how fast a roll dies down
    float spinBrake;      ///< rad/s² while the disc settles
    float frictionLimit;  ///< m/s² at the rim
    float landingDivisor; ///< what a landing divides speed and spin by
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
