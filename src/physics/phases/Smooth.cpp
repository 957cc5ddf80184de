/*
 * Runs the whole ground motion when the phase is built and then answers queries from the stored
 * samples. The samples lie one time step apart, so a time converts directly into an index and a
 * fraction, and the phase's duration has to agree with the number of samples.
 */
#include "physics/phases/Smooth.h"

#include "physics/Geometry.h"

namespace dischost::DiscPhy {
namespace {

constexpr float kTimeStep = GroundMotion::kTimeStep;
/// For the roll, and again for the settling.
constexpr int kMaxSteps = 400;

} // namespace

Smooth::Smooth(const Course& course, const CallParas& paras, const StateData& start, int groundType, float turn,
               Model model)
{
    traits_ = {.onGround = true, .drawLine = start.traits.drawLine};
    GroundMotion motion(course, paras, {start.pos, start.v, start.deltaR, start.rotation}, groundType,
                        FloatTruncation(turn), traits_.drawLine, steps_);

    bool rolling = model == Model::Roll;
    for (int i = 0; rolling && i < kMaxSteps; ++i)
        rolling = motion.Roll(i);
    // The signed size matters: with no roll this is -1 step, which the settling makes up for
    // below. Five settling steps give -1 + 6 = 5 steps of time for six samples.
    time_ = kTimeStep * static_cast<float>(std::ssize(steps_) - 1);
    if (rolling)
        return;

    // Settling counts from 0 again because the angle by which the disc tips doubles with the step
    // number.
    int settled = 0;
    for (bool moving = true; moving && settled < kMaxSteps; ++settled)
        moving = motion.Settle(settled);
    steps_.push_back({motion.disc().pos, {}, {}, motion.disc().r});
    time_ += kTimeStep * static_cast<float>(settled + 1);
    for (GroundStep& step : steps_)
        step = {FloatTruncation(step.pos), FloatTruncation(step.v), FloatTruncation(step.deltaR),
                FloatTruncation(step.r), FloatTruncation(step.normal)};
}

Quat Smooth::GetR(float t, Vec3) const
{
    const auto [i, fraction] = PlaceOf(t);
    const GroundStep& step = steps_[i];
    if (!fraction)
        return step.r;
    // Turns the disc on from the sample by its own spin, as the simulation does, instead of
    // blending two attitudes.
    return Product(GetRotation(UnitOrZero(step.deltaR), kTimeStep * (Length(step.deltaR) * *fraction)), step.r);
}

Smooth::Place Smooth::PlaceOf(float t) const
{
    const float steps = t / kTimeStep;
    // Both ends return no fraction, so callers do not read past the last sample. In between, 0.2
    // seconds is 2.5 steps: sample 2, fraction 0.5.
    if (steps >= static_cast<float>(steps_.size() - 1))
        return {steps_.size() - 1};
    if (!(steps > 0))
        return {0};
    const auto whole = static_cast<std::size_t>(steps);
    return {whole, steps - static_cast<float>(whole)};
}

Vec3 Smooth::Interpolated(Vec3 GroundStep::*field, float t) const
{
    const auto [i, fraction] = PlaceOf(t);
    return fraction ? Mix(steps_[i].*field, steps_[i + 1].*field, *fraction) : steps_[i].*field;
}

} // namespace dischost::DiscPhy
