#pragma once

#include "core/StateType.h"
#include "script/LuaRef.h"

namespace dischost {

class Fields;
class StateMachine;

using StateArguments = std::vector<LuaValue>;

struct StateBaseConfigure {
    StateType stateType = StateType::NONE;
    /// Whether the state passes its calls on to the script module that is named after it.
    bool enableLua = false;

    void Declare(Fields& fields);
};

/// One state of a StateMachine. `stateTime` is in seconds since it was entered, less pauses and interruptions.
class StateBase {
public:
    explicit StateBase(std::string className) : className_(std::move(className)) {}
    virtual ~StateBase() = default;

    StateBaseConfigure stateConfigure;

    /// With `enableLua` and a Lua state, all but the fixed step call the module's function of the same name.
    virtual void StateEnter(const StateArguments& arguments);
    virtual void StateUpdate(float stateTime);
    virtual void StateFixedUpdate(float /*stateTime*/) {}
    virtual void StateEnd(float stateTime);

protected:
    /// Changes the state of its machine, unless a script has kept the state longer than the machine.
    void ChangeState(StateType next) const;

private:
    friend class StateMachine;

    std::string className_;
    std::weak_ptr<StateMachine> stateMachine_;
    LuaTableRef luaTable_;
};

/// Makes the states of every machine: `Global<StateFactory>()`. The application installs it.
struct StateFactory {
    /// Null for a type that has no state.
    std::function<std::shared_ptr<StateBase>(StateType)> CreateState = [](StateType) { return nullptr; };
};

} // namespace dischost
