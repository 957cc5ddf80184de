#pragma once

#include "physics/Course.h"
#include "physics/IFunction.h"

namespace dischost::DiscPhy {

/// What a phase began with, as the scripts read it.
enum HitCode : int {
    kHitNothing = 0, ///< the release, a roll that goes on, or leaves
    kHitObstacle = 1,
    kHitWall = 2,
    kHitWater = 3,
    kHitGround = 4,
    kHitBasketTop = 5,
    kHitBasketInside = 6,
};

/// What a throw brings to the contact that ends its flight. Later contacts have none of it.
struct FirstContact {
    float fade = 0;
    float turn = 0;
    float throwAngle = 0;
    float bouncinessParam = 1;
};

enum class FuncName { AirNormal, SimpleJump, Smooth, UniformLinearMotion, AirPush, AirSkip, AirRoller };

/// What a phase is made from, besides the shot itself. A launch needs only its name.
struct PhaseStart {
    FuncName funcName = FuncName::SimpleJump;
    StateData state;
    HitCode code = kHitNothing;
    bool landing = false; ///< to be marked on the aim line
    float wallTheta = 0;  ///< for a bounce
    int gType = 0;        ///< for a roll: the ground type,
    float turn = 0;       ///< and the turn of a throw that has just landed
    Vec3 tPos{};          ///< for a straight segment: its end,
    float deltaT = 0;     ///< and its duration
};

/// What becomes of the disc at a contact: a bounce or a roll, unless the shot ends, at `state.pos`.
struct AfterCollisionResult : PhaseStart {
    bool hitLeaf = false;
    bool hitTrunk = false;   ///< or a wall
    bool hitTarget = false;  ///< it ends in the basket
    bool outOfBound = false; ///< it ends by sinking
};

/// Finds what the disc meets, and decides what follows.
namespace CollisionManager {

/// The first contact between a sample and the next. Anything else on the way wins over leaves. A rolling disc follows
/// the terrain by itself and is not swept against it.
std::optional<CastHit> GetCollision(const Course& course, bool onGround, const Sample& now, const Sample& next);

/// `state` is the disc as it arrives at `hit`.
AfterCollisionResult GetNextState(const Course& course, const CastHit& hit, const StateData& state,
                                  const std::optional<FirstContact>& first);

} // namespace CollisionManager
} // namespace dischost::DiscPhy
