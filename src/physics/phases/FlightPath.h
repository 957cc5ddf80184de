#pragma once

#include "physics/Geometry.h"
#include "physics/PhyConst.h"

/// The two halves of a normal throw's path. Both run on the model's own clock, which is slower than the shot's.
namespace dischost::DiscPhy {

/// Seen from above: a straight launch, a Bezier sweep, and an approach that slows down and drifts out and back.
struct GroundTrack {
    /// The sweep's parameter follows a small power of a sine between two phases, so it starts fast and ends slowly.
    static constexpr float kStartPhase = PhyConst::BezierStartPhase;
    static constexpr float kEndPhase = PhyConst::BezierEndPhaseFade30;
    static constexpr float kPhaseSpan = kEndPhase - kStartPhase;
    static constexpr float kPower = PhyConst::BezierIndex;
    static constexpr float kSlopePower = -0.95f;

    Vec2 PositionAt(float time) const;
    Vec2 VelocityAt(float time) const;
    float duration() const { return time1st + time2nd + time3rd; }

    Vec2 start{};
    Vec2 v1{};
    float time1st = 0;

    Bezier2<Vec2> sweep;
    float time2nd = 0;
    float time2ndNew = 0; ///< what the sweep's parameter is divided by to end at 1
    float t2ndPara = 0;   ///< how much faster the sweep starts than it ends
    float startEase = Pow(Sin(kStartPhase), kPower);

    Vec2 v3Pr{};         ///< the velocity at the start of the approach
    Vec2 directVrMulV{}; ///< and its drift
    float v3PrMag = 0;
    float v3EndPrMag = 0;
    float time3rd = 0;

private:
    float SweepParameter(float s) const;
    float ApproachProgress(float s) const;
    float ApproachLength() const;
};

/// A Bezier rise to the top, and from there a fall by a power of the time.
struct HeightCurve {
    float GetYByTime(float time) const;
    float GetYvByTime(float time) const;

    Bezier2<float> rise;
    float timeZ1st = 0; ///< of the top
    float z2ndSegk = 0; ///< the factor of the fall
    float index = 0;    ///< and its power
};

GroundTrack FloatTruncation(GroundTrack track);
HeightCurve FloatTruncation(const HeightCurve& curve);

} // namespace dischost::DiscPhy
