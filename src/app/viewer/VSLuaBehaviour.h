#pragma once

#include "core/lua/LuaBehaviour.h"
#include "engine/base/Global.h"

/// The script-backed components of the viewer's scenes.
namespace dischost {

using VSLuaBehaviour = LuaBehaviour;

/// Its module gets "Awake", but never "Update".
class VSCameraController final : public VSLuaBehaviour {
public:
    /// The one that was created last.
    static Handle<VSCameraController>& instance() { return Global<Handle<VSCameraController>>(); }

    VSCameraController() : VSLuaBehaviour("VSCameraController") {}

    void OnCreate() override
    {
        instance() = *this;
        VSLuaBehaviour::OnCreate();
    }
    void OnUpdate() override {}
};

struct VSGameRegionTouchTrigger final : VSLuaBehaviour {
    VSGameRegionTouchTrigger() : VSLuaBehaviour("VSGameRegionTouchTrigger") {}
};

struct VSNoTerrainCameraController final : VSLuaBehaviour {
    VSNoTerrainCameraController() : VSLuaBehaviour("VSNoTerrainCameraController") {}
};

struct VSNoTerrainTouchTrigger final : VSLuaBehaviour {
    VSNoTerrainTouchTrigger() : VSLuaBehaviour("VSNoTerrainTouchTrigger") {}
};

} // namespace dischost
