#pragma once

#include "physics/Arithmetic.h"

namespace dischost {

/// The simulation's constants. Scripts may overwrite the fields of `Global<PhyConst>()`; a field that is derived from
/// another keeps its first value when that one changes.
struct PhyConst {
    static constexpr float phyUpdateInterval = 0.1f; ///< seconds between two samples of a shot
    static constexpr float g = 25;                   ///< gravity in a bounce, m/s²
    static constexpr float gRoller = 35;
    static constexpr float gSkip = 5;
    static constexpr float gPush = 15;
    static constexpr float gGround = 100;
    static constexpr float thick = 0.07f;       ///< of the disc, m
    static constexpr float handHeight = 3.33f;  ///< m
    static constexpr float targetRadius = 0.7f; ///< of the basket's top, m
    static constexpr float tarUpFromTarget = 1.3f;
    static constexpr float targetHeight = 2;
    static constexpr float DefaultFade = 30;
    static constexpr float MaxTurn = 50;
    static constexpr float MaxCurl = 100;
    static constexpr float thetaSkipRoller = 0.5235988f; ///< how far aside a skip or a roller first lands
    static constexpr float paraSkipRollerDis = 0.24f;    ///< and at what share of the way

    float radius = 0.4f; ///< of the disc, m
    float PutterRadius = 30;
    float PutterRadius_2 = 900;
    float H = -0.20000005f; ///< where a putt is aimed, above its release
    float longDisTheta = DiscPhy::Atan(H * 25 / 20 / 5) + 0.35f;
    float cosLongDisTheta = DiscPhy::Cos(longDisTheta);
    float tanLongDisTheta = DiscPhy::Tan(longDisTheta);
    float v_weak10Dis = DiscPhy::Sqrt(3000 / cosLongDisTheta / cosLongDisTheta / (tanLongDisTheta * 20 - H));
    float FadeRatio1 = 3;
    float FadeRatio2 = 10 - FadeRatio1;
    float FadeDiffRatio = FadeRatio2 - FadeRatio1;
    float inSlowDownW = 1 / radius; ///< a disc that spins no faster is at rest, rad/s
};

/// No course lies under a point.
inline constexpr float NoTerrainHeight = -186;
/// A phase is aimed at nothing.
inline constexpr float NoAnchorHeight = -10086;

} // namespace dischost
