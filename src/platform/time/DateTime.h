/*
 * Defines a signed length of time and a calendar moment, both small values around a 64-bit
 * microsecond count. Subtracting two moments gives a span, and adding a span to a moment keeps its
 * kind. The kind says which frame the count belongs to; no operation here converts between frames,
 * so callers must keep UTC and local values apart. Integer sums are exact but are not checked for
 * overflow.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// A signed length of time, kept in whole microseconds so that sums are exact.
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t micros) : micros_(micros) {}

    static constexpr TimeSpan FromMicroseconds(std::int64_t us) { return TimeSpan(us); }
    static TimeSpan FromSeconds(double seconds);
    // Minutes, hours and days go through FromSeconds and so share its rounding to the nearest
    // microsecond and its saturation.
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400.0); }
    static constexpr TimeSpan Zero() { return TimeSpan(0); }

    [[nodiscard]] constexpr std::int64_t Microseconds() const { return micros_; }
    // A double holds whole microseconds exactly up to 2^53, about 285 years; longer spans lose the
    // last digits.
    [[nodiscard]] double TotalSeconds() const { return static_cast<double>(micros_) / 1e6; }
    [[nodiscard]] double TotalMinutes() const { return TotalSeconds() / 60.0; }
    [[nodiscard]] double TotalHours() const { return TotalSeconds() / 3600.0; }
    [[nodiscard]] double TotalDays() const { return TotalSeconds() / 86400.0; }

    // Components of the span, truncated toward zero like a clock display.
    [[nodiscard]] std::int64_t Days() const { return micros_ / 86'400'000'000LL; }
    // The sign stays on each component: minus 90 minutes gives -1 hour and -30 minutes.
    [[nodiscard]] int Hours() const { return static_cast<int>((micros_ / 3'600'000'000LL) % 24); }
    [[nodiscard]] int Minutes() const { return static_cast<int>((micros_ / 60'000'000LL) % 60); }
    [[nodiscard]] int Seconds() const { return static_cast<int>((micros_ / 1'000'000LL) % 60); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(micros_ + o.micros_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(micros_ - o.micros_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-micros_); }
    TimeSpan& operator+=(TimeSpan o) {
        micros_ += o.micros_;
        return *this;
    }
    TimeSpan& operator-=(TimeSpan o) {
        micros_ -= o.micros_;
        return *this;
    }
    // The defaulted comparison also supplies equality.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t micros_ = 0;
};

enum class DateTimeKind : std::uint8_t { Utc = 0, Local = 1 };

// A calendar moment: microseconds since 1970-01-01 00:00 of its own frame (UTC or local wall time).
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr DateTime(std::int64_t microsSinceEpoch, DateTimeKind kind) : micros_(microsSinceEpoch), kind_(kind) {}

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Utc);
    // A conventional lower value, not a limit that the class enforces; the count can go lower.
    static constexpr DateTime MinValue(DateTimeKind kind = DateTimeKind::Utc) {
        return DateTime(-62135596800LL * 1'000'000LL, kind);  // 0001-01-01
    }

    [[nodiscard]] constexpr std::int64_t MicrosSinceEpoch() const { return micros_; }
    [[nodiscard]] constexpr DateTimeKind Kind() const { return kind_; }

    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;
    [[nodiscard]] int Day() const;
    [[nodiscard]] int Hour() const;
    [[nodiscard]] int Minute() const;
    [[nodiscard]] int Second() const;
    // Midnight of the same day, same kind.
    [[nodiscard]] DateTime Date() const;

    // Relabels without shifting: 12:00 UTC becomes 12:00 local. A real conversion has to add the
    // offset to the count.
    [[nodiscard]] DateTime WithKind(DateTimeKind kind) const { return DateTime(micros_, kind); }

    // "2026-12-22T19:56:54.000000Z" for UTC, without the "Z" for local times.
    [[nodiscard]] std::string ToIsoString() const;
    // Reads back what ToIsoString writes. A trailing Z gives Utc, no suffix gives Local, and other
    // endings such as +02:00 give nullopt.
    static std::optional<DateTime> ParseIso(std::string_view text);

    DateTime operator+(TimeSpan span) const { return DateTime(micros_ + span.Microseconds(), kind_); }
    DateTime operator-(TimeSpan span) const { return DateTime(micros_ - span.Microseconds(), kind_); }
    // The kinds are not compared, so both moments need the same frame for the result to be the
    // time between them.
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(micros_ - other.micros_); }
    DateTime& operator+=(TimeSpan span) {
        micros_ += span.Microseconds();
        return *this;
    }

    // Equality takes the kind into account: 12:00 UTC and 12:00 local hold the same count but are
    // not equal.
    bool operator==(const DateTime& o) const { return micros_ == o.micros_ && kind_ == o.kind_; }
    // Ordering looks at the count alone.
    auto operator<=>(const DateTime& o) const { return micros_ <=> o.micros_; }

private:
    std::int64_t micros_ = 0;
    DateTimeKind kind_ = DateTimeKind::Utc;
};

}  // namespace Platform
