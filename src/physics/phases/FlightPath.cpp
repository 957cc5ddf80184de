/*
 * Evaluates a normal throw's path at a given time, with the ground track and the height computed
 * apart from each other. Both curves pick their phase by comparing the time with the phase
 * lengths, and the velocity functions branch exactly as the position functions do, so a change to
 * one has to be matched in the other.
 */
#include "physics/phases/FlightPath.h"

namespace dischost::DiscPhy {

Vec2 GroundTrack::PositionAt(float time) const
{
    if (time < time1st)
        return start + time * v1;
    if (time < time1st + time2nd)
        return sweep.At(SweepParameter(time - time1st));
    const float w = ApproachProgress(time - time1st - time2nd);
    // The drift is scaled by w - w² / L, which is zero at both ends of the approach, because w
    // reaches L just as time3rd runs out. With v3PrMag 20, v3EndPrMag 10 and time3rd 2, both are
    // 1.5.
    return sweep.p3 + v3Pr * w + directVrMulV * (w + -1 / ApproachLength() * w * w);
}

Vec2 GroundTrack::VelocityAt(float time) const
{
    if (time < time1st)
        return v1;
    if (time < time1st + time2nd) {
        // Not quite the derivative of the position: this phase is taken at the time as it is, not as it is warped.
        const float s = time - time1st;
        const float phase = s * kPhaseSpan / time2nd + kStartPhase;
        const float pace = Cos(phase) * kPhaseSpan * kPower * Pow(Sin(phase), kSlopePower) *
                           (t2ndPara + 1 - (t2ndPara + t2ndPara) * s / time2nd);
        return sweep.SlopeAt(SweepParameter(s)) / time2ndNew * pace;
    }
    const float s = time - time1st - time2nd;
    const float pace = s * (v3EndPrMag - v3PrMag) / v3PrMag / time3rd + 1;
    return (v3Pr + directVrMulV * (-2 / ApproachLength() * ApproachProgress(s) + 1)) * pace;
}

float GroundTrack::SweepParameter(float s) const
{
    const float bend = t2ndPara + t2ndPara;
    // The warp leaves both ends in place and moves only what lies between: with t2ndPara 0.2, half
    // of time2nd counts as 0.55 of it.
    const float warped = time1st + s * (bend + 2 - s * bend / time2nd) * 0.5f;
    const float phase = (warped - time1st) * kPhaseSpan / time2nd + kStartPhase;
    return (time2nd * Pow(Sin(phase), kPower) + time1st - time2nd * startEase - time1st) / time2ndNew;
}

float GroundTrack::ApproachProgress(float s) const
{
    return s + s * s * (v3EndPrMag - v3PrMag) / v3PrMag * 0.5f / time3rd;
}

float GroundTrack::ApproachLength() const
{
    return time3rd * (v3EndPrMag + v3PrMag) * 0.5f / v3PrMag;
}

float HeightCurve::GetYByTime(float time) const
{
    // A timeZ1st of 0 goes straight to the fall, so the division is not reached for times from 0
    // up.
    return time >= timeZ1st ? Pow(time - timeZ1st, index) * z2ndSegk + rise.p3 : rise.At(time / timeZ1st);
}

float HeightCurve::GetYvByTime(float time) const
{
    return time >= timeZ1st ? index * Pow(time - timeZ1st, index - 1) * z2ndSegk
                            : rise.SlopeAt(time / timeZ1st) / timeZ1st;
}

GroundTrack FloatTruncation(GroundTrack track)
{
    for (Vec2* v : {&track.start, &track.v1, &track.v3Pr, &track.directVrMulV})
        *v = FloatTruncation(*v);
    // startEase is not in either list and keeps its full precision.
    for (float* x : {&track.time1st, &track.time2nd, &track.time2ndNew, &track.t2ndPara, &track.v3PrMag,
                     &track.v3EndPrMag, &track.time3rd})
        *x = FloatTruncation(*x);
    track.sweep = FloatTruncation(track.sweep);
    return track;
}

HeightCurve FloatTruncation(const HeightCurve& curve)
{
    return {FloatTruncation(curve.rise), FloatTruncation(curve.timeZ1st), FloatTruncation(curve.z2ndSegk), curve.index};
}

} // namespace dischost::DiscPhy
