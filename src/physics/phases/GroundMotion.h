#pragma once

#include "physics/CallParas.h"
#include "physics/Course.h"
#include "physics/GroundType.h"

#include <vector>

namespace dischost::DiscPhy {

struct GroundStep {
    Vec3 pos;
    Vec3 v;
    Vec3 deltaR;
    Quat r;
    Vec3 normal{}; ///< of the ground under the disc
};

/// Steps a disc along the terrain. Each step seats the disc, records it and then moves it on.
class GroundMotion {
public:
    static constexpr float kTimeStep = 0.08f;

    GroundMotion(const Course& course, const CallParas& paras, const GroundStep& start, int groundType, float turn,
                 bool drawLine, std::vector<GroundStep>& record);

    /// Step `i` of the roll. False once the roll has died down.
    bool Roll(int i);
    /// Step `i` of falling flat and stopping. False once the disc is at rest.
    bool Settle(int i);

    const GroundStep& disc() const { return disc_; }

private:
    /// The directions in which the rim meets the ground during one step.
    struct Rim {
        Vec3 axis;
        Vec3 forward;      ///< the line that the disc rolls along; zero when it lies flat
        Vec3 pressure;     ///< a step's worth of gravity, into the ground
        Vec3 downhill;     ///< and what is left of it, along the ground
        Vec3 alongForward; ///< the part of that along `forward`
    };

    void SeatForRolling();
    void RoughenGround(int i);
    void BrakeOnEntry(int i);
    void Decay(Vec3 axis);
    Rim RimOf(Vec3 axis) const;
    void FollowSlope(const Rim& rim, float tilt);
    Vec3 GripAtRim(const Rim& rim, float tilt);
    void TipOver(const Rim& rim, Vec3 torque, float tilt);
    bool HasDiedDown(int i, float tilt);

    void SeatForSettling();
    float TipTowardsFlat(int i);
    void Brake();

    void Scale(float factor);

    const Course& course_;
    const Shot::Roll& params_;
    const float radius_;
    const float turn_;
    const float seed_;
    std::vector<GroundStep>& record_;

    GroundStep disc_;
    Vec3 axis_{};  ///< of the disc, as it was seated
    Vec3 front_{}; ///< across the disc, at the landing
    int groundType_;
    GroundParams ground_;
    bool mayRoughen_;
    bool enteredBunker_ = false;
    bool slowRoll_ = false;
};

/// `normal`, tipped towards or away from `front` by `seed` × `levelParam` degrees, but to no steeper a slope than
/// 7 × `levelParam` degrees unless it is steeper already.
Vec3 ChangeSmoothGroundNormal(Vec3 normal, Vec3 front, float seed, float levelParam);

} // namespace dischost::DiscPhy
