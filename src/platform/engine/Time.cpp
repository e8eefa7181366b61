/*
 * Answers time queries from the running application's state and turns authored float seconds into
 * whole nanoseconds.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Application.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Platform {
namespace {
TimeState& State() {
    // Without an application, reads and writes go to this shared state instead, so the accessors
    // work at any time.
    static TimeState fallback;
    Application* app = Application::Current();
    return app ? app->GetTime() : fallback;
}
}  // namespace

std::int64_t SecondsToNanoseconds(float seconds) {
    if (!(seconds > 0)) return 0;
    double exact = static_cast<double>(seconds);
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, seconds);
    // 0.3f is written as "0.3" and read back as the double 0.3, giving 300000000 ns; widening the
    // float directly would give 300000012.
    if (written.ec == std::errc{}) std::from_chars(text, written.ptr, exact);
    const double ns = exact * 1e9;
    // llround has no defined result beyond the 64-bit range, so the cap comes first.
    return ns > 9e18 ? static_cast<std::int64_t>(9e18) : static_cast<std::int64_t>(std::llround(ns));
}

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::time() { return static_cast<double>(State().gameNs) / 1e9; }
double Time::realtimeSinceStartup() { return static_cast<double>(State().realNs) / 1e9; }
std::int64_t Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }

}  // namespace Platform
