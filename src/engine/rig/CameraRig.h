#pragma once

#include "engine/base/Event.h"
#include "engine/rig/CameraDirector.h"

namespace dischost {

/// Runs the virtual cameras and their directors: `Global<CameraRig>()`.
class CameraRig {
public:
    /// Once a frame for each director that has placed its camera. What a listener throws is logged.
    Event<CameraDirector&> cameraUpdated;

    /// After the late updates, when the targets have moved, and before drawing.
    void Update();

private:
    std::vector<CameraDirector*> directors_;
};

/// Makes the rig's components known to scene files and scripts.
void RegisterRigTypes();

} // namespace dischost
