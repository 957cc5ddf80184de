#pragma once

#include "core/PlayerPrefsManager.h"
#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/system/DeviceInfo.h"

namespace dischost {

/// The device, the installed application and its content, in the terms of the scripts. Main thread only.
class SystemInfoHelper {
public:
    static constexpr int PC = 0;
    static constexpr int iOS = 1;
    static constexpr int Android = 2;

    /// One of the three above.
    static int getPlatform();

    /// The version of the content, which updates advance; at first that of the application.
    static std::string getVersionCode() { return PlayerPrefsManager::GetString("version", getApplicationVesion()); }
    static std::string getApplicationVesion() { return Global<Application>().version; }
    static std::string getPackageName() { return Global<Application>().identifier; }
    static std::string getCountryCode() { return PlayerPrefsManager::GetString(PlayerPrefsManager::COUNTRY); }
    static std::string getLanguage() { return PlayerPrefsManager::GetString(PlayerPrefsManager::LANGUAGE); }

    static std::string getDeviceCode() { return Global<DeviceInfo>().id; }
    static std::string getOperatingSystem() { return Global<DeviceInfo>().operatingSystem; }
    static std::string getDeviceModel() { return Global<DeviceInfo>().model; }
    /// In whole percent; -1 without a battery.
    static int getDeviceBattery();
    /// Whole hours ahead of UTC, cut toward zero.
    static int getTimeZoneSpan();
    static bool IsInWifi() { return Global<DeviceInfo>().reachability() == Reachability::ViaLocalNetwork; }
    static bool IsNetReachable() { return Global<DeviceInfo>().reachability() != Reachability::NotReachable; }
    /// Such as "1080 x 2340 @ 60Hz".
    static std::string getScreenSize();
    /// In megabytes.
    static int GetMemory() { return Global<DeviceInfo>().memoryMegabytes; }
    static int GetCpuCount() { return Global<DeviceInfo>().processorCount; }
    /// In megahertz.
    static int GetCpuFrequency() { return Global<DeviceInfo>().processorMegahertz; }
    static std::string GetCpuName() { return Global<DeviceInfo>().processorName; }

    /// The attribution service's id for this device, or "".
    static std::string getAppsFlyerId();

    // The scripts ask for these too, and the answers never change.
    static std::string getPhysicsVersion() { return "1"; }
    static std::string getFrom() { return "default"; }
    static std::string getDeviceIDFA() { return ""; }
    static std::string GetIOSVersion() { return ""; }
    static bool IsInDevelope() { return false; }
};

} // namespace dischost
