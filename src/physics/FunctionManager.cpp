/*
 * Computes a whole shot by chaining phases. Compute calls Call in a loop; each call begins one
 * phase, samples it at fixed intervals and ends it in the basket, at a contact that
 * CollisionManager resolves, or when its time runs out, then returns the start of the next phase
 * or nothing. Results gather in result_, whose funcs also tell where the disc is at a given time.
 * Phases are cut short with SetTime, so whatever depends on the uncut phase has to be read before
 * that.
 */
#include "physics/FunctionManager.h"

#include "physics/phases/AirPush.h"
#include "physics/phases/ArcLaunch.h"
#include "physics/phases/SimpleJump.h"
#include "physics/phases/Smooth.h"
#include "physics/phases/UniformLinearMotion.h"

#include <stdexcept>

namespace dischost::DiscPhy {
namespace {

constexpr float kInterval = PhyConst::phyUpdateInterval;
/// A sample is taken a moment late, so that one at the start of a phase is not answered by the phase before.
constexpr float kSampleDelay = 0.0001f;
constexpr float kSinkingTime = 0.5f;
constexpr std::size_t kMaxLandings = 5;
constexpr int kMaxRollRestarts = 29;
/// Each sample sweeps a box as wide as the disc, and one as wide as the course would meet every triangle of it.
constexpr float kMaxDiscRadius = 10;

FuncName FirstFuncName(ShotKind kind)
{
    switch (kind) {
    case ShotKind::Putt: return FuncName::AirPush;
    case ShotKind::Roller: return FuncName::AirRoller;
    case ShotKind::Skip: return FuncName::AirSkip;
    case ShotKind::Normal: break;
    }
    return FuncName::AirNormal;
}

CallParas ParasOf(const Course& course, ShotKind kind, const Shot& shot)
{
    CallParas paras{shot, CompareVersion(shot.versionCode, course.GetNewPhyVersion()) >= 0};
    if (kind != ShotKind::Putt) {
        paras.smoothRandomSeed = GenerateSmoothRandomSeed(shot);
        return paras;
    }
    // A putt flies and rolls without these influences, and it gets no smooth random seed either.
    paras.release.fade = paras.release.curl = 0;
    paras.roll.curl0Random = paras.roll.curlFrontRandom = paras.roll.curlBackRandom = 0;
    paras.luckyDunk = false;
    return paras;
}

/// The likely reason why a shot could not be computed.
const char* FaultOf(ShotKind kind, const Shot& shot)
{
    const bool putt = kind == ShotKind::Putt;
    // Infinite coordinates could compare equal too, so IsFinite leaves them to the last message.
    if (FloatTruncation(XZ(shot.aim.startPos)) == FloatTruncation(XZ(shot.aim.anchorPos)) &&
        IsFinite(shot.aim.startPos))
        return "it is aimed at its own release point";
    if (putt && shot.putt.drawPower == 0)
        return "its drawPower is 0";
    if (!putt && Abs(shot.release.fade) < 0.00001f)
        return "its fade is 0";
    if (!putt && shot.disc.maxPower == 0)
        return "its maxPower is 0";
    if (kind == ShotKind::Normal && Abs(shot.release.fade) > 90)
        return "its fade turns it square to its path";
    return "an input is not a number, or is out of range";
}

} // namespace

Trajectory FunctionManager::Compute(const Course& course, ShotKind kind, const Shot& shot)
{
    // The negated comparison refuses NaN as well.
    if (!(Abs(course.constants.radius) <= kMaxDiscRadius))
        throw std::invalid_argument("the shot has a disc whose radius, PhyConst.radius, is beyond 10 m or no number");
    FunctionManager manager(course, kind, shot);
    // Each call's answer replaces the previous one, and an empty answer ends the shot.
    for (std::optional next = Next{0, {FirstFuncName(kind)}}; next;)
        next = manager.Call(next->startTime, next->start);
    CheckSatisfiedLuckyDunk(course, manager.paras_, manager.result_);
    manager.CheckLastPoint();
    return std::move(manager.result_);
}

FunctionManager::FunctionManager(const Course& course, ShotKind kind, const Shot& shot)
    : course_(course), kind_(kind), paras_(ParasOf(course, kind, shot))
{}

std::unique_ptr<IFunction> FunctionManager::CreateFunc(const PhaseStart& start) const
{
    switch (start.funcName) {
    case FuncName::AirNormal: return std::make_unique<AirNormal>(course_, paras_);
    case FuncName::AirPush: return std::make_unique<AirPush>(course_, paras_);
    case FuncName::AirSkip: return std::make_unique<AirSkip>(course_, paras_);
    case FuncName::AirRoller: return std::make_unique<AirRoller>(course_, paras_);
    case FuncName::SimpleJump: return std::make_unique<SimpleJump>(course_, paras_, start.state, start.wallTheta);
    case FuncName::Smooth: return std::make_unique<Smooth>(course_, paras_, start.state, start.gType, start.turn);
    case FuncName::UniformLinearMotion: break;
    }
    return std::make_unique<UniformLinearMotion>(start.state, start.tPos, start.deltaT);
}

FunctionManager::Phase FunctionManager::Begin(float startTime, const PhaseStart& start)
{
    // seg grows by one for each phase begun here. The straight segments that Collide adds by
    // itself are not counted.
    if (result_.seg.size() == kMaxPhases)
        Refuse("has more than 1000 phases");
    IFunction& func = result_.funcs.AddFunc(CreateFunc(start));
    if (!std::isfinite(result_.funcs.GetTime()) || result_.funcs.GetTime() < 0)
        Refuse("has no finite duration");

    // The full duration is noted now, because the phase may be cut later while the last-phase
    // figures still need it.
    const Phase phase{func, startTime, func.GetTime(), start.funcName == FuncName::AirNormal};
    if (phase.isThrow)
        result_.notCollisionLine = static_cast<const AirNormal&>(func).TruncatedCopy();
    result_.seg.push_back(startTime);
    result_.segLayer.push_back(start.code);
    if (start.landing)
        MarkLanding(phase, startTime);
    return phase;
}

std::optional<FunctionManager::Next> FunctionManager::Call(float startTime, const PhaseStart& start)
{
    const Phase phase = Begin(startTime, start);
    const float end = result_.funcs.GetTime();
    Sample now = SampleAt(phase.startTime);
    for (float t = phase.startTime; t <= end; t += kInterval) {
        Record(now);
        if (EndsInBasket(phase, t, now))
            break;
        // Near the end this may lie past the last phase, which then answers for a local time
        // beyond its duration.
        const Sample next = SampleAt(t + kInterval);
        const auto hit = CollisionManager::GetCollision(course_, phase.rolls(), now, next);
        if (hit && Counts(phase, t, *hit))
            return Collide(phase, t, now, next, *hit);
        // Just a roll can be continued when its time runs out; for other phases the loop ends and
        // the shot with it.
        if (phase.rolls() && end < t + kInterval)
            return RollOn(phase);
        now = next;
    }
    return std::nullopt;
}

/// A bounce does not hit the surface that it has just left.
bool FunctionManager::Counts(const Phase& phase, float t, const CastHit& hit) const
{
    // This concerns the first sample of a phase, where the elapsed time is 0; the factor 0.99
    // absorbs the rounding of summed times for the second. A contact within 0.1 is then ignored,
    // except for a roll or the basket's target layer.
    return t - phase.startTime >= kInterval * 0.99f || phase.rolls() || hit.layer == course_.layers().target ||
           double{hit.distance} > 0.1;
}

bool FunctionManager::EndsInBasket(const Phase& phase, float t, const Sample& now)
{
    const auto zoneOf = [&](const Sample& sample) {
        return course_.CheckInTarget(sample.pos, sample.rotation, paras_.bottomRadius, paras_.isNewVersion);
    };
    const auto caught = [](BasketZone zone) { return zone == BasketZone::Top || zone == BasketZone::Inside; };

    float time = t;
    BasketZone zone = zoneOf(now);
    if (zone == BasketZone::Near && course_.tuning.checkInTargetBottomOpen == 1) {
        // The disc may cross the basket between two samples, so four points are tried, at 0.2,
        // 0.4, 0.6 and 0.8 of the interval. The phase is cut at the one that is caught.
        for (float fifths = 1; fifths < 5 && !caught(zone); ++fifths) {
            time = t + kInterval * fifths * 0.2f;
            if (time > result_.funcs.GetTime())
                break;
            zone = zoneOf(SampleAt(time));
        }
    }
    if (!caught(zone))
        return false;

    if (zone == BasketZone::Inside)
        MeasureLastPhase(phase, time - phase.startTime);
    phase.func.SetTime(time - phase.startTime);
    // No further phase will be added to refresh the time line, so the cut has to be made known
    // here.
    result_.funcs.resetTimeLine();
    ReachBasket(phase, zone == BasketZone::Inside ? kHitBasketInside : kHitBasketTop, t);
    return true;
}

void FunctionManager::ReachBasket(const Phase& phase, HitCode code, float t)
{
    result_.hitTarget = true;
    result_.lastPhase.time = phase.fullTime;
    result_.segLayer.push_back(code);
    MarkLanding(phase, t);
}

std::optional<FunctionManager::Next> FunctionManager::Collide(const Phase& phase, float t, const Sample& now,
                                                              const Sample& next, const CastHit& hit)
{
    const Vec3 velocity = (next.pos - now.pos) / kInterval;
    // Below about 0.01 m/s the disc counts as already touching, which avoids dividing by almost
    // nothing. Otherwise 0.5 m at 20 m/s gives 0.025 s.
    const float toContact = SqrLength(velocity) > 0.0001f ? hit.distance / Length(velocity) : 0;
    StateData sampled = GetState(t), arriving = GetState(t + toContact);
    // The sweep ran along the straight line between the samples, so the contact is placed on that
    // line and not on the curved path.
    arriving.pos = now.pos + velocity * toContact;
    arriving.rotation = next.rotation;
    arriving.traits.onGround = sampled.traits.onGround = phase.rolls();

    std::optional<FirstContact> first;
    if (phase.isThrow) {
        EndObstacleFreeLine(t, toContact, now, hit);
        first = {paras_.release.fade, paras_.release.turn, paras_.release.throwAngle, paras_.disc.bouncinessParam};
    }
    const AfterCollisionResult after = CollisionManager::GetNextState(course_, hit, arriving, first);
    if (after.code == kHitBasketInside)
        MeasureLastPhase(phase, t - phase.startTime);

    // The time line learns of the cut only from the next phase. So a shot that ends right on a sample keeps the
    // uncut phase in its total time, as it does on every client.
    phase.func.SetTime(t - phase.startTime);
    // The phase is cut back to the last sample, and a straight segment covers what remains up to
    // the contact or, in water, to the sinking point.
    const float gap = after.outOfBound ? kSinkingTime : toContact;
    if (gap > 0)
        result_.funcs.AddFunc(CreateFunc(
            {.funcName = FuncName::UniformLinearMotion, .state = sampled, .tPos = after.state.pos, .deltaT = gap}));

    if (after.outOfBound) {
        MarkLanding(phase, t + kInterval);
        return std::nullopt;
    }
    if (after.hitTarget) {
        ReachBasket(phase, after.code, t + gap);
        return std::nullopt;
    }
    result_.hitTrunk |= after.hitTrunk;
    result_.hitLeaf |= after.hitLeaf;
    // Just the PhaseStart part of the result travels on; the flags that AfterCollisionResult adds
    // have been used up above.
    return Next{t + gap, after};
}

/// A roll that ran out of steps while the disc still moves is taken up by another.
std::optional<FunctionManager::Next> FunctionManager::RollOn(const Phase& phase)
{
    const float end = result_.funcs.GetTime();
    StateData state = GetState(end);
    phase.func.SetTime(end - phase.startTime);
    const bool atRest = Length(state.v) <= PhyConst::inSlowDownV &&
                        Length(Along(DiscAxis(state.rotation), state.deltaR)) <= course_.constants.inSlowDownW;
    // The counter runs over the whole shot, and a disc at rest does not raise it. After 29
    // restarts the shot ends even if the disc still moves.
    if (atRest || ++rollRestarts_ > kMaxRollRestarts)
        return std::nullopt;
    state.traits = {};
    // The new roll begins with default traits, ground type 0 and no turn, and marks no landing.
    return Next{end, {FuncName::Smooth, state}};
}

void FunctionManager::MeasureLastPhase(const Phase& phase, float cutTime)
{
    Vec3 from = phase.func.GetP(0);
    std::size_t steps = 0;
    // Sums whole steps along the uncut phase. The collided length stops at the last step within
    // cutTime, while the other runs on through fullTime; a remainder shorter than one step is left
    // out of both.
    for (float t = kInterval; t <= phase.fullTime; t += kInterval) {
        CheckStepCount(++steps);
        const Vec3 to = phase.func.GetP(t);
        const float chord = Length(to - from);
        if (t <= cutTime)
            result_.lastPhase.collideLength += chord;
        result_.lastPhase.noCollideLength += chord;
        from = to;
    }
}

void FunctionManager::EndObstacleFreeLine(float t, float toContact, const Sample& now, const CastHit& hit)
{
    AirNormal& line = *result_.notCollisionLine;
    // A throw is the first phase and starts at 0, so shot time is also the line's own time.
    if (hit.layer == course_.layers().terrain)
        return line.SetTime(t + toContact);

    constexpr float kLookDown = 10;
    const CollisionQueries& colliders = course_.colliders();
    const LayerMask surfaces = course_.layers().surfaces();
    // Follows the throw as if the obstacle were not there. This works because the throw is still
    // uncut and last on the time line. If no surface turns up, the line keeps its duration.
    for (std::size_t steps = 0; t <= result_.funcs.GetTime(); t += kInterval) {
        CheckStepCount(++steps);
        const Sample at = SampleAt(t);
        const float step = Length(at.v) * kInterval;
        if (const auto ahead = colliders.BoxCast(course_.DiscBox(at.pos, at.rotation), at.v, step + step, surfaces))
            return line.SetTime(t + ahead->distance / Length(now.v));
        // A box lowered from 10 above finds a surface that the disc has already reached or passed,
        // which the cast ahead may miss.
        if (colliders.BoxCast(course_.DiscBox(at.pos + kUp * kLookDown, at.rotation), -kUp, kLookDown, surfaces))
            return line.SetTime(t);
    }
}

void FunctionManager::MarkLanding(const Phase& phase, float t)
{
    // At most five landings are kept, and none after the first one marked during a roll: two
    // bounces and then a roll give three marks.
    if (alreadyGround_ || result_.segLine.size() == kMaxLandings)
        return;
    result_.segLine.push_back(t);
    alreadyGround_ = phase.rolls();
}

/// Adds the end of the shot as a last sample, unless the disc has not moved since the one before.
void FunctionManager::CheckLastPoint()
{
    const float end = result_.GetTime();
    const Vec3 pos = result_.GetPos(course_, 1);
    const Vec3 moved = glm::abs(pos - result_.samples.back().pos);
    // Each axis is compared separately. A NaN fails these tests and goes on to Record, which
    // refuses it.
    if (moved.x <= 0.00001f && moved.y <= 0.00001f && moved.z <= 0.00001f)
        return;
    result_.seg.push_back(end);
    Record({pos, result_.funcs.GetV(end), result_.funcs.GetR(end)});
}

Sample FunctionManager::SampleAt(float t) const
{
    return result_.funcs.GetSample(t + kSampleDelay);
}

StateData FunctionManager::GetState(float t) const
{
    return result_.funcs.GetState(t + kSampleDelay);
}

void FunctionManager::Record(const Sample& sample)
{
    // Checked before the sample is stored, so result_ holds finite samples alone.
    if (!IsFinite(sample.pos) || !IsFinite(sample.v) || !IsFinite(ComponentsOf(sample.rotation)))
        Refuse("has a sample that is not finite");
    result_.samples.push_back(sample);
    CheckStepCount(result_.samples.size());
}

void FunctionManager::CheckStepCount(std::size_t count) const
{
    if (count > kMaxSamples)
        Refuse("has more than 100000 samples");
}

void FunctionManager::Refuse(const char* symptom) const
{
    // FaultOf sees the adjusted inputs, in which a putt's fade is 0; it therefore blames the fade
    // for other kinds of shot only.
    throw std::runtime_error(std::string("the shot ") + symptom + ": " + FaultOf(kind_, paras_));
}

} // namespace dischost::DiscPhy
