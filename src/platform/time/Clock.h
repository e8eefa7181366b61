#pragma once

#include <atomic>
#include <cstdint>

#include "platform/time/DateTime.h"

namespace Platform {

// The wall clock. Game code asks this, never the operating system.
class IClock {
public:
    virtual ~IClock() = default;
    [[nodiscard]] virtual DateTime UtcNow() const = 0;
    // Offset of local time from UTC at the current moment.
    [[nodiscard]] virtual TimeSpan LocalOffset() const = 0;
    [[nodiscard]] DateTime LocalNow() const {
        return DateTime(UtcNow().MicrosSinceEpoch() + LocalOffset().Microseconds(), DateTimeKind::Local);
    }
    [[nodiscard]] DateTime ToLocal(const DateTime& utc) const {
        return DateTime(utc.MicrosSinceEpoch() + LocalOffset().Microseconds(), DateTimeKind::Local);
    }
};

class SystemClock final : public IClock {
public:
    [[nodiscard]] DateTime UtcNow() const override;
    [[nodiscard]] TimeSpan LocalOffset() const override;
};

// A clock that moves only when told to. Safe to read from any thread.
class ManualClock final : public IClock {
public:
    explicit ManualClock(DateTime utcStart = DateTime::FromCivil(2026, 1, 1, 12, 0, 0),
                         TimeSpan localOffset = TimeSpan::Zero())
        : micros_(utcStart.MicrosSinceEpoch()), offset_(localOffset.Microseconds()) {}

    [[nodiscard]] DateTime UtcNow() const override { return DateTime(micros_.load(), DateTimeKind::Utc); }
    [[nodiscard]] TimeSpan LocalOffset() const override { return TimeSpan(offset_.load()); }

    void SetUtcNow(DateTime utc) { micros_.store(utc.MicrosSinceEpoch()); }
    void Advance(TimeSpan span) { micros_.fetch_add(span.Microseconds()); }
    void SetLocalOffset(TimeSpan offset) { offset_.store(offset.Microseconds()); }

private:
    std::atomic<std::int64_t> micros_;
    std::atomic<std::int64_t> offset_;
};

}  // namespace Platform
