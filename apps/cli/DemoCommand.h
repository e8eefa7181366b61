#pragma once

struct DemoOptions {
    double seconds = 5.0;
};

// Runs a small demo scene in the headless host; stands in for the game until the desktop build exists.
int RunDemo(const DemoOptions& options);
