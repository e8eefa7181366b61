#pragma once

#include <CLI/CLI.hpp>

// `tycoon sim`: plays the real "Level1" in the fast-forwarding headless host with a scripted player and
// reports the progression as a table, a CSV file and an SVG chart. Faults in the content or unusable
// options end the program with exit code 1 (raised as CLI::RuntimeError, which CLI::App::exit turns into
// the code).
void RegisterSimCommand(CLI::App& app);
