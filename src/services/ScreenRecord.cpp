/*
 * Asks the Android activity to start or stop recording and tracks in `isStart` whether a stop is
 * owed.
 */
#include "services/ScreenRecord.h"

#include "device/AndroidBridge.h"
#include "device/Device.h"
#include "services/Bridge.h"

namespace dischost {
namespace {

AndroidValue Activity()
{
    return Global<Device>().android->Activity();
}

} // namespace

bool ScreenRecord::IsAvailable() const
{
    bool available = false;
    Quietly([&] { available = Activity().Get("isScreenRecordAvaliable").As<bool>(); });
    return available;
}

void ScreenRecord::Start()
{
    Quietly([] { Activity().Call("startScreenRecord"); });
    // Set even if the call above failed, so the next `Stop` still reaches the activity.
    isStart = true;
}

void ScreenRecord::Stop()
{
    // Clears the flag first, so a repeated `Stop` sends nothing.
    if (std::exchange(isStart, false))
        Quietly([] { Activity().Call("StopScreenRecord"); });
}

void AndroidPluginHelper::BackToHome()
{
    Activity().Call("BackToHome");
}

} // namespace dischost
