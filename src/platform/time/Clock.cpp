/*
 * Reads the system clock in whole microseconds, and takes the local offset from tm_gmtoff, in
 * seconds east of UTC, so daylight saving in force now is included.
 */
#include "platform/time/Clock.h"

#include <chrono>
#include <ctime>

namespace Platform {

DateTime SystemClock::UtcNow() const {
    const auto now = std::chrono::system_clock::now();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    return DateTime(us, DateTimeKind::Utc);
}

TimeSpan SystemClock::LocalOffset() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * 1'000'000LL);
}

}  // namespace Platform
