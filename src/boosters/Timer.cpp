#include "boosters/Timer.h"

#include <optional>
#include <utility>

#include "platform/engine/Application.h"

namespace Timers {
namespace {

std::optional<Platform::DateTime> CurrentUtc() {
    const Platform::Application* app = Platform::Application::Current();
    if (!app)
        return std::nullopt;
    return app->Clock().UtcNow();
}

}  // namespace

Timer::Timer(TimerData timerData) : data(std::move(timerData)) {
    UpdateSecPassed();
    running = data.time.TotalSeconds() > secPassed;
}

bool Timer::UpdateSecPassed() {
    // Between runs there is no clock: no time passes for the timer then.
    const auto now = CurrentUtc();
    if (!now)
        return false;
    secPassed = (*now - data.startDate).TotalSeconds();
    return true;
}

float Timer::Percents() const {
    const double duration = data.time.TotalSeconds();
    if (duration <= 0)
        return 0.0f;
    return static_cast<float>(1.0 - secPassed / duration);
}

void Timer::Tick() {
    // A listener that ticks the timer again while it stops must not stop it a second time.
    if (!running || stopping)
        return;
    // A stop listener may drop the last owner (the registry removes the timer); stay alive to the end.
    const std::shared_ptr<Timer> self = weak_from_this().lock();
    if (!UpdateSecPassed())
        return;
    const double left = data.time.TotalSeconds() - secPassed;
    if (left > 0) {
        OnTick.Invoke(*this, left);
        return;
    }
    // Even when a listener throws, the timer must stop exactly once.
    struct StopAfterRaise {
        Timer& timer;
        ~StopAfterRaise() {
            timer.UnsubscribeAll();
            timer.stopping = false;
        }
    } stopAfterRaise{*this};
    stopping = true;
    OnStop.Invoke(*this, 0.0);
}

void Timer::Add(Platform::TimeSpan ts) {
    data.time += ts;
    OnDataChanged.Invoke();
}

void Timer::UnsubscribeAll() {
    OnTick.Clear();
    OnStop.Clear();
    running = false;
}

}  // namespace Timers
