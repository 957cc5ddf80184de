/*
 * Counts frames and, once at least half a second has passed, publishes the average rate and the
 * memory in use, then starts over.
 */
#include "core/FPS.h"

#include "engine/base/Clock.h"
#include "engine/base/Global.h"
#include "engine/scene/SceneObject.h"
#include "engine/system/DeviceInfo.h"

namespace dischost {

FPS* FPS::OfUiSystem()
{
    const SceneObject* root = SceneObject::Find("UISystem");
    return root ? root->GetComponent<FPS>() : nullptr;
}

void FPS::OnStart()
{
    lastSample_ = Global<Clock>().realTime();
}

void FPS::OnUpdate()
{
    constexpr double kInterval = 0.5;
    const double now = Global<Clock>().realTime();
    ++frames_;
    if (now < lastSample_ + kInterval)
        return;
    // Divides by the true span, not by the interval: 33 frames in 0.55 s give 60.
    fps = static_cast<float>(frames_ / (now - lastSample_));
    memoryAllocated = static_cast<float>(Global<DeviceInfo>().allocatedBytes() >> 20);
    lastSample_ = now;
    frames_ = 0;
}

} // namespace dischost
