#pragma once

#include "engine/scene/Component.h"

namespace dischost {

/// Samples the frame rate and the memory in use twice a second of real time. Both are 0 until the first sample.
class FPS final : public Component {
public:
    /// The one on the scene object "UISystem", or null.
    static FPS* OfUiSystem();

    float fps = 0;
    /// In whole mebibytes.
    float memoryAllocated = 0;

    void OnStart() override;
    void OnUpdate() override;

private:
    double lastSample_ = 0;
    int frames_ = 0;
};

} // namespace dischost
