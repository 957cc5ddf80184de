/*
 * Runs one state at a time and derives its state time as the machine's clock minus a start time. A
 * change ends the old state before it enters the new one, while a break stacks the old one
 * together with its times, for a later resume. States may call back into the machine from their
 * own calls, so pointers are held and lookups repeated around those calls.
 */
#include "core/StateMachine.h"

#include "core/DebugHelper.h"
#include "engine/base/Clock.h"
#include "engine/base/Global.h"

#include <string>
#include <utility>

namespace dischost {

StateMachine::StateMachine(const std::vector<StateBaseConfigure>& configurations)
{
    for (const StateBaseConfigure& configuration : configurations) {
        // The entry exists before the factory is asked, so a type for which the factory returns
        // null still counts as configured. Entering it sets the type but leaves no current state
        // to call.
        const auto [entry, isNew] = stateMap_.try_emplace(configuration.stateType);
        if (!isNew)
            DebugHelper::LogError("不能在一个物体上配置具有相同状态类型的状态！state:" +
                                  std::string(NameOf(entry->first)));
        else if ((entry->second = Global<StateFactory>().CreateState(entry->first)))
            entry->second->stateConfigure = configuration;
    }
}

void StateMachine::Update()
{
    currentTime_ += Global<Clock>().deltaTime();
    if (!paused_)
        CallCurrent(&StateBase::StateUpdate);
}

void StateMachine::FixedUpdate()
{
    CallCurrent(&StateBase::StateFixedUpdate);
}

void StateMachine::ChangeState(StateType next, const StateArguments& arguments)
{
    if (!IsCurrent(next))
        ForceChangeState(next, arguments);
}

void StateMachine::ForceChangeState(StateType next, const StateArguments& arguments)
{
    if (!stateMap_.contains(next))
        return;
    // StateEnd may drop the last outside owner, and members are still used after it.
    const auto alive = shared_from_this();
    CallCurrent(&StateBase::StateEnd);
    // The state that ended may have destroyed the machine.
    if (const auto entry = stateMap_.find(next); entry != stateMap_.end())
        Enter(next, entry->second, arguments);
}

void StateMachine::BreakState(StateType next, const StateArguments& arguments)
{
    const auto entry = stateMap_.find(next);
    if (IsCurrent(next) || entry == stateMap_.end())
        return;
    // With no current state, a null one is stacked; resuming then takes it off and changes nothing
    // else.
    breakedStates_.push_back({currentState_, lastStateStartTime_, currentTime_});
    Enter(next, entry->second, arguments);
}

void StateMachine::ResumeToBrokenState()
{
    if (breakedStates_.empty())
        return;
    // Taken off the stack before StateEnd runs, since that call may itself break or resume.
    const Interruption broken = std::move(breakedStates_.back());
    breakedStates_.pop_back();
    if (!broken.state || IsCurrent(broken.state->stateConfigure.stateType))
        return;

    const auto alive = shared_from_this();
    CallCurrent(&StateBase::StateEnd);
    currentState_ = broken.state;
    currentStateType = broken.state->stateConfigure.stateType;
    // The interruption does not count as state time: entered at 5, broken at 8 and resumed at 20,
    // the start becomes 17 and the state goes on at 3.
    lastStateStartTime_ = broken.startTime + (currentTime_ - broken.breakTime);
}

void StateMachine::Pause()
{
    if (!std::exchange(paused_, true))
        pauseTime_ = currentTime_;
}

void StateMachine::Resume()
{
    // The clock ran on during the pause, so the start moves by as much: started at 10, paused at
    // 15 and resumed at 40, it becomes 35 and the state time is still 5.
    if (std::exchange(paused_, false))
        lastStateStartTime_ += currentTime_ - pauseTime_;
}

void StateMachine::Destroy()
{
    currentStateType = StateType::NONE;
    currentState_ = nullptr;
    paused_ = true;
    stateMap_.clear();
    lastStateStartTime_ = pauseTime_ = 0;
}

void StateMachine::CallCurrent(void (StateBase::*call)(float))
{
    // The local copy keeps the state alive if its own call replaces it or destroys the machine.
    if (const std::shared_ptr<StateBase> state = currentState_)
        (*state.*call)(static_cast<float>(currentTime_ - lastStateStartTime_));
}

void StateMachine::Enter(StateType next, std::shared_ptr<StateBase> state, const StateArguments& arguments)
{
    // All of this is set before StateEnter, so a state that asks for another one from there is
    // already current and gets its StateEnd.
    lastStateStartTime_ = currentTime_;
    currentState_ = state;
    currentStateType = next;
    if (state) {
        state->stateMachine_ = weak_from_this();
        state->StateEnter(arguments);
    }
}

} // namespace dischost
