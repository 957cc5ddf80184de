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

/// What becomes of the disc at a contact.
struct AfterCollisionResult {
    enum class Outcome { Bounce, Roll, Basket, Sunk };

    Outcome outcome = Outcome::Bounce;
    StateData state; ///< where the next phase starts, or where the shot ends
    HitCode code = kHitNothing;
    bool landing = false; ///< to be marked on the aim line
    bool hitLeaf = false;
    bool hitTrunk = false; ///< or a wall
    float wallTheta = 0;   ///< for a bounce
    int groundType = 0;    ///< for a roll
    float turn = 0;        ///< likewise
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
