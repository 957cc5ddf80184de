// Spoils an ordinary shot, and the tuning, with arbitrary numbers. It must end in finite results, or be refused and
// leave none.

#include "physics/support/HillyCourse.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstdlib>

namespace dischost {
namespace {

// The pointers lead into shot and course, so both must stay where they are while the list is in
// use. The order decides which number an input byte picks: a field put in the middle changes what
// saved inputs mean.
std::vector<float*> NumbersOf(Shot& shot, TestCourse& course)
{
    std::vector<float*> numbers;
    const auto add = [&](auto&... fields) { (numbers.push_back(&fields), ...); };
    for (Vec3* v : {&shot.aim.startPos, &shot.aim.anchorPos, &course.course.targetPos})
        add(v->x, v->y, v->z);
    add(shot.aim.wind.x, shot.aim.wind.y, shot.bottomRadius, course.constants.radius, course.constants.inSlowDownW);
    Shot::Release& release = shot.release;
    add(release.fade, release.curl, release.turn, release.offset, release.throwAngle, release.accuracy);
    add(shot.putt.clubPower, shot.putt.drawPower, shot.putt.drawTheta, shot.putt.putterPowerParam);
    Shot::Disc& disc = shot.disc;
    add(disc.offsetParam, disc.maxPower, disc.windParam, disc.offsetAndWindParam, disc.bouncinessParam, disc.fadeParam,
        disc.curlParam, disc.turnTopParam, disc.turnBackParam, disc.perfectRangeParam, disc.perfectIndex,
        disc.curlTurnParam);
    Shot::Roll& roll = shot.roll;
    add(roll.vThreshold, roll.levelParam, roll.turnTopBunkerParam, roll.rollInBunkerParam, roll.curl0Random,
        roll.curlFrontRandom, roll.curlBackRandom);
    // The tuning's fields are reached through the table's member pointers, so a parameter added to
    // that table is spoiled too.
    for (const auto& parameter : ServerStaticData::parameters())
        add(course.tuning.*parameter.field);
    return numbers;
}

bool IsSound(const PhyDataManager& shots)
{
    // A thrown shot must have at least one sample and no more than kMaxSamples, with every
    // velocity and position finite.
    const auto velocities = shots.GetVArr();
    return std::isfinite(shots.GetTime()) && !velocities.empty() && velocities.size() <= DiscPhy::kMaxSamples &&
           std::ranges::all_of(velocities, IsFinite<3>) && std::ranges::all_of(shots.GetPosArr().points, IsFinite<3>);
}

void Fuzz(FuzzedDataProvider input)
{
    // The hills are built once and shared by all inputs; the course is new for each, so no spoiled
    // number outlives its run.
    static const HillyCourse hills(128);
    TestCourse course;
    hills.AddTo(course);
    Dice dice(input.ConsumeIntegral<std::uint16_t>());
    auto [kind, shot] = hills.NextShot(dice);
    if (input.ConsumeBool())
        shot.versionCode = input.ConsumeRandomLengthString(16);
    const std::vector<float*> numbers = NumbersOf(shot, course);
    while (input.remaining_bytes() > 0) {
        // One byte picks the number and four give its bits, so NaN and infinities occur as well.
        // With 60 numbers, byte 200 picks the one at 20. A number picked twice keeps the last
        // value.
        float& number = *numbers[input.ConsumeIntegral<std::uint8_t>() % numbers.size()];
        number = std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
    }

    try {
        course.shots.Throw(kind, shot);
    } catch (const std::exception&) {
        // A refusal must not leave part of a flight behind.
        if (!course.shots.GetVArr().empty())
            std::abort();
        return;
    }
    if (!IsSound(course.shots))
        std::abort();
    course.shots.GetNoCollisionPosArr();
    // A fraction before the start, an ordinary one, one too large for any integer index, and NaN,
    // which fails every comparison with a bound. The results are unused: the calls only have to
    // return.
    for (float fraction : {-1.0f, 0.5f, 1e30f, NAN}) {
        course.shots.GetPos(fraction);
        course.shots.GetDeltaR(fraction);
    }
}

} // namespace
} // namespace dischost

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dischost::Fuzz({data, size});
    return 0;
}
