#pragma once

#include <string>

struct DemoOptions {
    double seconds = 5.0;
    std::string dataFolder;     // empty: the per-user data folder
    std::string contentFolder;  // empty: the content shipped with the build
    std::string language;       // "English" or "Russian" to force it after start-up; empty: the game's choice
};

// Runs the game's scenes in the headless host for a while: what `tycoon play` does where no window can be
// opened. The run uses (and saves to) the data folder like a real one.
int RunDemo(const DemoOptions& options);
