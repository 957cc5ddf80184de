#include "engine/tween/Tween.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dischost {
namespace {

float Seconds(float seconds, const char* what)
{
    if (!std::isfinite(seconds))
        Fail("the {} of a tween is not finite", what);
    return std::max(seconds, 0.0f);
}

/// Takes a copy, because the call may replace or drop the original.
template <class... Args>
void Call(std::function<void(Args...)> callback, Args... args)
{
    if (callback)
        callback(args...);
}

} // namespace

Tween::Tween(float duration, Begin begin) : begin_(std::move(begin)), duration_(Seconds(duration, "duration")) {}

Tween& Tween::SetEase(Ease ease)
{
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    delay_ = Seconds(seconds, "delay");
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type)
{
    loops_ = count == 0 ? 1 : count;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled)
{
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetTarget(Object& target)
{
    target_ = target;
    hasTarget_ = true;
    return *this;
}

Tween& Tween::Set(Callback& slot, Callback callback)
{
    if (alive_)
        slot = std::move(callback);
    return *this;
}

void Tween::SetDirection(int direction)
{
    direction_ = direction;
    playing_ = direction > 0 ? !complete_ : position_ > 0 || complete_;
}

void Tween::Restart()
{
    if (!alive_)
        return;
    position_ = waited_ = 0;
    complete_ = false;
    Play();
}

void Tween::Complete()
{
    const auto self = Share(*this);
    if (!CheckAlive() || complete_ || IsEndless())
        return;
    direction_ = 1;
    MoveTo(length());
}

void Tween::Kill(bool complete)
{
    const auto self = Share(*this);
    if (complete)
        Complete();
    if (!std::exchange(alive_, false))
        return;
    // The callbacks often hold the tween, and would keep it for ever.
    begin_ = nullptr;
    apply_ = nullptr;
    onStart_ = onUpdate_ = onLoop_ = onComplete_ = nullptr;
    Log::Failures([this] { Call(std::exchange(onKill_, nullptr)); });
}

void Tween::DestroyNow()
{
    Kill();
    Object::DestroyNow();
}

bool Tween::CheckAlive()
{
    if (hasTarget_ && !target_)
        Kill();
    return alive_;
}

void Tween::Advance(float deltaTime, float unscaledDeltaTime)
{
    if (!CheckAlive() || !playing_)
        return;
    float step = unscaled_ ? unscaledDeltaTime : deltaTime;
    if (direction_ > 0 && waited_ < delay_) {
        const float left = delay_ - waited_;
        waited_ = step < left ? waited_ + step : delay_;
        if (step < left)
            return;
        step -= left;
    }
    MoveTo(position_ + direction_ * static_cast<double>(step));
}

double Tween::PassesAt(double position) const
{
    return duration_ > 0 ? position / duration_ : 0;
}

float Tween::Fraction() const
{
    const double passes = complete_ ? std::max(loops_, 1) : PassesAt(position_);
    const double pass = complete_ ? passes - 1 : std::floor(passes);
    const auto t = static_cast<float>(passes - pass);
    if (loopType_ == LoopType::BackAndForth && std::fmod(pass, 2) == 1)
        return Eased(ease_, 1 - t);
    return Eased(ease_, t) + (loopType_ == LoopType::Incremental ? static_cast<float>(pass) : 0);
}

void Tween::MoveTo(double position)
{
    const double passBefore = std::floor(PassesAt(position_));
    complete_ = direction_ > 0 && !IsEndless() && position >= length();
    position_ = complete_ ? length() : std::max(position, 0.0);
    if (complete_ || (direction_ < 0 && position_ == 0))
        playing_ = false;

    const bool passEnded = complete_ || std::floor(PassesAt(position_)) > passBefore;
    // A callback may have restarted it, so `complete_` is read afresh.
    if (!Log::Failures([&] { Show(passEnded); }) || (complete_ && autoKill_))
        Kill();
}

void Tween::Show(bool passEnded)
{
    const bool completes = complete_;
    if (const Begin begin = std::exchange(begin_, nullptr)) {
        Apply apply = begin();
        if (alive_)
            apply_ = std::move(apply);
        Call(onStart_);
    }
    // Had a callback completed it meanwhile, all the rest would be done already.
    const auto goesOn = [&] { return CheckAlive() && complete_ == completes; };
    if (goesOn())
        Call(apply_, Fraction());
    if (goesOn())
        Call(onUpdate_);
    if (passEnded && goesOn())
        Call(onLoop_);
    if (completes && goesOn())
        Call(onComplete_);
}

} // namespace dischost
