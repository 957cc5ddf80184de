#pragma once

#include "engine/base/Enum.h"

#include <functional>
#include <map>
#include <string>

namespace dischost {

enum class DependencyStatus { Available, UnavailableOther };
DISCHOST_ENUM(DependencyStatus, Available, UnavailableOther)

/// Analytics and the crash reporter. Any thread may call it.
class AnalyticsSdk {
public:
    using Text = const std::string&;
    using Parameters = std::map<std::string, std::string>;

    virtual ~AnalyticsSdk() = default;

    /// Looks for what analytics and messaging need on this device, and mends it if it can.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;

    virtual void LogEvent(Text name, const Parameters& parameters) = 0;
    virtual void SetUserProperty(Text key, Text value) = 0;
    virtual void SetUserId(Text id) = 0;
    virtual void SetCrashUserId(Text id) = 0;
};

} // namespace dischost
