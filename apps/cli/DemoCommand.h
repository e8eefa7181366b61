#pragma once

#include <string>

struct DemoOptions {
    double seconds = 5.0;
    std::string dataFolder;  // empty: the per-user data folder
};

// Runs the game's scenes in the headless host for a while; stands in for the window until the desktop build
// exists. The run uses (and saves to) the data folder like a real one.
int RunDemo(const DemoOptions& options);
