#include "platform/engine/Time.h"

#include "platform/engine/Application.h"

namespace Platform {
namespace {
TimeState& State() {
    static TimeState fallback;
    Application* app = Application::Current();
    return app ? app->GetTime() : fallback;
}
}  // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::time() { return static_cast<double>(State().gameNs) / 1e9; }
double Time::realtimeSinceStartup() { return static_cast<double>(State().realNs) / 1e9; }
std::int64_t Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }

}  // namespace Platform
