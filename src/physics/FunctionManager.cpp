#include "physics/FunctionManager.h"

#include "physics/phases/AirPush.h"
#include "physics/phases/ArcLaunch.h"
#include "physics/phases/SimpleJump.h"
#include "physics/phases/Smooth.h"
#include "physics/phases/UniformLinearMotion.h"

#include <stdexcept>

namespace dischost::DiscPhy {
namespace {

using Outcome = AfterCollisionResult::Outcome;

constexpr float kInterval = PhyConst::phyUpdateInterval;
/// A sample is taken a moment late, so that one at the start of a phase is not answered by the phase before.
constexpr float kSampleDelay = 0.0001f;
constexpr float kSinkingTime = 0.5f;
constexpr std::size_t kMaxLandings = 5;
constexpr int kMaxRollRestarts = 29;

CallParas ParasOf(const Course& course, ShotKind kind, const Shot& shot)
{
    CallParas paras{shot, CompareVersion(shot.versionCode, course.GetNewPhyVersion()) >= 0};
    if (kind != ShotKind::Putt) {
        paras.smoothRandomSeed = GenerateSmoothRandomSeed(shot);
        return paras;
    }
    paras.release.fade = paras.release.curl = 0;
    paras.roll.curl0Random = paras.roll.curlFrontRandom = paras.roll.curlBackRandom = 0;
    paras.luckyDunk = false;
    return paras;
}

/// The likely reason why a shot could not be computed.
const char* FaultOf(ShotKind kind, const Shot& shot)
{
    const bool putt = kind == ShotKind::Putt;
    if (Cut(XZ(shot.aim.startPos)) == Cut(XZ(shot.aim.anchorPos)) && IsFinite(shot.aim.startPos))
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
    FunctionManager manager(course, kind, shot);
    std::optional<Phase> phase = manager.Launch();
    while (const auto next = manager.Follow(*phase))
        phase.emplace(*next);
    CheckSatisfiedLuckyDunk(course, manager.paras_, manager.result_);
    manager.CheckLastPoint();
    return std::move(manager.result_);
}

FunctionManager::FunctionManager(const Course& course, ShotKind kind, const Shot& shot)
    : course_(course), kind_(kind), paras_(ParasOf(course, kind, shot))
{}

FunctionManager::Phase FunctionManager::Launch()
{
    std::unique_ptr<IFunction> launch;
    switch (kind_) {
    case ShotKind::Putt: launch = std::make_unique<AirPush>(course_, paras_); break;
    case ShotKind::Roller: launch = std::make_unique<AirRoller>(course_, paras_); break;
    case ShotKind::Skip: launch = std::make_unique<AirSkip>(course_, paras_); break;
    case ShotKind::Normal:
        auto flight = std::make_unique<AirNormal>(course_, paras_);
        result_.notCollisionLine = flight->CutCopy();
        launch = std::move(flight);
    }
    return Begin(std::move(launch), 0, kHitNothing, false);
}

FunctionManager::Phase FunctionManager::Begin(std::unique_ptr<IFunction> func, float startTime, HitCode code,
                                              bool landing)
{
    if (result_.seg.size() == kMaxPhases)
        Refuse("has more than 1000 phases");
    IFunction& added = result_.funcs.AddFunc(std::move(func));
    if (!std::isfinite(result_.funcs.GetTime()) || result_.funcs.GetTime() < 0)
        Refuse("has no finite duration");

    const Phase phase{added, startTime, added.GetTime(), kind_ == ShotKind::Normal && result_.seg.empty()};
    result_.seg.push_back(startTime);
    result_.segLayer.push_back(code);
    if (landing)
        MarkLanding(phase, startTime);
    return phase;
}

std::optional<FunctionManager::Phase> FunctionManager::Follow(const Phase& phase)
{
    const float end = result_.funcs.GetTime();
    Sample now = SampleAt(phase.startTime);
    for (float t = phase.startTime; t <= end; t += kInterval) {
        Record(now);
        if (EndsInBasket(phase, t, now))
            break;
        const Sample next = SampleAt(t + kInterval);
        const auto hit = CollisionManager::GetCollision(course_, phase.rolls(), now, next);
        if (hit && Counts(phase, t, *hit))
            return Collide(phase, t, now, next, *hit);
        if (phase.rolls() && end < t + kInterval)
            return RollOn(phase);
        now = next;
    }
    return std::nullopt;
}

/// A bounce does not hit the surface that it has just left.
bool FunctionManager::Counts(const Phase& phase, float t, const CastHit& hit) const
{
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
    result_.funcs.resetTimeLine();
    result_.hitTarget = true;
    result_.lastPhase.time = phase.fullTime;
    result_.segLayer.push_back(zone == BasketZone::Inside ? kHitBasketInside : kHitBasketTop);
    MarkLanding(phase, t);
    return true;
}

std::optional<FunctionManager::Phase> FunctionManager::Collide(const Phase& phase, float t, const Sample& now,
                                                               const Sample& next, const CastHit& hit)
{
    const Vec3 velocity = (next.pos - now.pos) / kInterval;
    const float toContact = SqrLength(velocity) > 0.0001f ? hit.distance / Length(velocity) : 0;
    StateData sampled = StateAt(t), arriving = StateAt(t + toContact);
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
    const float gap = after.outcome == Outcome::Sunk ? kSinkingTime : toContact;
    if (gap > 0)
        result_.funcs.AddFunc(std::make_unique<UniformLinearMotion>(sampled, after.state.pos, gap));

    result_.hitTrunk |= after.hitTrunk;
    result_.hitLeaf |= after.hitLeaf;
    switch (after.outcome) {
    case Outcome::Bounce:
        return Begin(std::make_unique<SimpleJump>(course_, paras_, after.state, after.wallTheta), t + gap, after.code,
                     after.landing);
    case Outcome::Roll:
        return Begin(std::make_unique<Smooth>(course_, paras_, after.state, after.groundType, after.turn), t + gap,
                     after.code, after.landing);
    case Outcome::Basket:
        result_.hitTarget = true;
        result_.lastPhase.time = phase.fullTime;
        result_.segLayer.push_back(after.code);
        MarkLanding(phase, t + gap);
        break;
    case Outcome::Sunk: MarkLanding(phase, t + kInterval); break;
    }
    return std::nullopt;
}

/// A roll that ran out of steps while the disc still moves is taken up by another.
std::optional<FunctionManager::Phase> FunctionManager::RollOn(const Phase& phase)
{
    const float end = result_.funcs.GetTime();
    StateData state = StateAt(end);
    phase.func.SetTime(end - phase.startTime);
    const bool atRest =
        Length(state.v) <= 1 && Length(Along(DiscAxis(state.rotation), state.deltaR)) <= course_.constants.inSlowDownW;
    if (atRest || ++rollRestarts_ > kMaxRollRestarts)
        return std::nullopt;
    state.traits = {};
    return Begin(std::make_unique<Smooth>(course_, paras_, state, 0, 0), end, kHitNothing, false);
}

void FunctionManager::MeasureLastPhase(const Phase& phase, float cutTime)
{
    Vec3 from = phase.func.GetP(0);
    std::size_t steps = 0;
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
    if (hit.layer == course_.layers().terrain)
        return line.SetTime(t + toContact);

    constexpr float kLookDown = 10;
    const CollisionQueries& colliders = course_.colliders();
    const LayerMask surfaces = course_.layers().surfaces();
    for (std::size_t steps = 0; t <= result_.funcs.GetTime(); t += kInterval) {
        CheckStepCount(++steps);
        const Sample at = SampleAt(t);
        const float step = Length(at.v) * kInterval;
        if (const auto ahead = colliders.BoxCast(course_.DiscBox(at.pos, at.rotation), at.v, step + step, surfaces))
            return line.SetTime(t + ahead->distance / Length(now.v));
        if (colliders.BoxCast(course_.DiscBox(at.pos + kUp * kLookDown, at.rotation), -kUp, kLookDown, surfaces))
            return line.SetTime(t);
    }
}

void FunctionManager::MarkLanding(const Phase& phase, float t)
{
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
    if (moved.x <= 0.00001f && moved.y <= 0.00001f && moved.z <= 0.00001f)
        return;
    result_.seg.push_back(end);
    Record({pos, result_.funcs.GetV(end), result_.funcs.GetR(end)});
}

Sample FunctionManager::SampleAt(float t) const
{
    return result_.funcs.GetSample(t + kSampleDelay);
}

StateData FunctionManager::StateAt(float t) const
{
    return result_.funcs.GetState(t + kSampleDelay);
}

void FunctionManager::Record(const Sample& sample)
{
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
    throw std::runtime_error(std::string("the shot ") + symptom + ": " + FaultOf(kind_, paras_));
}

} // namespace dischost::DiscPhy
