#pragma once

#include <chrono>
#include <string>

namespace dischost {

/// Dates and Unix time stamps, which count seconds.
class TimeUtils {
public:
    using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;
    using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

    /// Throws for a time outside the years 1 to 9999.
    static UtcTime ConvertFromUnixTimestamp(double timestamp);
    /// Rounded down to a whole second.
    static double ConvertToUnixTimestamp(UtcTime date);
    static double ConvertToUnixTimestamp(LocalTime date);

    /// MM/DD/YYYY
    static std::string ReFormatDateString(std::chrono::year_month_day date);
    /// YYYY-MM-DD
    static std::string ReFormatDateString1(std::chrono::year_month_day date);
};

} // namespace dischost
