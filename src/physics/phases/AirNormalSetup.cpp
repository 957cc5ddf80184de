/*
 * Turns a throw's parameters into the finished ground track, height curve, spin and attitudes of
 * its flight, all at construction. AirNormalS runs the steps in a fixed order, and later ones read
 * members that earlier ones left: first the aim point, then the bends scaled to its distance, then
 * launch, approach and heights with their times. The setup writes through references straight into
 * the flight, so the steps for the attitudes can ask the half-built flight for its velocity.
 */
#include "physics/phases/AirNormal.h"

namespace dischost::DiscPhy {
namespace {

/// Of the distance, between the launch and the approach.
constexpr float kSweepShare = 0.78000003f;

/// The offsets at which a throw ends at the side point, and at the point where a skip would land.
constexpr float kSideOffset = 0.35f;
// Must stay kSideOffset + kSideToSkip (0.35 + 0.45), or the aim point jumps where AimPoint changes
// branches.
constexpr float kSkipOffset = 0.8f;
constexpr float kSideToSkip = 0.45f;

constexpr float kEndYaw = 1.75f;

/// Short throws bend less: from 0 at no distance to 1 at 100 m.
float FadeCurlDisPara(Vec3 start, Vec3 anchor)
{
    const float distance = Length(XZ(anchor - start));
    return distance < 100 ? Square(distance - 100) / -10000 + 1 : 1;
}

/// The height of the top, as a share of the distance.
float RiseRate(float distance)
{
    return distance > 100 ? PhyConst::heightDisRate : distance > 50 ? distance * PhyConst::heightDisRate / 100 : 0.04f;
}

// The exponent of the fall after the top: the higher, the longer the disc stays up before it
// drops. The branches join without a jump: 10 m gives 3, 20 to 50 m give 6, 70 m gives 5, 100 m
// and more give 3.
float FallPower(float distance)
{
    if (distance >= 100)
        return 3;
    if (distance > 70)
        return (distance - 70) / -15 + 5;
    if (distance > 50)
        return (distance - 50) / -20 + 6;
    return distance > 20 ? 6 : std::max(distance * 6 / 20, 1.0f);
}

/// The ground types that a throw is not fitted to when it only strayed onto them.
bool IsOffLimits(int groundType)
{
    return groundType == 7 || (groundType >= 10 && groundType <= 12);
}

} // namespace

/// Lays out the flight, and holds what is needed only meanwhile.
class AirNormal::Setup {
public:
    Setup(AirNormal& flight, const Course& course, const CallParas& paras)
        : flight_(flight), track_(flight.track_), height_(flight.height_), course_(course), tuning_(course.tuning),
          paras_(paras), disc_(paras.disc), start_(FloatTruncation(paras.aim.startPos)),
          drop_(FloatTruncation(paras.aim.anchorPos))
    {}

    // WindDriftedLanding must see fade_ and curl_ before BendByDistance scales them, and
    // BuildApproach reuses the easing and times that BuildLaunch leaves.
    void AirNormalS()
    {
        ShapeRelease();
        aim_ = AimPoint(WindDriftedLanding());
        BendByDistance();
        BuildLaunch();
        BuildApproach();
        BuildHeightCurve();
        flight_.time_ = flight_.time0_ * kTimeScale + kOverrun;
        flight_.omega_ = SpinRate();
        // The resting height depends on the landing attitude, which is read off the first height curve.
        OrientForLanding();
        const float rest = FloatTruncation(RestingHeight());
        FitHeightCurve(rest, rest, track_.duration());
        OrientAtTop();
    }

private:
    void ShapeRelease()
    {
        const float fade = FloatTruncation(paras_.release.fade);
        // Reverses the sign and scales the distance from 30 by fadeParam: a fade of 20 with 0.5
        // becomes -(30 - 10 * 0.5) = -25. The fade must not be zero, as dividing by its magnitude
        // supplies the sign.
        fade_ = -fade * (30 - (30 - Abs(fade)) * disc_.fadeParam) / Abs(fade);
        curl_ = FloatTruncation(paras_.release.curl) * disc_.curlParam;
        offset_ = paras_.ForgivenOffset(FloatTruncation(paras_.release.offset));
        if (paras_.luckyAim)
            offset_ *= tuning_.luckyAimParam;
        flight_.traits_ = {.drawLine = paras_.drawLine, .initOffset = offset_};
    }

    Vec3 WindDriftedLanding() const
    {
        const float exposure = (Abs(fade_) - 30) / 300 * tuning_.fadeWindPara + 1 + curl_ / 1000 * tuning_.curlWindPara;
        return CalcRealAnchorPosition({start_, drop_, FloatTruncation(paras_.aim.wind) * exposure}, disc_);
    }

    /// Where the offset takes the throw: out to the side, from there back to the skip point, and then away again.
    Vec3 AimPoint(Vec3 landing) const
    {
        const Vec2 way = XZ(landing) - XZ(start_);
        const float spread = (FloatTruncation(paras_.release.accuracy) / -150 + 1) * 0.42f * tuning_.offsetPara *
                             disc_.offsetParam * disc_.offsetAndWindParam;
        const Vec3 side = AtHeight(XZ(start_) + way + Vec2(-way.y, way.x) * spread, 0);
        const Vec3 skip = AtHeight(
            RotateVectorByUpAxis(way, -PhyConst::thetaSkipRoller) * PhyConst::paraSkipRollerDis + XZ(start_), 0);

        const float miss = Abs(offset_);
        Vec3 aim;
        if (miss < kSideOffset) {
            aim = landing + (side - landing) * miss / kSideOffset;
        } else if (miss <= kSkipOffset) {
            aim = side + (skip - side) * (miss - kSideOffset) / kSideToSkip;
        } else {
            // The last branch keeps the pace of the one before. The step is 1 - 0.35 / 0.45, or 2
            // / 9, of the way from side to skip, just what 0.1 of offset covers there; a miss of
            // 0.9 lands one step past the skip point.
            const float step = Length(skip - (side + (skip - side) * kSideOffset / kSideToSkip));
            const Vec3 away = Unit(skip - SymmetryPos(start_, landing, skip));
            aim = skip + (skip + away * step - skip) * (miss - kSkipOffset) / 0.1f;
        }
        return offset_ > 0 ? SymmetryPos(start_, landing, aim) : aim;
    }

    void BendByDistance()
    {
        way_ = XZ(aim_ - start_);
        distance_ = Length(way_);
        bend_ = FadeCurlDisPara(start_, aim_);
        curl_ *= bend_;
        fade_ *= bend_;
        flight_.traits_.initCurl = curl_;
        flight_.traits_.initFade = fade_;

        // Approach and drift angle together turn the throw by degreesPerFade * fade + fade * fade
        // / 100 degrees. The 0.3 taken off here cancels the second term at a fade of 30 (30 * 0.3
        // = 900 / 100), which leaves exactly airnormalTotalAngle * airNormalFadePer.
        const float degreesPerFade = tuning_.airnormalTotalAngle * tuning_.airNormalFadePer / 30 - 0.3f;
        const float approachAngle = Radians(fade_ * degreesPerFade);
        driftAngle_ = Radians(fade_ * fade_ / 100);
        anchor_ = FloatTruncation(XZ(aim_) + RotateVectorByUpAxis(-UnitOrZero(way_), approachAngle) *
                                                 PhyConst::xz3rdDistRate * distance_);
        flight_.traits_.cAlpha = LandingTurn(degreesPerFade, approachAngle);
    }

    /// The curl does not change how the disc comes in. What it would have changed is made up for at the landing.
    float LandingTurn(float degreesPerFade, float approachAngle) const
    {
        const float curlPer = tuning_.airNormalCurlPer, fadePer = tuning_.airNormalFadePer;
        const auto fadeFor = [&](float share) {
            // Solves degreesPerFade * f + f * f / 100 = airnormalTotalAngle * share for f, the
            // fade that turns the throw by that share. For fadePer it gives 30.
            const float root =
                Sqrt(degreesPerFade * (degreesPerFade * 10000) + tuning_.airnormalTotalAngle * 400 * share);
            return (degreesPerFade * -100 + root) * 0.5f;
        };

        float curlAsFade = curl_ * curlPer / fadePer * 0.5f * 30 / 100;
        if (paras_.isNewVersion)
            curlAsFade *= disc_.curlTurnParam;
        float effFade = fade_ + curlAsFade;
        bool reversed = false;
        if (Abs(effFade) > 30) {
            effFade = fade_ * ((fadeFor(fadePer + curlPer * 0.5f) - 30) * ((Abs(effFade) - 30) / 30) + 30) / Abs(fade_);
        } else if (effFade * fade_ <= 0) {
            // The curl cancels or outweighs the fade here. The flag keeps the reversed direction
            // for the drift below, where squaring would lose it.
            effFade = fade_ * (fadeFor(curlPer * 0.5f) * (Abs(effFade) / -30)) / Abs(fade_);
            reversed = true;
        }
        const float drift = Radians((reversed ? -Square(effFade) : Square(effFade)) / 100);
        // The turn with the curl less the turn without it: a fade of 20 and no curl give equal
        // drift and approach angles, so 0.
        return (drift + (Radians(degreesPerFade * effFade) - approachAngle) * fade_ / Abs(fade_) - driftAngle_) *
               (-fade_ / Abs(fade_));
    }

    /// The speed at one end of the sweep, whose control arm is a third of `tripleArm`.
    float SweepSpeed(float tripleArm, float phase) const
    {
        // The chain rule at one end of the sweep: the Bezier's own slope is three times its
        // control arm, and the rest is the rate of the eased parameter, a power of a sine.
        // time2ndNew must be set before the first call.
        return tripleArm / track_.time2ndNew * GroundTrack::kPhaseSpan * Cos(phase) * GroundTrack::kPower *
               Pow(Sin(phase), GroundTrack::kSlopePower);
    }

    void BuildLaunch()
    {
        const float sweepLength = distance_ * kSweepShare;
        easeSpan_ = Pow(Sin(GroundTrack::kEndPhase), GroundTrack::kPower) - track_.startEase;
        track_.time2nd = FloatTruncation(Pow(sweepLength, 0.3333f) * 0.2f * 2);
        track_.time2ndNew = FloatTruncation(track_.time2nd * easeSpan_);
        // Gives 0.16 at full bend and -0.264 at none. The launch speed takes 1 plus this and the
        // approach 1 minus it, so a long throw leaves at 1.16 and comes in at 0.84.
        track_.t2ndPara = FloatTruncation(Mix(0.4f, -0.66f, 1 - bend_) * 0.4f);
        const float speed =
            (track_.t2ndPara + 1) * SweepSpeed(sweepLength * PhyConst::bezierXZ1stRate * 3, GroundTrack::kStartPhase);
        track_.time1st = FloatTruncation(distance_ * PhyConst::xz1stDistRate / speed);

        const float missAngle = Vector2Angle(XZ(drop_) - XZ(start_), way_);
        const float aside = (offset_ < 0 ? -missAngle : missAngle) - offset_ * tuning_.offsetDeltaAnglePara +
                            curl_ * PhyConst::curlToAngle;
        const Vec2 heading = UnitOrZero(RotateVectorByUpAxis(way_, -aside));
        track_.start = XZ(start_);
        track_.v1 = FloatTruncation(heading * speed);
        // The launch is straight at constant v1, and p1 lies ahead of p0 on the same heading, so
        // the sweep takes over without a kink.
        track_.sweep.p0 = FloatTruncation(track_.start + track_.v1 * track_.time1st);
        track_.sweep.p1 = track_.sweep.p0 + heading * (sweepLength * PhyConst::bezierXZ1stRate);
    }

    void BuildApproach()
    {
        const float sweepLength = distance_ * kSweepShare, length = distance_ * PhyConst::xz3rdDistRate;
        const float speed = (1 - track_.t2ndPara) * SweepSpeed(sweepLength * 0.75f, GroundTrack::kEndPhase);
        const float boost = Abs(fade_) > 30 ? 1 + (Abs(fade_) - 30) / 70 * 0.2f : 1;
        const float endSlope = Cos(GroundTrack::kEndPhase) * GroundTrack::kPower *
                               Pow(Sin(GroundTrack::kEndPhase), GroundTrack::kSlopePower);
        // With the easing and t2ndPara divided out again, this comes to sweepLength * 0.75 /
        // time2nd * boost. The boost is 1 up to a fade of 30, and 1.1 at 65.
        const float endSpeed = speed / (1 - track_.t2ndPara) * boost / endSlope / GroundTrack::kPhaseSpan * easeSpan_;

        const float cosine = FloatTruncation(Cos(driftAngle_)), sine = FloatTruncation(Sin(driftAngle_));
        const Vec2 back = UnitOrZero(anchor_ - XZ(aim_));
        const Vec2 right = FloatTruncation(Vec2(back.y, -back.x));
        const Vec2 side = fade_ < 0 ? -right : right;
        track_.sweep.p3 = FloatTruncation(back * length + XZ(aim_));
        // p2 lies straight behind the velocity at p3, which is side * sine - back * cosine times
        // the speed. Change both together, or the track kinks there.
        track_.sweep.p2 = FloatTruncation(track_.sweep.p3 + UnitOrZero(back - side * sine / cosine) *
                                                                (sweepLength * PhyConst::bezierXZ2ndRate));
        track_.v3Pr = back * -(cosine * speed);
        track_.directVrMulV = FloatTruncation(side * speed * sine);
        track_.v3PrMag = FloatTruncation(Length(track_.v3Pr));
        track_.v3EndPrMag = FloatTruncation(Length(FloatTruncation(back * -(cosine * endSpeed))));
        // Length over the mean of both speeds: 30 m from 20 down to 10 take 60 / 30 = 2.
        track_.time3rd = FloatTruncation((length + length) / (Abs(cosine * speed) + Abs(cosine * endSpeed)));
        flight_.time0_ = FloatTruncation(track_.duration());
    }

    /// How far through the sweep the top comes: the longer the throw, the later.
    float TopShare() const
    {
        const float reach = Length(XZ(start_) - anchor_), least = tuning_.airNormalHighestTimePara;
        const float near = tuning_.airNormalHighestTimeMinDis, far = tuning_.airNormalHighestTimeMaxDis;
        if (near < reach && reach < far)
            return least + (1 - least) * (reach - near) / (far - near);
        return reach <= near ? least : 1;
    }

    void BuildHeightCurve()
    {
        height_.timeZ1st = FloatTruncation(track_.time1st + TopShare() * track_.time2nd);
        height_.index = FallPower(distance_);
        FitHeightCurve(aim_.y, FloatTruncation(aim_.y), flight_.time0_);
    }

    void FitHeightCurve(float groundHeight, float endHeight, float endTime)
    {
        // A landing below the start lowers the top by only 85% of the difference: ground at 0 and
        // start at 10 give a base of 1.5.
        const float base = groundHeight < start_.y ? groundHeight * 0.85f + start_.y * 0.15f : groundHeight;
        const float top = FloatTruncation(distance_ * RiseRate(distance_) + (base + PhyConst::handHeight));
        // The last two control values are equal, so the rise ends level where the fall takes over.
        height_.rise = {start_.y, FloatTruncation(start_.y + (top - start_.y) * 0.5f), FloatTruncation(top), top};
        height_.z2ndSegk = FloatTruncation((endHeight - top) / Pow(endTime - height_.timeZ1st, height_.index));
    }

    float SpinRate() const
    {
        // The sign is opposite to fade_, so it follows the fade as given in the release. At 62.5 m
        // the rate is 40 * 0.5 = 20, and 80 after the factor 4 below.
        float rate = fade_ * -40 / Abs(fade_) * Sqrt(distance_ / 250);
        if (distance_ < 50)
            rate *= Sqrt(distance_ / 50);
        return FloatTruncation(rate * 4) * paras_.TurnFactor(FloatTruncation(paras_.release.turn), 1, 0.8f);
    }

    void OrientForLanding()
    {
        const Vec3 v = flight_.GetV(track_.duration() * kTimeScale);
        const Vec3 heading = Unit(AtHeight(RotateVectorByUpAxis(XZ(v), -flight_.traits_.cAlpha), v.y));
        const Quat tilt = GetRotation(Unit(Cross(heading, kUp)), -Radians(PhyConst::DefaultFadeDegree));
        flight_.endAttitude_ = FloatTruncation(Product(GetRotation(kUp, fade_ > 0 ? -kEndYaw : kEndYaw), tilt));
    }

    /// Of the disc's centre, when it stands on its rim at the aim point. Off the course the ground is at 0.
    float RestingHeight() const
    {
        // A throw that strayed onto such ground is seated at the height of the chosen landing
        // point instead; one whose chosen point is there too keeps the ground under its aim point.
        const bool strayed =
            IsOffLimits(course_.GetTerrainType(XZ(aim_))) && !IsOffLimits(course_.GetTerrainType(XZ(drop_)));
        const auto ground = course_.GroundAt(XZ(strayed ? drop_ : aim_), course_.layers().surfaces());
        const Vec3 normal = ground ? ground->hit.normal : kUp;
        const Vec3 axis = DiscAxis(flight_.endAttitude_);
        // The double cross product is the ground's normal projected onto the disc's plane, so the
        // rim vector points up the steepest line of the disc.
        const Vec3 rim = Unit(Cross(axis, Unit(Cross(normal, axis)))) * course_.constants.radius;
        return SeatOnRim({0, ground ? ground->height : 0, 0}, normal, rim).y;
    }

    void OrientAtTop()
    {
        // 0.015708 * 0.5 is pi / 400, or 0.45 degrees per unit, so a fade of 30 rolls 13.5
        // degrees. This step follows the second height fit because GetV at the top reads that
        // curve.
        flight_.curlAngle_ = curl_ * 0.015708f * 0.5f;
        flight_.fadeAngle_ = fade_ * 0.015708f * 0.5f;
        flight_.topAttitude_ = Banked(flight_.GetV(height_.timeZ1st * kTimeScale), -flight_.fadeAngle_);
    }

    AirNormal& flight_;
    GroundTrack& track_;
    HeightCurve& height_;
    const Course& course_;
    const ServerStaticData& tuning_;
    const CallParas& paras_;
    const Shot::Disc& disc_;
    const Vec3 start_;
    const Vec3 drop_; ///< the landing point that the player chose

    float fade_ = 0; ///< with its sign reversed
    float curl_ = 0;
    float offset_ = 0;
    Vec3 aim_{};    ///< where the flight really ends
    Vec2 way_{};    ///< from the start to there
    Vec2 anchor_{}; ///< where the approach begins
    float distance_ = 0;
    float bend_ = 0;
    float driftAngle_ = 0; ///< between the approach's line and the velocity at its start
    float easeSpan_ = 0;
};

AirNormal::AirNormal(const Course& course, const CallParas& paras)
{
    Setup(*this, course, paras).AirNormalS();
}

} // namespace dischost::DiscPhy
