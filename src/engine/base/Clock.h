#pragma once

#include <atomic>
#include <cstdint>

namespace dischost {

/// The engine's clocks, in seconds: `Global<Clock>()`. Whoever runs the frames advances it.
class Clock {
public:
    static constexpr float kFixedStep = 0.02f;
    /// A longer frame counts as this long in game time, so that a stall is not followed by a leap.
    static constexpr float kMaxFrameTime = 1.0f / 3;

    Clock();

    /// Begins a frame that comes `seconds` of real time after the last.
    void Advance(double seconds);

    /// Whether another fixed step is due in this frame. While this last said yes, `deltaTime` is that of the step.
    bool NextFixedStep();

    /// Game time, which follows the time scale, at the start of this frame.
    double time() const { return time_; }
    float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    std::int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    /// From 0 to 100; anything else throws.
    void SetTimeScale(float scale);

    /// Real time since the start, which also passes within a frame. Any thread may ask.
    double realTime() const;

    /// Takes real time off the machine's clock: from now on only `Advance` moves it.
    void DetachRealTime();

private:
    double start_;
    std::atomic<bool> detached_ = false;
    std::atomic<double> detachedTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace dischost
