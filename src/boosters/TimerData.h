#pragma once

#include <string>

#include "platform/io/Serialization.h"
#include "platform/time/DateTime.h"

namespace Timers {

// The stored definition of one named timer. Its state is never stored: it is recomputed from the start
// moment and the current UTC time, so a timer runs on while the application is closed.
struct TimerData {
    static constexpr const char* TypeName = "Timers.TimerData";

    // When the timer was created (UTC).
    Platform::DateTime startDate;
    // The duration; extensions add to it.
    Platform::TimeSpan time;
    // The unique name of the timer.
    std::string key;
    // Drop the timer at start-up when it ran out while the application was closed; a newly created timer
    // with it also leaves the registry when it stops.
    bool destroyIfStopsOffline = false;

    // The moment the time is up.
    [[nodiscard]] Platform::DateTime EndDate() const { return startDate + time; }

    void Write(Platform::RecordWriter& w) const;
    void Read(const Platform::RecordReader& r);

    bool operator==(const TimerData&) const = default;
};

}  // namespace Timers
