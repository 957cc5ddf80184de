#pragma once

#include <optional>
#include <string>

namespace dischost {

/// The game's events, on their way to those who analyse them. Main thread only.
class LogHelper {
public:
    using OptionalText = const std::optional<std::string>&;

    /// Queues an event-log row for the log collector, stamped with the user, the device, the country and the time.
    /// `value` is cut to 2048 UTF-16 units; without one there is no row.
    static void LogFixLogOnBigQuery(OptionalText eventName, OptionalText key, OptionalText value);
};

} // namespace dischost
