/*
 * Turns one contact into the start of the next phase. GetNextState builds a short-lived Impact,
 * whose Resolve settles the surface normal and the damped arrival, leaves early for foliage and
 * the basket, and otherwise computes an impulse that later steps reshape for walls, water, skips
 * and landings. Two states carry the work: in_ holds the arrival and out_ collects the answer, so
 * the steps that rework the outgoing velocity depend on their order. Unless Roll is reached, the
 * result keeps its default phase, a SimpleJump.
 */
#include "physics/CollisionManager.h"
#include "physics/Geometry.h"
#include "physics/GroundType.h"

namespace dischost::DiscPhy {
namespace {

constexpr float kInterval = PhyConst::phyUpdateInterval;
/// The speed that gravity takes from a bounce between two samples.
constexpr float kHop = kInterval * PhyConst::g;
/// Where the impulse acts. It stays as it is when a script changes the disc's radius.
constexpr float kRim = 0.4f;
constexpr float kObstacleBounciness = 0.65f;

/// How well water throws a disc back: best at 20 degrees, and not at all beyond 45.
float WaterLift(float angle)
{
    constexpr float kBest = 0.34906587f;
    if (angle > kQuarterPi)
        return 0;
    // Rises from 0 to 1 at kBest, then falls in a straight line to 0 at 45 degrees: 10 degrees
    // gives 0.5, and so does 32.5.
    return angle <= kBest ? angle / kPi * 9 : (angle - kBest) * -7.2f / kPi + 1;
}

/// Works out one contact.
class Impact {
public:
    // The hit and the state are copied because later steps overwrite them. firstLanding_ reads
    // layers_, which must therefore stay declared before it.
    Impact(const Course& course, const CastHit& hit, const StateData& state, const std::optional<FirstContact>& first)
        : course_(course), tuning_(course.tuning), layers_(course.layers()), hit_(hit), in_(state),
          first_(first.value_or(FirstContact{})), firstLanding_(first && hit.layer == layers_.terrain),
          axis_(DiscAxis(state.rotation))
    {}

    AfterCollisionResult Resolve()
    {
        // Tilt, restitution and rebound all read hit_.normal, so it has to be settled first.
        if (On(layers_.terrain))
            LookDownOnTerrain();
        Arrive();
        if (On(layers_.leaf))
            return ThroughLeaves();
        if (On(layers_.target) || On(layers_.targetBottom))
            return IntoBasket();

        ClassifySurface();
        ApplyImpulse();
        ShapeByThrowAngle();
        if (ComesBackFromWall())
            BounceBackFromWall();
        else if (MeetsWater() && !in_.traits.onGround)
            ReflectOffWater();
        if (traits().isSkip)
            Skip();
        // Taken after a skip has set its own upward speed, since ChooseNextPhase judges by it
        // whether the disc bounces or rolls. The turn that follows rotates just the part of the
        // velocity along the surface, so the value still holds afterwards.
        const float rebound = Dot(v(), hit_.normal);
        TurnAtFirstLanding(rebound);

        // The arrival is already damped here, so this takes more than 20 / 0.9, about 22.2 m/s,
        // before the contact.
        if (On(layers_.trunk) && Length(in_.v) > 20) {
            v() *= 0.6f;
            spin() *= 0.6f;
        }
        if (MeetsWater() && Sinks())
            return Sunk();
        ChooseNextPhase(rebound);
        return out_;
    }

private:
    Vec3& v() { return out_.state.v; }
    Vec3& spin() { return out_.state.deltaR; }
    PhaseTraits& traits() { return out_.state.traits; }

    bool On(int layer) const { return hit_.layer == layer; }
    /// A skip shot bounces off water as it does off the ground.
    bool MeetsWater() const { return On(layers_.water) && !in_.traits.isSkip; }
    bool IsPlainThrow() { return !traits().isSkip && !traits().isRoller; }
    float Tilt() const { return TiltBetween(hit_.normal, axis_); }
    float Incidence(Vec3 normal) const { return Asin(std::min(Abs(Dot(normal, Unit(in_.v))), 1.0f)); }

    std::optional<CastHit> TerrainUnder(Vec3 point, float rayLength) const
    {
        return course_.colliders().RayCast({point + kUp * tuning_.rayStartY, -kUp}, rayLength, MaskOf(layers_.terrain));
    }

    /// A box may catch the edge of a triangle; a ray finds its face.
    void LookDownOnTerrain()
    {
        const auto face = TerrainUnder(hit_.point, tuning_.rayMaxDistance + 50);
        if (face)
            hit_ = *face;
        // With no face below, or one that does not look upward, the ground counts as level.
        if (!face || hit_.normal.y <= 0)
            hit_.normal = kUp;
    }

    void Arrive()
    {
        if (firstLanding_)
            in_.v = PlaneTurn(in_.v, in_.traits.cAlpha);
        in_.v *= 0.9f;
        in_.deltaR *= 0.9f;
        out_.state = in_;
    }

    AfterCollisionResult ThroughLeaves()
    {
        v() *= PhyConst::leavesSpeedDownRate;
        spin() *= PhyConst::leavesSpeedDownRate;
        // Puts the other traits back to their defaults, so a skip or a roller goes on from the
        // leaves as a plain SimpleJump.
        traits() = {.drawLine = in_.traits.drawLine};
        out_.hitLeaf = true;
        return out_;
    }

    AfterCollisionResult IntoBasket()
    {
        out_.code = On(layers_.target) ? kHitBasketTop : kHitBasketInside;
        out_.landing = out_.hitTarget = true;
        return out_;
    }

    AfterCollisionResult Sunk()
    {
        // Starts from the damped arrival, not from the impulse's result: 15 m/s becomes 13.5, and
        // the disc sinks 2.7 m further on.
        out_.state.pos = in_.pos + in_.v * 0.2f;
        out_.outOfBound = true;
        return out_;
    }

    void ClassifySurface()
    {
        out_.gType = GetTypeGroundType(hit_.bounciness);
        const GroundParams ground = GetTypeGroundParamsByGroundType(out_.gType);
        friction_ = On(layers_.wall) ? 0 : ground.cMiu;
        const bool obstacle = On(layers_.trunk) || On(layers_.wall);
        if (obstacle) {
            restitution_ = HitsBasketCover() ? tuning_.coverBouncinessPara * kObstacleBounciness : kObstacleBounciness;
            out_.code = On(layers_.wall) ? kHitWall : kHitObstacle;
        } else if (MeetsWater()) {
            // Tilt and approach must both suit: 20 and 10 degrees give 1 * 0.85 * 0.5 = 0.425, and
            // either one beyond 45 gives 0.
            restitution_ = WaterLift(Tilt()) * 0.85f * WaterLift(Incidence(hit_.normal));
            out_.code = kHitWater;
        } else {
            restitution_ = firstLanding_ ? ground.bounciness * first_.bouncinessParam : ground.bounciness;
            out_.code = kHitObstacle;
        }
        restitution_ = std::min(restitution_, 1.0f);

        // MeetsWater looks at in_.traits, so its answer does not change when out_ loses these
        // flags.
        if (obstacle || MeetsWater())
            traits().isSkip = traits().isRoller = false;
        // The material outranks the layer: a trunk or wall of a ground material reports
        // kHitGround, counts as a landing and leaves hitTrunk unset.
        if (IsGroundMaterial(out_.gType))
            out_.code = kHitGround;
        out_.hitTrunk = obstacle && out_.code != kHitGround;
        out_.landing = !out_.hitTrunk;
    }

    /// The basket's own metalwork is on the trunks' layer.
    bool HitsBasketCover() const
    {
        return On(layers_.trunk) && !in_.traits.onGround && course_.IsByBasket(in_.pos) &&
               in_.pos.y - course_.targetPos.y > PhyConst::tarUpFromTarget;
    }

    /// Restitution and Coulomb friction, at the point of the rim that touches.
    void ApplyImpulse()
    {
        const Vec3 normal = hit_.normal;
        // This direction runs along the contact edge, and toRim lies across it in the disc's
        // plane. A disc flush with the surface has no such edge; both are then zero, and spin adds
        // nothing to the slip.
        const Vec3 level = UnitOrZero(Cross(normal, axis_));
        const Vec3 toRim = Cross(level, axis_);
        const Vec3 approach = normal * std::min(Dot(in_.v, normal), 0.0f);
        const Vec3 fromSpin = -Cross(toRim * kRim, in_.deltaR);
        const Vec3 spinApproach = Along(normal, fromSpin);
        const Vec3 slip = in_.v - approach + fromSpin - spinApproach;

        const Vec3 push = -(approach + spinApproach) * (restitution_ + 1);
        // Friction is capped at the slip itself, so it can stop the sliding but not reverse it.
        const Vec3 grip = UnitOrZero(slip) * -std::min(friction_ * Length(push), Length(slip));
        const Vec3 gripAlong = Along(level, grip), gripAcross = grip - gripAlong;
        const float sine = Length(Cross(normal, axis_)), cosine = Abs(Dot(normal, axis_));
        const float gripLever = (sine + sine) / 9, pushLever = (cosine + cosine) / 9;
        const Vec3 twist =
            gripAlong * 0.4f / 1.4f / 1.388889f / kRim +
            (gripAcross * gripLever / (gripLever + 1) + push * pushLever / (pushLever + 1)) / 4.5f / kRim;

        // A flat disc rebounds less than one on its edge. Without spin, 10 m/s inward and a
        // restitution of 0.65 make a push of 16.5. Flat, pushLever is 2/9 and 16.5 / 1.2222 = 13.5
        // leaves a rebound of 3.5 m/s; on edge it is 0 and leaves 6.5.
        v() = in_.v + push / (pushLever + 1) + grip / 1.4f;
        spin() = in_.deltaR - Cross(twist, UnitOrZero(toRim));
    }

    /// A lofted throw sits down, and a low one runs on.
    void ShapeByThrowAngle()
    {
        const float angle = first_.throwAngle;
        if (!IsPlainThrow() || !(angle > 0 || angle < 0))
            return;
        // An angle of 20 scales the sliding part by 0.86 and the rebound by 0.96; -20 raises them
        // by 1.04 and 1.116.
        const float share = angle / 100;
        const Vec3 off = Along(hit_.normal, v());
        v() =
            (v() - off) * (share * (angle > 0 ? -0.7f : -0.2f) + 1) + off * (share * (angle > 0 ? -0.2f : -0.58f) + 1);
    }

    /// How fast a horizontal velocity leaves the wall, in units of 40 m/s.
    float AwayFromWall(Vec3 horizontal) const { return Abs(Dot(hit_.normal, horizontal)) / 40; }

    /// A well-released disc that glances off a wall edge first curves back towards it.
    bool ComesBackFromWall()
    {
        return On(layers_.wall) && !in_.traits.onGround && !in_.traits.drawLine && AwayFromWall(Flat(v())) < 1.6f &&
               Abs(in_.traits.initOffset - tuning_.wallOffset) < 0.1f && in_.v.y > -35 &&
               Incidence(Unit(hit_.normal)) < kQuarterPi && Tilt() > kQuarterPi;
    }

    void BounceBackFromWall()
    {
        const Vec3 normal = hit_.normal;
        Vec3 horizontal = Flat(v());
        const float away = AwayFromWall(horizontal);
        // Keeps the departure between 20 and 32 m/s. Outside that range the horizontal velocity is
        // rebuilt from the arrival, with its part along the normal replaced: 0.3 becomes 0.5,
        // which is 20 m/s.
        if (const float bounded = std::clamp(away, 0.5f, 0.8f); bounded != away)
            horizontal = Flat(in_.v) - Along(normal, Flat(in_.v)) + normal * bounded * 40.0f;
        v() = horizontal + kUp * (AwayFromWall(horizontal) * PhyConst::g * 0.5f * 0.5f);
        // The signed angle between the departing path and the normal. wallTheta is what is left to
        // a right angle, with the same sign: 30 degrees gives 60, -30 gives -60, and exactly 0
        // gives -90.
        const float angle = Asin(Dot(kUp, Cross(Unit(horizontal), normal)));
        out_.wallTheta = (angle > 0 ? kHalfPi : -kHalfPi) - angle;
        out_.landing = false;
        out_.code = kHitWall;
    }

    void ReflectOffWater()
    {
        // Replaces the impulse's velocity but keeps its spin. Over level water with a restitution
        // of 0.5, 20 forward and 8 down become 10 forward and 4 up.
        v() = Flat(in_.v) * restitution_ - Along(hit_.normal, in_.v) * restitution_;
        out_.code = kHitWater;
    }

    void Skip()
    {
        const float offset = in_.traits.initOffset;
        const float speed = Length(XZ(in_.v));
        // At 50 m/s the bracket is about -0.0255, which makes a turn of 0.08 radians; it shrinks
        // to nothing near 70 m/s.
        const float turn = (speed * 0.0013f + speed * (speed * (1e-8f * -6)) - 0.0903f) * -kPi;
        // An offset that is 0.1 away from skipRollerOffset keeps 0.6 of the velocity, the new
        // upward speed included.
        const float quality = Abs(Abs(offset) - tuning_.skipRollerOffset) * -4 + 1;
        v() = AtHeight(XZ(PlaneTurn(v(), offset < 0 ? -turn : turn)), speed * 0.25f) * quality;
    }

    float LandingTurn() const { return firstLanding_ ? first_.turn : 0; }

    void TurnAtFirstLanding(float rebound)
    {
        if (!IsGroundMaterial(out_.gType) || LandingTurn() == 0 || !IsPlainThrow())
            return;
        const float share = std::max((1 - tuning_.airNormalFadePer - tuning_.airNormalCurlPer) * 0.5f, 0.0f);
        const float size =
            Radians(LandingTurn() / PhyConst::MaxTurn * tuning_.airnormalTotalAngle * share) * tuning_.turnAngleEffect;
        // Only the sign of the fade matters here. A fade of 0 makes this NaN, which fails the
        // comparison below and leaves the velocity unturned.
        const float angle = first_.fade * size / Abs(first_.fade);
        const Vec3 off = hit_.normal * rebound;
        if (Abs(angle) > 0)
            v() = RotateVectorByVector(v() - off, hit_.normal, angle) + off;
    }

    /// Only a fast disc, at a moderate angle in both its path and its tilt, gets off water again.
    bool Sinks() const
    {
        // The limits are 9 and 45 degrees. The speed is the damped one, so staying afloat takes
        // about 20.4 m/s before the contact.
        const auto unsuited = [](float angle) { return angle > kQuarterPi || angle < 0.15707964f; };
        return in_.traits.onGround || Length(in_.v) < 18.33f || unsuited(Tilt()) || unsuited(Incidence(hit_.normal));
    }

    void ChooseNextPhase(float rebound)
    {
        if (On(layers_.terrain) && double{kHop} * 1.2 > double{rebound}) {
            if (IsRough(out_.gType))
                spin() *= 0.5f;
            Roll(hit_.normal, LandingTurn());
        } else if (in_.traits.onGround) {
            RollOnOrHop();
        } else {
            ClearTheGroundAhead();
        }
    }

    void RollOnOrHop()
    {
        // What was hit is not the ground, so the slope is looked up under the disc. Moving into
        // it, the disc rolls on; otherwise it hops off with at least kHop.
        const auto terrain = TerrainUnder(in_.pos, tuning_.rayMaxDistance);
        const Vec3 normal = terrain ? terrain->normal : kUp;
        const float rise = Dot(v(), normal);
        if (rise < 0)
            Roll(normal, 0);
        else
            v() = v() - normal * rise + normal * std::max(rise, kHop);
    }

    /// A bounce that would be in the ground by the next sample is turned away from it, or becomes a roll.
    void ClearTheGroundAhead()
    {
        const Vec3 ahead = in_.pos + v() * kInterval;
        const auto terrain = TerrainUnder(ahead, tuning_.rayMaxDistance);
        if (!terrain || !(terrain->point.y > ahead.y - course_.constants.radius))
            return;
        // Subtracting the inward part twice mirrors it: -3 along the normal becomes +3. The old
        // value is kept for the next test, so an approach weaker than two hops still ends as a
        // roll.
        const float rise = Dot(v(), terrain->normal);
        if (rise < 0)
            v() -= terrain->normal * rise * 2.0f;
        if (Abs(rise) < kHop + kHop)
            Roll(hit_.normal, LandingTurn());
    }

    void Roll(Vec3 normal, float turn)
    {
        v() -= Along(normal, v());
        out_.funcName = FuncName::Smooth;
        out_.landing = true;
        out_.turn = turn;
    }

    const Course& course_;
    const ServerStaticData& tuning_;
    const CourseLayers& layers_;
    CastHit hit_;
    StateData in_;
    const FirstContact first_;
    const bool firstLanding_; ///< a normal throw comes down on the terrain
    const Vec3 axis_;
    float restitution_ = 0;
    float friction_ = 0;
    AfterCollisionResult out_;
};

} // namespace

AfterCollisionResult CollisionManager::GetNextState(const Course& course, const CastHit& hit, const StateData& state,
                                                    const std::optional<FirstContact>& first)
{
    return Impact(course, hit, state, first).Resolve();
}

} // namespace dischost::DiscPhy
