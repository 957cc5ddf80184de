/*
 * Converts between Unix time stamps and calendar times, and writes dates as text. Local times are
 * first brought to UTC and then take the same path as UTC ones.
 */
#include "core/TimeUtils.h"

#include "engine/base/Error.h"
#include "engine/system/DeviceInfo.h"

#include <cmath>

namespace dischost {

namespace chrono = std::chrono;

TimeUtils::UtcTime TimeUtils::ConvertFromUnixTimestamp(double timestamp)
{
    constexpr chrono::sys_days kFirst = chrono::year(1) / 1 / 1, kEnd = chrono::year(10000) / 1 / 1;
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // It has to precede the rounding, as std::llround gives no usable result for a number beyond
    // its range.
    if (!(timestamp >= ConvertToUnixTimestamp(kFirst) && timestamp < ConvertToUnixTimestamp(kEnd)))
        Fail("{} is not the time stamp of a date", timestamp);
    return UtcTime(chrono::milliseconds(std::llround(timestamp * 1000)));
}

double TimeUtils::ConvertToUnixTimestamp(UtcTime date)
{
    // The floor also goes down before 1970: half a second before it gives -1, where a plain cast
    // would give 0.
    return static_cast<double>(chrono::floor<chrono::seconds>(date.time_since_epoch()).count());
}

double TimeUtils::ConvertToUnixTimestamp(LocalTime date)
{
    // The offset depends on the very time that is sought; a first guess lands on the right side of a clock change.
    const chrono::sys_seconds wall(chrono::floor<chrono::seconds>(date.time_since_epoch()));
    return ConvertToUnixTimestamp(wall - UtcOffset(wall - UtcOffset(wall)));
}

std::string TimeUtils::ReFormatDateString(chrono::year_month_day date)
{
    return fmt::format("{:02}/{:02}/{}", unsigned(date.month()), unsigned(date.day()), int(date.year()));
}

std::string TimeUtils::ReFormatDateString1(chrono::year_month_day date)
{
    return fmt::format("{}-{:02}-{:02}", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

} // namespace dischost
