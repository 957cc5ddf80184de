#pragma once

#include "physics/PhyConst.h"
#include "physics/StateData.h"

namespace dischost::DiscPhy {

/// A stretch of a shot, asked by the seconds since it began. It also answers for times before and after itself.
class IFunction {
public:
    virtual ~IFunction() = default;

    virtual Vec3 GetP(float t) const = 0;
    virtual Vec3 GetV(float t) const = 0;
    /// The spin: its axis times rad/s. Here and in GetR, `v` is the velocity at `t`.
    virtual Vec3 GetDeltaR(float t, Vec3 v) const = 0;
    /// Of the ground under a rolling disc.
    virtual Vec3 GetNormal(float t) const = 0;
    virtual Quat GetR(float t, Vec3 v) const = 0;
    /// The height of the point that is aimed at, or NoAnchorHeight.
    virtual float GetAnchorPosY() const = 0;

    /// Those of the phase that holds `t`.
    virtual const PhaseTraits& TraitsAt(float t) const = 0;
    bool OnGround(float t) const { return TraitsAt(t).onGround; }
    bool OnWall(float t) const { return TraitsAt(t).onWall; }
    bool IsSkip(float t) const { return TraitsAt(t).isSkip; }
    bool IsRoller(float t) const { return TraitsAt(t).isRoller; }
    bool IsDrawLine(float t) const { return TraitsAt(t).drawLine; }
    float InitOffset(float t) const { return TraitsAt(t).initOffset; }
    float GetInitialFade(float t) const { return TraitsAt(t).initFade; }
    float GetInitialCurl(float t) const { return TraitsAt(t).initCurl; }
    float GetcAlpha(float t) const { return TraitsAt(t).cAlpha; }
    /// No phase has this second turn.
    float GetgAlpha(float) const { return 0; }

    virtual float GetTime() const = 0;
    /// Ends a phase at `t`.
    virtual void SetTime(float t) = 0;
};

/// One phase: a flight, a bounce, a straight segment or a roll.
class PhaseModel : public IFunction {
public:
    Vec3 GetNormal(float) const override { return {}; }
    float GetAnchorPosY() const override { return NoAnchorHeight; }
    const PhaseTraits& TraitsAt(float) const final { return traits_; }
    float GetTime() const final { return time_; }
    void SetTime(float t) override { time_ = t; }

protected:
    /// A flight has no end of its own. It is given this many seconds beyond its aim to meet something.
    static constexpr float kOverrun = 10;

    PhaseTraits traits_;
    float time_ = 0;
};

} // namespace dischost::DiscPhy
