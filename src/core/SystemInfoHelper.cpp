/*
 * Turns engine and device values into the plain numbers and strings that scripts work with, asking
 * for them anew on each call.
 */
#include "core/SystemInfoHelper.h"

#include "device/AttributionSdk.h"
#include "device/Device.h"
#include "engine/math/Scalar.h"

#include <fmt/core.h>

namespace dischost {

int SystemInfoHelper::getPlatform()
{
    const Platform platform = Global<Application>().platform;
    // Any platform other than Android and iOS counts as PC.
    return platform == Platform::Android ? Android : platform == Platform::Ios ? iOS : PC;
}

int SystemInfoHelper::getDeviceBattery()
{
    const float level = Global<DeviceInfo>().batteryLevel();
    // A negative level means no battery and must be caught before scaling; 0.5 gives 50.
    return level < 0 ? -1 : ToInt(level * 100);
}

int SystemInfoHelper::getTimeZoneSpan()
{
    // An offset of +5:30 gives 5, and one of -3:30 gives -3.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(UtcOffset()).count());
}

std::string SystemInfoHelper::getScreenSize()
{
    const Application& application = Global<Application>();
    return fmt::format("{} x {} @ {}Hz", application.screenWidth, application.screenHeight,
                       Global<DeviceInfo>().refreshRate);
}

std::string SystemInfoHelper::getAppsFlyerId()
{
    return Global<Device>().attribution->deviceId();
}

} // namespace dischost
