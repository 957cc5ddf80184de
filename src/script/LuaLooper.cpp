/*
 * Resolves each event table and its `Raise` once, in SetState, so a `Raise` that a script replaces
 * later goes unnoticed until SetState runs again; before that, raising does nothing.
 */
#include "script/LuaLooper.h"

#include "engine/base/Clock.h"
#include "engine/base/Global.h"
#include "script/Convert.h"

namespace dischost {

void LuaLooper::SetState(const LuaState& state)
{
    const auto find = [&](const char* name) {
        const auto event = state.globals().Get<LuaTableRef>(name);
        return Beat{event, event.Function("Raise")};
    };
    update_ = find("UpdateBeat");
    lateUpdate_ = find("LateUpdateBeat");
    fixedUpdate_ = find("FixedUpdateBeat");
}

void LuaLooper::Raise(const Beat& beat)
{
    beat.raise.Call(beat.event, Global<Clock>().deltaTime());
}

} // namespace dischost
