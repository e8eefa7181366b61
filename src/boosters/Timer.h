#pragma once

#include <functional>
#include <memory>
#include <string>

#include "boosters/TimerData.h"
#include "platform/core/Event.h"
#include "platform/time/DateTime.h"

namespace Timers {

class Timer;

// A listener of a timer's ticks and of its stop: (timer, seconds left; 0 for the stop).
using TimerDelegate = std::function<void(Timer& timer, double secondsLeft)>;

// A named countdown on wall-clock time. Its state is recomputed from the start moment and the current UTC
// time at each tick, so it does not matter whether the application ran in between. Timers are plain
// objects shared through std::shared_ptr; the registry owns the registered ones.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    // Takes the current UTC time of the running application as the moment of construction: a definition
    // whose end has already passed gives a timer that is stopped from the start and never raises anything.
    explicit Timer(TimerData data);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Raised on each tick while time is left.
    Platform::Event<Timer&, double> OnTick;
    // Raised once, when the time is up, with 0 seconds left.
    Platform::Event<Timer&, double> OnStop;
    // Raised when the duration is extended.
    Platform::Event<> OnDataChanged;

    [[nodiscard]] const TimerData& Data() const { return data; }
    [[nodiscard]] const std::string& Name() const { return data.key; }
    [[nodiscard]] bool Running() const { return running; }
    // Seconds from the start to the current UTC time, as of the last tick or the construction; negative
    // while the clock stands before the start.
    [[nodiscard]] double SecPassed() const { return secPassed; }
    // Seconds of the duration left as of the last tick or the construction.
    [[nodiscard]] double SecondsLeft() const { return data.time.TotalSeconds() - secPassed; }
    // The fraction of the duration still left: 1 at the start, 0 at the end, above 1 while the clock stands
    // before the start, below 0 after the end. 0 for a timer without a duration.
    [[nodiscard]] float Percents() const;

    // Advances to the current UTC time and raises OnTick, or stops the timer when no time is left.
    void Tick();

    // Extends the duration. The start stays, and a stopped timer stays stopped.
    void Add(Platform::TimeSpan ts);
    void AddSeconds(int seconds) { Add(Platform::TimeSpan::FromSeconds(seconds)); }
    void AddMinutes(int minutes) { Add(Platform::TimeSpan::FromMinutes(minutes)); }
    void AddHours(int hours) { Add(Platform::TimeSpan::FromHours(hours)); }
    void AddDays(int days) { Add(Platform::TimeSpan::FromDays(days)); }

    // Drops every OnTick and OnStop listener and stops the timer for good.
    void UnsubscribeAll();

private:
    // False when there is no running application to ask for the time.
    bool UpdateSecPassed();

    TimerData data;
    double secPassed = 0;
    bool running = false;
    bool stopping = false;
};

}  // namespace Timers
