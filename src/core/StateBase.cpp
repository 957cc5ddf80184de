#include "core/StateBase.h"

#include "core/StateMachine.h"
#include "engine/assets/Fields.h"

namespace dischost {

void StateBaseConfigure::Declare(Fields& fields)
{
    fields("stateType", stateType);
    fields("enableLua", enableLua);
}

void StateBase::ChangeState(StateType next) const
{
    if (const auto machine = stateMachine_.lock())
        machine->ChangeState(next);
}

} // namespace dischost
