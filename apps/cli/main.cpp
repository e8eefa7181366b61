#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "DemoCommand.h"
#include "SaveCommands.h"

int main(int argc, char** argv) {
    CLI::App app{"tycoon: the idle tycoon game and its tools"};
    app.require_subcommand(0, 1);

    DemoOptions demo;
    auto* play = app.add_subcommand("play", "Play the game (the default)");
    play->add_option("--seconds", demo.seconds, "Seconds of the game to run headless");
    play->add_option("--data", demo.dataFolder, "The data folder (default: the per-user data folder)");

    RegisterSaveCommands(app);

    CLI11_PARSE(app, argc, argv);
    if (app.get_subcommands().empty() || play->parsed()) return RunDemo(demo);
    return 0;
}
