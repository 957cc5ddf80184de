#pragma once

#include "engine/base/Enum.h"

#include <cstdint>
#include <string>

namespace dischost {

/// A length of time in ticks of 100 ns, as the scripts' base library counts it.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    TimeSpan() = default;
    explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    /// Throws when the result does not fit in ticks, NaN included.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1'000); }
    static TimeSpan FromMinutes(double minutes) { return FromMilliseconds(minutes * 60'000); }
    static TimeSpan FromHours(double hours) { return FromMilliseconds(hours * 3'600'000); }
    static TimeSpan FromDays(double days) { return FromMilliseconds(days * 86'400'000); }

    std::int64_t ticks() const { return ticks_; }
    /// The whole parts, each with the sign of the span.
    int days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    int hours() const { return static_cast<int>(ticks_ / (3'600 * kTicksPerSecond) % 24); }
    int minutes() const { return static_cast<int>(ticks_ / (60 * kTicksPerSecond) % 60); }
    int seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    int milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1'000); }
    double totalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    double totalHours() const { return static_cast<double>(ticks_) / (3'600 * kTicksPerSecond); }
    double totalMinutes() const { return static_cast<double>(ticks_) / (60 * kTicksPerSecond); }
    double totalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    double totalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

    /// These throw on overflow.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return TimeSpan() - *this; }
    auto operator<=>(const TimeSpan&) const = default;

    /// [-][d.]hh:mm:ss[.fffffff]
    std::string ToString() const;

private:
    std::int64_t ticks_ = 0;
};

/// Whether a date-time is on the device's clock, in UTC, or neither said.
enum class DateTimeKind { Unspecified, Utc, Local };
DISCHOST_ENUM(DateTimeKind, Unspecified, Utc, Local)

/// A date and time of day from the year 1 to 9999, in ticks of 100 ns since 0001-01-01 00:00 on its own clock.
class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    /// 1970-01-01 00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    DateTime() = default;
    /// Throws outside the years 1 to 9999.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Throws for a day or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today() { return Now().date(); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    std::int64_t ticks() const { return ticks_; }
    DateTimeKind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    /// 0 for Sunday.
    int dayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7); }
    int dayOfYear() const;
    int hour() const { return TimeOfDay().hours(); }
    int minute() const { return TimeOfDay().minutes(); }
    int second() const { return TimeOfDay().seconds(); }
    int millisecond() const { return TimeOfDay().milliseconds(); }
    DateTime date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

    /// These throw when the result leaves the years 1 to 9999.
    DateTime Add(TimeSpan span) const;
    DateTime AddMilliseconds(double milliseconds) const { return Add(TimeSpan::FromMilliseconds(milliseconds)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddMonths(int months) const { return AddMonthsExactly(months); }
    DateTime AddYears(int years) const { return AddMonthsExactly(std::int64_t{years} * 12); }
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

    /// Through the device's time zone. A date-time of no kind counts as local for the one and as UTC for the other.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    /// Compare the ticks alone, whatever the kinds.
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    /// yyyy-MM-dd HH:mm:ss
    std::string ToString() const;

private:
    /// In 64 bits, so that no count of years overflows on its way to the range check.
    DateTime AddMonthsExactly(std::int64_t months) const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

/// Real time, measured between starts and stops.
class Stopwatch {
public:
    static Stopwatch StartNew();

    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool isRunning() const { return running_; }
    TimeSpan elapsed() const;
    std::int64_t elapsedMilliseconds() const { return elapsed().ticks() / TimeSpan::kTicksPerMillisecond; }

private:
    std::int64_t started_ = 0; ///< in nanoseconds of the steady clock
    std::int64_t banked_ = 0;  ///< ticks of the earlier runs
    bool running_ = false;
};

} // namespace dischost
