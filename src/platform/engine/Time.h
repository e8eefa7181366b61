#pragma once

#include <cstdint>

namespace Platform {

// Time of the main loop. Kept in integer nanoseconds so that a jump over k frames lands exactly where
// k single frames would.
struct TimeState {
    std::int64_t gameNs = 0;  // scaled
    std::int64_t realNs = 0;  // unscaled, since start-up
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
};

// Durations are authored as float seconds; the float nearest 0.3 is 0.30000001, which would end a "0.3 s"
// wait a frame late. The shortest decimal that reads back as the float is what was written, so that is the
// length used. Zero or less (and NaN) is 0; huge values saturate.
std::int64_t SecondsToNanoseconds(float seconds);

// Read access to the running application's time, in the engine's terms.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double realtimeSinceStartup();
    static std::int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace Platform
