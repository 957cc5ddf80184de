#pragma once

#include "core/StateType.h"

#include <any>
#include <functional>
#include <memory>

namespace dischost {

class Fields;
class StateMachine;

using StateArguments = std::vector<std::any>;

struct StateBaseConfigure {
    StateType stateType = StateType::NONE;
    /// Whether the state passes its calls on to the script module that is named after it.
    bool enableLua = false;

    void Declare(Fields& fields);
};

/// One state of a StateMachine. `stateTime` is in seconds since it was entered, less pauses and interruptions.
class StateBase {
public:
    virtual ~StateBase() = default;

    StateBaseConfigure stateConfigure;

    virtual void StateEnter(const StateArguments&) {}
    virtual void StateUpdate(float /*stateTime*/) {}
    virtual void StateFixedUpdate(float /*stateTime*/) {}
    virtual void StateEnd(float /*stateTime*/) {}

protected:
    /// Changes the state of its machine, unless a script has kept the state longer than the machine.
    void ChangeState(StateType next) const;

private:
    friend class StateMachine;
    std::weak_ptr<StateMachine> stateMachine_;
};

/// Makes the states of every machine: `Global<StateFactory>()`. The application installs it.
struct StateFactory {
    /// Null for a type that has no state.
    std::function<std::shared_ptr<StateBase>(StateType)> CreateState = [](StateType) { return nullptr; };
};

} // namespace dischost
