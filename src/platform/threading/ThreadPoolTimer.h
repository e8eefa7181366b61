#pragma once

#include <functional>
#include <memory>

#include "platform/engine/IFrameSystem.h"

namespace Platform {

// A repeating timer whose every tick runs on the main loop. Disposing it (or destroying it) stops it;
// a tick that was already on its way when the timer was disposed does not run.
class ThreadPoolTimer {
public:
    virtual ~ThreadPoolTimer() = default;
    virtual void Dispose() = 0;
    [[nodiscard]] virtual bool IsDisposed() const = 0;
};

// Makes thread-pool timers. The threaded service ticks on worker threads and hands each tick to the
// main loop by a synchronous send; the virtual one ticks on the main loop from the loop's real time.
class ITimerService : public IFrameSystem {
public:
    // First tick after dueSeconds, then every periodSeconds (0: once).
    virtual std::unique_ptr<ThreadPoolTimer> Start(float dueSeconds, float periodSeconds,
                                                   std::function<void()> tickOnMainLoop) = 0;
};

}  // namespace Platform
