#pragma once

#include <CLI/CLI.hpp>

// `tycoon content check [DIR]`: validates a content folder (the shipped one by default) as start-up would.
// Faults end the program with exit code 1 (raised as CLI::RuntimeError, which CLI::App::exit turns into the
// code).
void RegisterContentCommands(CLI::App& app);
