/*
 * Does the calendar, time-zone and stopwatch arithmetic on counts of 100-nanosecond ticks. A
 * date-time is a tick count from the start of year 1 with a kind attached; year, month and day are
 * not stored but worked out on request from the day number relative to 1970. The constructor that
 * takes ticks passes them through `Checked`, so results outside the years 1 to 9999 fail.
 * Conversions between local time and UTC lean on the C library and the device's time zone.
 */
#include "engine/base/DateTime.h"

#include "engine/base/Error.h"

#include <fmt/core.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace dischost {
namespace {

constexpr std::int64_t kDaysBeforeEpoch = DateTime::kUnixEpochTicks / TimeSpan::kTicksPerDay;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so that the leap day comes last: January 1970 belongs to 1969.
    // An era is 400 years or 146097 days, and 719468 shifts the zero to 1970-01-01. For that date,
    // era 4 and day 135080 within it give 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Five months from March on have 153 days (31, 30, 31, 30 and 31), so this formula yields the
    // days before each month without a table.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    unsigned month;
    unsigned day;
};

Civil CivilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The correction terms take out the leap days, so that the division by 365 finds the year
    // within the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2)), m, d};
}

Civil CivilOf(std::int64_t ticks)
{
    return CivilFromDays(ticks / TimeSpan::kTicksPerDay - kDaysBeforeEpoch);
}

std::int64_t Checked(std::int64_t ticks)
{
    if (ticks < 0 || ticks > DateTime::kMaxTicks)
        Fail("the date-time is outside the years 1 to 9999");
    return ticks;
}

std::int64_t UnixSecondsOf(std::int64_t ticks)
{
    // Division rounds toward zero, so a negative remainder takes one more off: half a second
    // before 1970 is second -1, not 0.
    return (ticks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond -
           ((ticks - DateTime::kUnixEpochTicks) % TimeSpan::kTicksPerSecond < 0);
}

std::int64_t TicksOfTm(const std::tm& tm)
{
    const std::int64_t days = DaysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) + kDaysBeforeEpoch;
    return days * TimeSpan::kTicksPerDay +
           (tm.tm_hour * 3600LL + tm.tm_min * 60LL + tm.tm_sec) * TimeSpan::kTicksPerSecond;
}

std::int64_t NowTicks()
{
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::kUnixEpochTicks + since / 100;
}

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds)
{
    const double ticks = std::round(milliseconds * static_cast<double>(kTicksPerMillisecond));
    // The negated test also catches NaN, and the limit lies just below the largest 64-bit integer,
    // so the cast is defined.
    if (!(std::abs(ticks) < 9.2e18))
        Fail("the time span is too long");
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(ticks_, other.ticks_, &sum))
        Fail("the time span is too long");
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &difference))
        Fail("the time span is too long");
    return TimeSpan(difference);
}

std::string TimeSpan::ToString() const
{
    // The magnitude of the smallest span does not fit in a signed tick count.
    const std::uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : ticks_;
    const std::uint64_t perSecond = kTicksPerSecond;
    // A span of 90061.5 seconds comes out as 1.01:01:01.5000000; the days and the fraction appear
    // only when they are not zero.
    const std::uint64_t seconds = magnitude / perSecond;
    std::string text = ticks_ < 0 ? "-" : "";
    if (seconds >= 86'400)
        text += fmt::format("{}.", seconds / 86'400);
    text += fmt::format("{:02}:{:02}:{:02}", seconds / 3'600 % 24, seconds / 60 % 60, seconds % 60);
    if (magnitude % perSecond)
        text += fmt::format(".{:07}", magnitude % perSecond);
    return text;
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(Checked(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        Fail("{}-{}-{} is no date", year, month, day);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        Fail("{}:{}:{}.{} is no time of day", hour, minute, second, millisecond);
    const std::int64_t days = DaysFromCivil(year, month, day) + kDaysBeforeEpoch;
    ticks_ = days * TimeSpan::kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * TimeSpan::kTicksPerSecond +
             millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::UtcNow()
{
    return DateTime(NowTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now()
{
    return UtcNow().ToLocalTime();
}

bool DateTime::IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        Fail("{} is no month", month);
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[month - 1] + (month == 2 && IsLeapYear(year));
}

int DateTime::year() const
{
    return CivilOf(ticks_).year;
}

int DateTime::month() const
{
    return static_cast<int>(CivilOf(ticks_).month);
}

int DateTime::day() const
{
    return static_cast<int>(CivilOf(ticks_).day);
}

int DateTime::dayOfYear() const
{
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerDay - DateTime(year(), 1, 1).ticks_ / TimeSpan::kTicksPerDay) +
           1;
}

DateTime DateTime::Add(TimeSpan span) const
{
    std::int64_t ticks = 0;
    if (__builtin_add_overflow(ticks_, span.ticks(), &ticks))
        Fail("the date-time is outside the years 1 to 9999");
    return DateTime(ticks, kind_);
}

DateTime DateTime::AddMonthsExactly(std::int64_t months) const
{
    const Civil civil = CivilOf(ticks_);
    // Months are counted from zero in one running number, which the division splits back into year
    // and month. A day that the target month lacks becomes its last: 31 January 2023 plus one
    // month is 28 February.
    const std::int64_t total = static_cast<std::int64_t>(civil.year) * 12 + (civil.month - 1) + months;
    const auto year = total / 12;
    const int month = static_cast<int>(total % 12) + 1;
    if (year < 1 || year > 9999)
        Fail("the date-time is outside the years 1 to 9999");
    const int day = std::min(static_cast<int>(civil.day), DaysInMonth(static_cast<int>(year), month));
    return DateTime(DateTime(static_cast<int>(year), month, day).ticks_ + TimeOfDay().ticks(), kind_);
}

DateTime DateTime::ToUniversalTime() const
{
    // Whatever is not marked as UTC is taken for local time; `ToLocalTime` in turn takes whatever
    // is not local for UTC.
    if (kind_ == DateTimeKind::Utc)
        return *this;
    const std::int64_t wall = UnixSecondsOf(ticks_);
    std::tm tm{};
    const auto seconds = static_cast<std::time_t>(wall);
    // `gmtime_r` only splits the wall-clock time into fields, without a shift. `mktime` then reads
    // them as local time, and -1 leaves it to the library whether summer time applies. The
    // difference is the zone's offset, added to the ticks so that fractions of a second survive.
    gmtime_r(&seconds, &tm);
    tm.tm_isdst = -1;
    const std::time_t utc = std::mktime(&tm);
    if (utc == -1 && wall != -1)
        Fail("the device cannot convert {} to UTC", ToString());
    return DateTime(ticks_ + (utc - wall) * TimeSpan::kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    if (kind_ == DateTimeKind::Local)
        return *this;
    const auto seconds = static_cast<std::time_t>(UnixSecondsOf(ticks_));
    std::tm tm{};
    if (!localtime_r(&seconds, &tm))
        Fail("the device cannot convert {} to its own time", ToString());
    // Reading the local fields as if they were UTC makes the offset a plain difference: two hours
    // ahead of UTC, it is 7200 seconds in ticks.
    const std::int64_t wall = TicksOfTm(tm) - kUnixEpochTicks;
    const std::int64_t offset = wall - (UnixSecondsOf(ticks_) * TimeSpan::kTicksPerSecond);
    return DateTime(ticks_ + offset, DateTimeKind::Local);
}

std::string DateTime::ToString() const
{
    const Civil civil = CivilOf(ticks_);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", civil.year, civil.month, civil.day, hour(), minute(),
                       second());
}

Stopwatch Stopwatch::StartNew()
{
    Stopwatch watch;
    watch.Start();
    return watch;
}

namespace {

// The steady clock does not jump when the device's time is set, unlike the clock behind
// `NowTicks`.
std::int64_t SteadyNanoseconds()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void Stopwatch::Start()
{
    if (running_)
        return;
    started_ = SteadyNanoseconds();
    running_ = true;
}

void Stopwatch::Stop()
{
    if (!running_)
        return;
    // `started_` is in nanoseconds and `banked_` in ticks. Earlier runs stay banked, so stopping
    // and starting again adds up.
    banked_ += (SteadyNanoseconds() - started_) / 100;
    running_ = false;
}

void Stopwatch::Reset()
{
    banked_ = 0;
    running_ = false;
}

void Stopwatch::Restart()
{
    // `Reset` has to come first, since `Start` returns at once while the watch is running.
    Reset();
    Start();
}

TimeSpan Stopwatch::elapsed() const
{
    return TimeSpan(banked_ + (running_ ? (SteadyNanoseconds() - started_) / 100 : 0));
}

} // namespace dischost
