/*
 * Reads the on-screen keyboard and display from the phone, and hands settings and dictionaries to
 * Java objects through the Android bridge. GetKeyboardHeight picks the source by platform. On
 * Android the height is worked out from the display height and the part of it that the window
 * leaves visible, while on iOS the engine's keyboard state holds it ready.
 */
#include "core/SystemInfoHelper.h"
#include "core/Utils.h"
#include "device/AndroidBridge.h"
#include "device/Device.h"
#include "engine/input/Keyboard.h"
#include "engine/math/Scalar.h"

namespace dischost {

float Utils::GetKeyboardHeight()
{
    switch (SystemInfoHelper::getPlatform()) {
    case SystemInfoHelper::iOS: return GetIOSKeyboardHeight();
    case SystemInfoHelper::Android: return static_cast<float>(GetAndroidKeyboardHeight());
    default: return 0;
    }
}

int Utils::GetAndroidKeyboardHeight()
{
    AndroidBridge& android = *Global<Device>().android;
    const auto display = static_cast<float>(GetAndroidPixelScreenHeight());
    const AndroidValue frame = android.New("android.graphics.Rect");
    // The Java method fills the Rect passed to it, so `frame` can be read only after this call.
    android.PlayerView().Call("getWindowVisibleDisplayFrame", frame);
    const float covered = display - static_cast<float>(frame.Call("height").As<int>());
    // The covered share is scaled to the game's height: a display of 2400 with 1800 visible and a
    // screenHeight of 1200 gives 600 / 2400 * 1200 = 300. A display height of 0 gives 0 and so
    // avoids the division.
    return display > 0 ? ToInt(covered / display * static_cast<float>(Global<Application>().screenHeight)) : 0;
}

float Utils::GetIOSKeyboardHeight()
{
    return static_cast<float>(Global<Keyboard>().height);
}

int Utils::GetAndroidPixelScreenHeight()
{
    AndroidBridge& android = *Global<Device>().android;
    const AndroidValue size = android.New("android.graphics.Point");
    android.Activity().Call("getWindowManager").Call("getDefaultDisplay").Call("getSize", size);
    return size.Get("y").As<int>();
}

void Utils::updateAndroidAutoExitConfig(bool autoExit, bool autoHigher, int duration)
{
    const AndroidValue tool = Global<Device>().android->Class("com.orlicplugin.notification.JobSchedulerTool");
    tool.Call("autoExitApp", autoExit);
    tool.Call("autoExitAppHigher", autoHigher);
    tool.Call("setDurationTime", duration);
}

AndroidValue Utils::dic2Map(const std::map<std::string, std::string>* dictionary)
{
    // No dictionary gives an empty AndroidValue, but a dictionary without entries still gives a
    // HashMap.
    if (!dictionary)
        return {};
    AndroidValue map = Global<Device>().android->New("java.util.HashMap");
    for (const auto& [key, value] : *dictionary)
        map.Call("put", key, value);
    return map;
}

} // namespace dischost
