/*
 * Keeps one process-wide list of reset callbacks behind a mutex and runs them in the order they
 * were registered.
 */
#include "platform/engine/RunStatics.h"

#include <mutex>
#include <vector>

namespace Platform {
namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Resets() {
    // Built on first use, so static initializers in other files can register.
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void RunStatics::Register(std::function<void()> reset) {
    std::lock_guard lock(Mutex());
    Resets().push_back(std::move(reset));
}

void RunStatics::ResetAll() {
    std::vector<std::function<void()>> copy;
    {
        std::lock_guard lock(Mutex());
        // Running a copy with the lock released lets a reset call Register without deadlock; that
        // addition waits for the next ResetAll.
        copy = Resets();
    }
    for (auto& r : copy) r();
}

}  // namespace Platform
