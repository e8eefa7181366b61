#pragma once

#include <CLI/CLI.hpp>

// `tycoon save dump FILE` and `tycoon save check FILE`. A command that finds the file unloadable ends
// the program with exit code 1 (raised as CLI::RuntimeError, which CLI::App::exit turns into the code).
void RegisterSaveCommands(CLI::App& app);
