#pragma once

#include "physics/PhyConst.h"

namespace dischost::DiscPhy {

/// What holds for the whole of a phase.
struct PhaseTraits {
    bool onGround = false;
    bool isSkip = false;
    bool isRoller = false;
    bool drawLine = false;
    float initOffset = 0; ///< the offset that the phase began with
    float cAlpha = 0;     ///< how far a normal throw turns when it first lands
};

struct Sample {
    Vec3 pos{};
    Vec3 v{};
    Quat rotation = kNoRotation;
};

/// The disc at one instant.
struct StateData : Sample {
    Vec3 deltaR{}; ///< spin: the axis times rad/s
    PhaseTraits traits;
};

/// One phase of a shot, asked by the seconds since it began. It also answers for times before and after itself.
class IFunction {
public:
    virtual ~IFunction() = default;

    virtual Vec3 GetP(float t) const = 0;
    virtual Vec3 GetV(float t) const = 0;
    /// `v` is the velocity at `t`, which the caller always has at hand.
    virtual Quat GetR(float t, Vec3 v) const = 0;
    virtual Vec3 GetDeltaR(float t, Vec3 v) const = 0;

    /// The height of the point that the phase is aimed at.
    virtual float GetAnchorPosY() const { return NoAnchorHeight; }
    const PhaseTraits& traits() const { return traits_; }

    float GetTime() const { return time_; }
    /// Ends the phase at `t`.
    virtual void SetTime(float t) { time_ = t; }

protected:
    /// A flight has no end of its own. It is given this many seconds beyond its aim to meet something.
    static constexpr float kOverrun = 10;

    PhaseTraits traits_;
    float time_ = 0;
};

} // namespace dischost::DiscPhy
