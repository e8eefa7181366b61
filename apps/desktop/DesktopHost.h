#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace Platform {
class Application;
}

namespace Desktop {

struct DesktopOptions {
    std::string dataFolder;
    // Forced after start-up ("English", "Russian"); empty: the game's own choice.
    std::string language;
    // Write the frame drawn this many seconds after start to this PNG file, then quit.
    std::string screenshotPath;
    double screenshotAfterSeconds = 3;
    // Print start-up time, frame times and peak memory when the run ends.
    bool printStats = false;
    // When the process started, for the time to the first frame.
    std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
};

enum class DesktopOutcome {
    Finished,   // the player closed the window (or the screenshot was taken)
    Failed,     // the window opened, but the run failed (a screenshot that could not be written)
    NoDisplay,  // there is no display to open a window on; nothing was started
};

struct DesktopResult {
    DesktopOutcome outcome = DesktopOutcome::Finished;
    std::string message;  // one line for the player when there was no display
};

// Runs the game in a window: SDL video, renderer and sound, the system clock and random source, real
// thread-pool timers and the per-frame loop at the display's rate, until the window is closed. Focus
// changes reach the application; closing the window quits it the normal way (the last save included).
class DesktopHost {
public:
    // Registers the scenes and the project installer of the run.
    using Setup = std::function<void(Platform::Application&)>;

    // The reason there is no display to open a window on, or "" when one seems to be there.
    [[nodiscard]] static std::string MissingDisplayReason();

    static DesktopResult Run(const DesktopOptions& options, const Setup& setup,
                             const std::string& firstScene);
};

}  // namespace Desktop
