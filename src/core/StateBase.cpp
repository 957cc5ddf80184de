/*
 * Carries a state's enter, update and end calls over to its Lua module when the configuration
 * enables that, and its requests for another state back to the machine. StateEnter has to come
 * first, since it fetches the table that the later calls use.
 */
#include "core/StateBase.h"

#include "core/StateMachine.h"
#include "core/lua/LuaFileManager.h"
#include "engine/assets/Fields.h"

namespace dischost {

void StateBaseConfigure::Declare(Fields& fields)
{
    fields("stateType", stateType);
    fields("enableLua", enableLua);
}

void StateBase::StateEnter(const StateArguments& arguments)
{
    if (!stateConfigure.enableLua)
        return;
    luaTable_ = LuaFileManager::Require(className_);
    luaTable_.Call("StateEnter", arguments);
}

void StateBase::StateUpdate(float stateTime)
{
    if (stateConfigure.enableLua)
        luaTable_.Call("StateUpdate", stateTime);
}

void StateBase::StateEnd(float stateTime)
{
    if (stateConfigure.enableLua)
        luaTable_.Call("StateEnd", stateTime);
}

void StateBase::ChangeState(StateType next) const
{
    if (const auto machine = stateMachine_.lock())
        machine->ChangeState(next);
}

} // namespace dischost
