/*
 * Joins phases end to end and answers questions about the whole shot by passing them to one phase.
 * MomentAt finds that phase and converts shot time to the phase's own time, using the start times
 * that resetTimeLine sums up. Those sums are a cache: a phase shortened from outside leaves them
 * stale until the next reset.
 */
#include "physics/CompositeFunction.h"

#include <stdexcept>

namespace dischost::DiscPhy {

void CompositeFunction::Init(std::vector<std::unique_ptr<IFunction>> funcs)
{
    funcs_ = std::move(funcs);
    resetTimeLine();
}

IFunction& CompositeFunction::AddFunc(std::unique_ptr<IFunction> func)
{
    funcs_.push_back(std::move(func));
    resetTimeLine();
    // The phase lives on the heap, so this reference survives later additions; it ends when the
    // phase is removed or replaced.
    return *funcs_.back();
}

void CompositeFunction::RemoveLast()
{
    if (funcs_.empty())
        throw std::logic_error("there is no phase to remove");
    funcs_.pop_back();
    resetTimeLine();
}

void CompositeFunction::resetTimeLine()
{
    // Keeps the leading 0, so times_ stays one entry longer than funcs_.
    times_.resize(1);
    for (const auto& func : funcs_)
        times_.push_back(times_.back() + func->GetTime());
}

float CompositeFunction::GetAnchorPosY() const
{
    for (const auto& func : funcs_)
        if (const float y = func->GetAnchorPosY(); y != NoAnchorHeight)
            return y;
    return NoAnchorHeight;
}

Vec3 CompositeFunction::GetP(float t) const
{
    const auto [func, local] = MomentAt(t);
    return func.GetP(local);
}

Vec3 CompositeFunction::GetV(float t) const
{
    const auto [func, local] = MomentAt(t);
    return func.GetV(local);
}

Vec3 CompositeFunction::GetDeltaR(float t, Vec3 v) const
{
    const auto [func, local] = MomentAt(t);
    return func.GetDeltaR(local, v);
}

Vec3 CompositeFunction::GetNormal(float t) const
{
    const auto [func, local] = MomentAt(t);
    return func.GetNormal(local);
}

Quat CompositeFunction::GetR(float t, Vec3 v) const
{
    const auto [func, local] = MomentAt(t);
    return func.GetR(local, v);
}

Sample CompositeFunction::GetSample(float t) const
{
    const auto [func, local] = MomentAt(t);
    const Vec3 v = func.GetV(local);
    return {func.GetP(local), v, func.GetR(local, v)};
}

StateData CompositeFunction::GetState(float t) const
{
    const Sample sample = GetSample(t);
    return {sample, GetDeltaR(t, sample.v), TraitsAt(t), GetNormal(t)};
}

CompositeFunction::Moment CompositeFunction::MomentAt(float t) const
{
    if (funcs_.empty())
        throw std::logic_error("there is no shot to ask about");
    std::size_t i = 0;
    // With durations 2 and 3 the entries are 0, 2 and 5: time 2 is the first phase at 2, 2.5 the
    // second at 0.5, and 6 the second at 4, as nothing is clamped. The negated test sends NaN to
    // the last phase.
    while (i + 1 < funcs_.size() && !(t <= times_[i + 1]))
        ++i;
    return {*funcs_[i], t - times_[i]};
}

} // namespace dischost::DiscPhy
