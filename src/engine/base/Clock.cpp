/*
 * Keeps game time, scaled and capped per frame, beside real time; `Advance` opens a frame, then
 * `NextFixedStep` is called until it says no, letting fixed time catch up with game time.
 */
#include "engine/base/Clock.h"

#include "engine/base/Error.h"

#include <algorithm>
#include <chrono>

namespace dischost {
namespace {

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

Clock::Clock() : start_(SteadySeconds()) {}

void Clock::Advance(double seconds)
{
    const double scaled = std::min<double>(seconds, kMaxFrameTime) * timeScale_;
    ++frameCount_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    unscaledDeltaTime_ = static_cast<float>(seconds);
    unscaledTime_ += seconds;
    detachedTime_ = detachedTime_ + seconds;
}

bool Clock::NextFixedStep()
{
    inFixedStep_ = fixedTime_ + kFixedStep <= time_;
    if (inFixedStep_)
        fixedTime_ += kFixedStep;
    return inFixedStep_;
}

void Clock::SetTimeScale(float scale)
{
    // Written in the negative so that NaN fails too.
    if (!(scale >= 0 && scale <= 100))
        Fail("the time scale must be from 0 to 100, not {}", scale);
    timeScale_ = scale;
}

double Clock::realTime() const
{
    return detached_ ? detachedTime_.load() : SteadySeconds() - start_;
}

void Clock::DetachRealTime()
{
    // Set before the flag, so that another thread that sees the flag finds this time.
    detachedTime_ = unscaledTime_;
    detached_ = true;
}

} // namespace dischost
