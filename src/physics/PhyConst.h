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
    static constexpr float leavesSpeedDownRate = 0.3f;
    static constexpr float inSlowDownV = 1;      ///< a disc that moves no faster is at rest, m/s
    static constexpr float windDisRatio = 0.01f; ///< drift for each metre flown and each unit of wind
    static constexpr float commonMaxWind = 20;   ///< beyond this, wind turns a putt less and less

    // The normal throw.
    static constexpr float airNormalTimes = 1.75f; ///< seconds of the shot to one second of the model
    static constexpr float xz1stDistRate = 0.02f;  ///< the launch's share of the distance
    static constexpr float xz3rdDistRate = 0.2f;   ///< and the approach's
    static constexpr float bezierXZ1stRate = 0.5f; ///< the sweep's two control arms, as shares of its length
    static constexpr float bezierXZ2ndRate = 0.25f;
    static constexpr float BezierIndex = 0.05f;
    static constexpr float BezierStartPhase = 0.7854f;
    static constexpr float BezierEndPhaseFade30 = 1.17f;
    static constexpr float heightDisRate = 0.08f; ///< the top of a long throw, as a share of its distance
    static constexpr float curlToAngle = 0.010471975f;
    static constexpr float DefaultFadeDegree = 55; ///< the tilt at the landing

    // No formula takes these from here, so changing one changes no shot.
    static constexpr float offsetPara = 1.5f, offsetDiscPara = 100, offsetOmegaPara = 5, accuracyTargetSizeFactor = 3;
    static constexpr float xz2rdSegDisToTime = 0.2f, preSegYRate = 0.7f, t2ndPara = 0.4f;
    static constexpr float bezierY1stRate = 0.5f, bezierY2ndRate = 0.5f;
    static constexpr float BezierEndPhaseFade100 = 1.17f, BezierEndPhaseFade0 = 0.8976f;
    static constexpr float BezierEndPhaseFade100Curl = 1.17f, BezierEndPhaseFade30Curl = 1.17f;
    static constexpr float BezierEndPhaseFade0Curl = 0.93f;
    static constexpr float MaxFade = 100, MinFade = 0.1f, fadeToAngle = 0.031415924f, ZeroFadeDegree = 55;
    static constexpr float airNormalFadeThetaPara = 100, turnAnglePara = 0.008726646f, lowActionThetaEndPara = 0.6f;
    static constexpr float throwAnglePara = 0.007853981f, throwAngleHeightParaMax = 1.5f,
                           throwAngleHeightParaMin = 0.5f;
    static constexpr float omegaDescParam = 0.9995f, omegaDescInterval = 0.02f, vDescParam = 0, radius_old = 0.4f;
    static constexpr float IPara = 2.5f, IFanPara = 9, groundIPara = 6, groundIFanPara = 12, groundSlowDownIPara = 8;
    static constexpr float gWall = 40, wallBackTimeMin = 0.5f, wallBackTimeMax = 0.8f, hitWallLimitNextVAngle = 0.0311f;
    static constexpr float weak1Dis = 25, weak10Dis = 20, strong10Dis = 50, minPuttDis = 3, MaxPuttConfPower = 100;
    static constexpr float maxPuttAngle = 22.5f, maxPuttAngle0 = 10, maxPuttAngle100 = 33.5f, skillMaxPuttAngle = 40;
    static constexpr float degreeParam = 0.7854f, commonTraceTurnDegree = 0.7854f, finalTraceTurnDegree = 1.1f;
    static constexpr float finalMaxWind = 50, phyLineInterval = 0.06f, maxLineLen = 5;
    static constexpr float tarHeight = 0, startUpFromTarget = 1.5f, targetRadius_2 = 0.49f, targetRangeCount = 10;
    static constexpr float targetBottomRadius = 0.2f, targetBottomCollideHeight = 0.5f;
    static constexpr float rollerMinDisPara = 0.5f, rollerMaxDisPara = 1.5f, slopeEffect = 1.2f;
    static constexpr float smoothArrayDampFactor = 1, smoothRotateArrayDampFactor = 1, smoothNormalArrayDampFactor = 1;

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
