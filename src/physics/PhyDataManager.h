#pragma once

#include "physics/FunctionManager.h"

namespace dischost {

/// The scripts' door to the disc simulation: it computes a shot, and keeps the results until the next one.
class PhyDataManager {
public:
    struct Positions {
        std::vector<Vec3> points;
        bool hitTarget = false; ///< by itself or by a lucky dunk
        float anchorY = NoAnchorHeight;
    };

    /// `course` must outlive this. The host's is PhysicsHelper::course().
    explicit PhyDataManager(DiscPhy::Course& course) : course_(course) {}

    /// Before the first shot.
    void Init();
    /// Forgets the shot, all but its time line's total: see GetTime.
    void Reuse();

    /// A shot that cannot be computed throws, saying why, and leaves no results.
    void Throw(DiscPhy::ShotKind kind, const Shot& shot);
    void AirNormal(const Shot& shot) { Throw(DiscPhy::ShotKind::Normal, shot); }
    void AirPush(const Shot& shot) { Throw(DiscPhy::ShotKind::Putt, shot); }
    void AirRoller(const Shot& shot) { Throw(DiscPhy::ShotKind::Roller, shot); }
    void AirSkip(const Shot& shot) { Throw(DiscPhy::ShotKind::Skip, shot); }

    /// The samples: every 0.1 s from the start of each phase, and the end. With a lucky dunk the positions alone are
    /// moved, and stop at the dunk. Empty while there is no shot.
    Positions GetPosArr() const;
    std::vector<Vec3> GetVArr() const;
    std::vector<Quat> GetRotationArr() const;
    /// Where a normal throw that hit an obstacle would have flown; else empty.
    std::vector<Vec3> GetNoCollisionPosArr() const { return shot_.GetNoCollisionPosArr(); }

    /// In seconds; up to the dunk if there is one. After Reuse, still the total of the last shot's time line, which
    /// a dunk does not shorten. 0 before the first shot and after one that could not be computed.
    float GetTime() const { return shot_.samples.empty() ? formerTotal_ : shot_.GetTime(); }

    /// At a fraction of that time, which may lie outside 0 to 1. These throw while there is no shot.
    Vec3 GetPos(float fraction) const { return shot_.GetPos(course_, fraction); }
    Vec3 GetV(float fraction) const { return shot_.funcs.GetV(GetTime() * fraction); }
    Quat GetRotation(float fraction) const { return shot_.funcs.GetR(GetTime() * fraction); }
    Vec3 GetDeltaR(float fraction) const { return shot_.funcs.GetState(GetTime() * fraction).deltaR; }
    bool GetOnGround(float fraction) const { return shot_.funcs.OnGround(GetTime() * fraction); }
    std::vector<bool> GetOnGroundArr(const std::vector<float>& fractions) const;

    /// The times of the first landings, five at most.
    const std::vector<float>& GetLineHitTimeArr() const { return shot_.segLine; }
    /// When each phase starts, and its HitCode. Either may have one entry more at its end.
    const std::vector<float>& GetHitTimeArr() const { return shot_.seg; }
    const std::vector<int>& GetHitLayerArr() const { return shot_.segLayer; }
    bool GetHitTrunk() const { return shot_.hitTrunk; }
    bool GetHitLeaf() const { return shot_.hitLeaf; }
    bool GetHasLuckyDunkWork() const { return shot_.dunk.has_value(); }

    /// Of the phase that reached the basket.
    float GetHitTargetLastSegTime() const { return shot_.lastPhase.time; }
    float GetHitTargetLastSegCollideLength() const { return shot_.lastPhase.collideLength; }
    float GetHitTargetLastSegNoCollideLength() const { return shot_.lastPhase.noCollideLength; }

private:
    /// The shot and its total alike.
    void Forget();

    DiscPhy::Course& course_;
    bool initialised_ = false;
    DiscPhy::Trajectory shot_;
    float formerTotal_ = 0; ///< of the shot before Reuse
};

} // namespace dischost
