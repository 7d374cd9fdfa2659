// The local calendar date, which the daily features read. Can be set (--today, tests, scripts).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Date {
    int year = 1970, month = 1, day = 1;
    bool operator==(const Date&) const = default;
};

class Clock {
public:
    /// Today's local date, or the date set with setToday.
    static Date today();
    /// Day of the year of today: 1 to 365, or 366 on the last day of a leap year.
    static int dayOfYear();
    static int dayOfYear(Date d);
    /// Fixes "today" from now on; asserts that the date is valid (check with parseDate first).
    static void setToday(Date d);
    static void clearToday();
    /// "YYYY-MM-DD" into a date; nothing for a malformed or impossible date.
    static std::optional<Date> parseDate(std::string_view text);
    static bool isLeapYear(int year);
    /// "YYYY-MM-DD", the form parseDate reads.
    static std::string formatDate(Date d);
    /// Days since 1970-01-01 (negative before): consecutive calendar days differ by exactly 1, across years.
    static long long dayNumber(Date d);
};

}   // namespace platform
