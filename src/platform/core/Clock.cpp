/*
 * Supplies the local calendar date, or a fixed one once setToday() was called, and does the date
 * arithmetic on it. Parsing and setToday() check that a date exists; the other functions take the
 * date as given.
 */
#include "platform/core/Clock.h"

#include <cstdio>

#include <cassert>
#include <charconv>
#include <ctime>

namespace platform {

namespace {
std::optional<Date> fixedToday;

int daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && Clock::isLeapYear(year) ? 29 : kDays[month - 1];
}
}   // namespace

bool Clock::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

Date Clock::today() {
    if (fixedToday) return *fixedToday;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int Clock::dayOfYear(Date d) {
    // For 1 March 2024 this is 1 + 31 + 29 = 61.
    int n = d.day;
    for (int m = 1; m < d.month; ++m) n += daysInMonth(d.year, m);
    return n;
}

int Clock::dayOfYear() { return dayOfYear(today()); }

void Clock::setToday(Date d) {
    assert(d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= daysInMonth(d.year, d.month));
    fixedToday = d;
}

void Clock::clearToday() { fixedToday.reset(); }

std::optional<Date> Clock::parseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t len, int& out) {
        auto r = std::from_chars(text.data() + from, text.data() + from + len, out);
        // The whole part must be digits that parse: "5 " stops after one character and is refused.
        return r.ec == std::errc() && r.ptr == text.data() + from + len;
    };
    Date d;
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day)) return std::nullopt;
    // The month is checked before daysInMonth() uses it as a table index.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month)) {
        return std::nullopt;
    }
    return d;
}

std::string Clock::formatDate(Date d) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buffer;
}

// Days from civil (H. Hinnant's algorithm): a proleptic Gregorian day count, exact across years and leap days.
long long Clock::dayNumber(Date d) {
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before.
    const long long y = d.year - (d.month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted first: -1 gives era -1 and
    // year 399 within it.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (d.month + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + d.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1 January 1970 has era 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

}   // namespace platform
