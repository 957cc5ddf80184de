#pragma once

#include "engine/scene/Component.h"
#include "script/LuaState.h"

namespace dischost {

/// Raises the scripts' "UpdateBeat", "LateUpdateBeat" and "FixedUpdateBeat", each with its time step.
class LuaLooper : public Component {
public:
    /// The state must have been started.
    void SetState(const LuaState& state);

    void OnUpdate() override { Raise(update_); }
    void OnLateUpdate() override { Raise(lateUpdate_); }
    void OnFixedUpdate() override { Raise(fixedUpdate_); }

private:
    struct Beat {
        LuaTableRef event;
        LuaFunctionRef raise;
    };

    static void Raise(const Beat& beat);

    Beat update_;
    Beat lateUpdate_;
    Beat fixedUpdate_;
};

} // namespace dischost
