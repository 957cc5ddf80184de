#pragma once

#include "engine/base/Object.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace dischost {

enum class LoopType {
    Restart,
    BackAndForth,
    Incremental, ///< each pass goes on from where the last ended
};
DISCHOST_ENUM(LoopType, Restart, BackAndForth, Incremental)

/// A value on its way from a start to an end; Tweens.h makes them. It plays from the next update on, and is killed
/// when it completes, when its target is destroyed, or when one of its callbacks throws. A killed tween ignores
/// every call. Callbacks may start, change and kill any tween, their own included.
class Tween final : public Object {
public:
    using Callback = std::function<void()>;
    /// Shows the value at a fraction of the way, which easing and loops may take outside 0 to 1.
    using Apply = std::function<void(float fraction)>;
    /// Called when the delay is over, so that the start can be what the value is by then.
    using Begin = std::function<Apply()>;

    /// Throws unless `duration`, in seconds, is finite. A negative one counts as 0.
    Tween(float duration, Begin begin);

    /// `OutQuad` at first.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// `count` passes in all: a negative count means for ever, and 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Makes it ignore the time scale.
    Tween& SetUnscaled(bool unscaled);
    /// With false it outlasts its completion, to be restarted or played backwards.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTarget(Object& target);

    // Each replaces the callback before it.
    Tween& OnStart(Callback callback) { return Set(onStart_, std::move(callback)); }
    Tween& OnUpdate(Callback callback) { return Set(onUpdate_, std::move(callback)); }
    /// After an update in which at least one pass ended.
    Tween& OnLoop(Callback callback) { return Set(onLoop_, std::move(callback)); }
    Tween& OnComplete(Callback callback) { return Set(onComplete_, std::move(callback)); }
    Tween& OnKill(Callback callback) { return Set(onKill_, std::move(callback)); }

    void Play() { SetDirection(1); }
    /// Back to the start, where it pauses.
    void PlayBackwards() { SetDirection(-1); }
    void Pause() { playing_ = false; }
    /// From the start again, with the delay.
    void Restart();
    /// Jumps to the end. Does nothing for one that loops for ever.
    void Complete();
    void Kill(bool complete = false);

    bool IsAlive() const { return alive_; }
    bool IsPlaying() const { return alive_ && playing_; }
    bool IsComplete() const { return complete_; }
    float duration() const { return duration_; }
    /// Seconds played, over all passes and without the delay.
    float elapsed() const { return static_cast<float>(position_); }
    bool HasTarget(const Object& object) const { return target_.get() == &object; }

    void Advance(float deltaTime, float unscaledDeltaTime);
    void DestroyNow() override;

private:
    Tween& Set(Callback& slot, Callback callback);
    void SetDirection(int direction);
    /// Kills it if the target has gone.
    bool CheckAlive();
    bool IsEndless() const { return loops_ < 0; }
    double length() const { return static_cast<double>(duration_) * loops_; }
    double PassesAt(double position) const;
    float Fraction() const;
    void MoveTo(double position);
    void Show(bool passEnded);

    Begin begin_;
    Apply apply_;
    Callback onStart_, onUpdate_, onLoop_, onComplete_, onKill_;
    Handle<Object> target_;
    double position_ = 0;
    float duration_;
    float delay_ = 0;
    float waited_ = 0;
    int loops_ = 1;
    int direction_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool hasTarget_ = false;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool playing_ = true;
    bool complete_ = false;
    bool alive_ = true;
};

} // namespace dischost
