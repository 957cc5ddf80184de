#pragma once

#include "services/EventNames.h"

#include <atomic>
#include <optional>
#include <string>

namespace dischost {

/// The game's events, on their way to those who analyse them. Main thread only.
class LogHelper {
public:
    using Text = const std::string&;
    using OptionalText = const std::optional<std::string>&;

#define DISCHOST_DECLARE_NAME(member, text) std::string member = text;
    DISCHOST_EVENT_NAMES(DISCHOST_DECLARE_NAME)
#undef DISCHOST_DECLARE_NAME

    /// Set while the dependency check that follows a failed call is running.
    std::atomic<bool> IsCheckingFirebase = false;

    /// One of these four that fails is tried once more after a dependency check. Those made meanwhile are dropped.
    static void LogFirebaseEvent(Text name);
    static void LogFirebaseEvent(Text name, Text parameterName, Text parameterValue);
    static void FirebaseSetUserProperty(Text key, Text value);
    /// For the crash reporter too.
    static void FirebaseSetUserId(Text userId);

    /// These two throw when the service fails.
    static void LogFirebasePurchaseEvent(Text name, Text parameterName, Text parameterValue);
    static void LogAppsflyPurchaseEvent(Text currency, Text amount);

    /// These three never throw.
    static void LogFacebookEvent(Text name, std::optional<float> valueToSum = {});
    static void LogFacebookUnlockEvent(Text description);
    static void LogFacebookPurchaseEvent(float amount);

    /// Queues an event-log row for the log collector, stamped with the user, the device, the country and the time.
    /// `value` is cut to 2048 UTF-16 units; without one there is no row.
    static void LogFixLogOnBigQuery(OptionalText eventName, OptionalText key, OptionalText value);
};

} // namespace dischost
