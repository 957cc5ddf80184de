#pragma once

#include "engine/base/Enum.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace dischost {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalNetwork };
DISCHOST_ENUM(Reachability, NotReachable, ViaCarrier, ViaLocalNetwork)

/// The machine that the application runs on: `Global<DeviceInfo>()`. A test may replace any answer.
struct DeviceInfo {
    /// Asks the operating system. What that does not tell stays empty or 0.
    DeviceInfo();

    /// Drawn at random on the first launch and kept in the private folder, so each installation is a device of its own.
    std::string id;
    std::string model;
    std::string operatingSystem;
    std::string processorName;
    int processorCount = 0;
    int processorMegahertz = 0;
    int memoryMegabytes = 0;
    /// Of the screen, in hertz.
    int refreshRate = 60;

    /// From 0 to 1; -1 without a battery.
    std::function<float()> batteryLevel;
    std::function<Reachability()> reachability;
    /// What the application has taken from the heap and not given back.
    std::function<std::size_t()> allocatedBytes;
};

/// How far the local time zone is ahead of UTC at `time`, daylight saving included.
std::chrono::seconds UtcOffset(std::chrono::sys_seconds time);
std::chrono::seconds UtcOffset();

/// Hands the heap's free pages back to the operating system.
void TrimHeap();

} // namespace dischost
