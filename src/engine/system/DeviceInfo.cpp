#include "engine/system/DeviceInfo.h"

#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/storage/Files.h"
#include "engine/storage/Md5.h"

#include <ifaddrs.h>
#include <malloc.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

namespace dischost {
namespace {

std::string FirstLine(const std::string& path)
{
    std::string line;
    std::getline(std::ifstream(path), line);
    return std::string(Trim(line));
}

/// The value of the first line "<key> : <value>".
std::string ProcessorFact(std::string_view key)
{
    std::ifstream file("/proc/cpuinfo");
    for (std::string line; std::getline(file, line);)
        if (const std::size_t colon = line.find(':'); colon != line.npos && line.starts_with(key))
            return std::string(Trim(std::string_view(line).substr(colon + 1)));
    return {};
}

int ProcessorMegahertz()
{
    if (const auto kilohertz = ParseInt(FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")))
        return *kilohertz / 1000;
    const std::string current = ProcessorFact("cpu MHz");
    return ParseInt(current.substr(0, current.find('.'))).value_or(0);
}

std::string InstallationId()
{
    Random random;
    const std::string fresh = fmt::format("{:016x}{:016x}", random.Next(), Random().Next());
    const std::string& folder = Global<Application>().privateFolder;
    if (folder.empty())
        return fresh;
    const std::string path = folder + "/device-id";
    if (const std::string stored = FirstLine(path); Md5::IsDigest(stored))
        return stored;
    Log::Failures([&] { Files::Write(path, fresh + "\n", Files::Access::OwnerOnly); });
    return fresh;
}

float BatteryLevel()
{
    const std::string supplies = "/sys/class/power_supply/";
    for (const std::string& name : Files::ListFolders(supplies))
        if (FirstLine(supplies + name + "/type") == "Battery")
            if (const auto percent = ParseInt(FirstLine(supplies + name + "/capacity")))
                return static_cast<float>(*percent) / 100;
    return -1;
}

Reachability CurrentReachability()
{
    ifaddrs* links = nullptr;
    if (getifaddrs(&links) != 0)
        return Reachability::NotReachable;
    const ScopeExit release([links] { freeifaddrs(links); });

    Reachability best = Reachability::NotReachable;
    for (const ifaddrs* link = links; link; link = link->ifa_next) {
        const int family = link->ifa_addr ? link->ifa_addr->sa_family : AF_UNSPEC;
        if ((family != AF_INET && family != AF_INET6) ||
            (link->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) != IFF_RUNNING)
            continue;
        const std::string_view name = link->ifa_name;
        const bool isModem = name.starts_with("ww") || name.starts_with("rmnet");
        best = std::max(best, isModem ? Reachability::ViaCarrier : Reachability::ViaLocalNetwork);
    }
    return best;
}

std::size_t AllocatedBytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

} // namespace

DeviceInfo::DeviceInfo()
    : id(InstallationId()), model(FirstLine("/sys/class/dmi/id/product_name")),
      processorName(ProcessorFact("model name")), processorCount(static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN))),
      processorMegahertz(ProcessorMegahertz()),
      memoryMegabytes(static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20)),
      batteryLevel(BatteryLevel), reachability(CurrentReachability), allocatedBytes(AllocatedBytes)
{
    utsname system{};
    uname(&system);
    operatingSystem = fmt::format("{} {} {}", system.sysname, system.release, system.machine);
    if (model.empty())
        model = "PC";
    if (processorName.empty())
        processorName = system.machine;
}

std::chrono::seconds UtcOffset(std::chrono::sys_seconds time)
{
    const std::time_t seconds = time.time_since_epoch().count();
    std::tm local{};
    tzset(); // the zone may have changed since the last call
    localtime_r(&seconds, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

std::chrono::seconds UtcOffset()
{
    return UtcOffset(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

void TrimHeap()
{
    malloc_trim(0);
}

} // namespace dischost
