/*
 * Converts between a count of microseconds since 1970 and calendar fields or ISO text. The count
 * is floor-divided into a day number, which CivilFromDays turns into year, month and day, while
 * the time of day comes from the remainder. DaysFromCivil goes the other way for FromCivil and
 * ParseIso. The kind is carried along as a label and shifts nothing.
 */
#include "platform/time/DateTime.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Platform {
namespace {

constexpr std::int64_t kMicrosPerDay = 86'400'000'000LL;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so that a leap day comes last; January and February count with
    // the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0, and the division yields the days before a month: April gives (153 + 2) / 5
    // = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 has era 4 and day 135080 within it, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m;
    unsigned d;
};

constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days before dividing. Day 1460 is the leap day ending the
    // fourth year: (1460 - 1) / 365 = 3, where a plain division would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    return {y + (m <= 2), m, d};
}

// Rounds toward negative infinity, unlike the built-in division. One microsecond before 1970 gives
// day -1, 31 December 1969, and leaves a remainder that is not negative.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// NaN becomes zero and values near or beyond the 64-bit limits saturate, because llround has no
// defined result for a number that does not fit.
TimeSpan TimeSpan::FromSeconds(double seconds) {
    const double us = seconds * 1e6;
    if (std::isnan(us)) return TimeSpan(0);
    if (us >= 9.2e18) return TimeSpan(std::numeric_limits<std::int64_t>::max());
    if (us <= -9.2e18) return TimeSpan(std::numeric_limits<std::int64_t>::min());
    return TimeSpan(static_cast<std::int64_t>(std::llround(us)));
}

// The fields are not range-checked. Hours, minutes and seconds are simply added up, so hour 24
// lands on midnight of the next day.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t secs = days * 86400 + hour * 3600LL + minute * 60LL + second;
    return DateTime(secs * 1'000'000LL, kind);
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(micros_, kMicrosPerDay)).y); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(FloorDiv(micros_, kMicrosPerDay)).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(FloorDiv(micros_, kMicrosPerDay)).d); }
int DateTime::Hour() const {
    return static_cast<int>((micros_ - FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay) / 3'600'000'000LL);
}
int DateTime::Minute() const {
    return static_cast<int>((micros_ - FloorDiv(micros_, 3'600'000'000LL) * 3'600'000'000LL) / 60'000'000LL);
}
int DateTime::Second() const {
    return static_cast<int>((micros_ - FloorDiv(micros_, 60'000'000LL) * 60'000'000LL) / 1'000'000LL);
}
DateTime DateTime::Date() const { return DateTime(FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay, kind_); }

// The fraction is written with six digits even when it is zero, since ParseIso needs a fraction to
// be there.
std::string DateTime::ToIsoString() const {
    const std::int64_t days = FloorDiv(micros_, kMicrosPerDay);
    const Civil c = CivilFromDays(days);
    const std::int64_t rest = micros_ - days * kMicrosPerDay;
    const int h = static_cast<int>(rest / 3'600'000'000LL);
    const int mi = static_cast<int>((rest / 60'000'000LL) % 60);
    const int s = static_cast<int>((rest / 1'000'000LL) % 60);
    const int us = static_cast<int>(rest % 1'000'000LL);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d.%06d%s", static_cast<long long>(c.y), c.m, c.d, h,
                  mi, s, us, kind_ == DateTimeKind::Utc ? "Z" : "");
    return buf;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    long long y = 0;
    unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0, us = 0;
    int consumed = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string str(text);
    if (std::sscanf(str.c_str(), "%lld-%2u-%2uT%2u:%2u:%2u.%6u%n", &y, &mo, &d, &h, &mi, &s, &us, &consumed) != 7)
        return std::nullopt;
    // Second 60 is let through for leap seconds, and the sum below carries it into the next
    // minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    const std::string_view tail = text.substr(static_cast<std::size_t>(consumed));
    DateTimeKind kind;
    if (tail == "Z")
        kind = DateTimeKind::Utc;
    else if (tail.empty())
        kind = DateTimeKind::Local;
    else
        return std::nullopt;
    const std::int64_t days = DaysFromCivil(y, mo, d);
    return DateTime(((days * 86400 + h * 3600LL + mi * 60LL + s) * 1'000'000LL) + us, kind);
}

}  // namespace Platform
