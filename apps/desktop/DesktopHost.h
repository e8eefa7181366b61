#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Application;
}

namespace Desktop {

// A press and release at a point of the 1080 x 1920 layout (x from the left, y from the top, in its
// reference units, wherever the window puts the game area), for runs driven by a script or a test.
struct ScriptedTap {
    float x = 0;
    float y = 0;
    double atSeconds = 0;

    // "X,Y@SECONDS", e.g. "540,1160@5.5"; false (and the tap untouched) when the text is not one.
    static bool Parse(std::string_view text, ScriptedTap& tap);
};

// A picture of the window taken during the run, which goes on afterwards.
struct ScriptedShot {
    std::string path;
    double atSeconds = 0;

    // "FILE@SECONDS", e.g. "start.png@4".
    static bool Parse(std::string_view text, ScriptedShot& shot);
};

struct DesktopOptions {
    std::string dataFolder;
    // Forced after start-up ("English", "Russian"); empty: the game's own choice.
    std::string language;
    // Write the frame drawn this many seconds after start to this PNG file, then quit.
    std::string screenshotPath;
    double screenshotAfterSeconds = 3;
    // Taps and pictures at set times (in any order), before the final screenshot.
    std::vector<ScriptedTap> taps;
    std::vector<ScriptedShot> shots;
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
