#pragma once

#include "core/StateBase.h"

#include <map>

namespace dischost {

/// States by type, of which one is current, on a clock of game time. Always made by std::make_shared. A state may
/// change, destroy or drop its machine from any of its calls; what it throws reaches the machine's caller.
class StateMachine : public std::enable_shared_from_this<StateMachine> {
public:
    /// Of two configurations with one type, the first counts.
    explicit StateMachine(const std::vector<StateBaseConfigure>& configurations);

    StateType currentStateType = StateType::NONE;
    /// For the scripts to use as they like.
    int onlineState = 0;

    /// May be null.
    std::shared_ptr<StateBase> GetCurrentState() const { return currentState_; }

    /// Advances the clock by the frame's time, also while paused.
    void Update();
    void FixedUpdate();

    /// Ends the current state and enters `next`, unless that is the current one or is not configured.
    void ChangeState(StateType next, const StateArguments& arguments = {});
    /// The same, but also ends and enters the current one again.
    void ForceChangeState(StateType next, const StateArguments& arguments = {});

    /// Enters `next` without ending the current state.
    void BreakState(StateType next, const StateArguments& arguments = {});
    /// Ends the current state and goes on with the one interrupted last, without entering it again.
    void ResumeToBrokenState();

    void Pause();
    void Resume();

    /// Forgets the states without ending the current one, and pauses.
    void Destroy();

private:
    struct Interruption {
        std::shared_ptr<StateBase> state;
        double startTime;
        double breakTime;
    };

    bool IsCurrent(StateType type) const { return currentState_ && type == currentStateType; }
    void CallCurrent(void (StateBase::*call)(float));
    void Enter(StateType next, std::shared_ptr<StateBase> state, const StateArguments& arguments);

    std::map<StateType, std::shared_ptr<StateBase>> stateMap_;
    std::shared_ptr<StateBase> currentState_;
    std::vector<Interruption> breakedStates_;
    // In single precision, a clock that has run for days would no longer feel a frame.
    double currentTime_ = 0;
    double lastStateStartTime_ = 0;
    double pauseTime_ = 0;
    bool paused_ = false;
};

} // namespace dischost
