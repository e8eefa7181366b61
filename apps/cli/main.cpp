#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "ContentCommands.h"
#include "DemoCommand.h"
#include "SaveCommands.h"
#include "SimCommand.h"
#include "content/ContentSet.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) {
    CLI::App app{"tycoon: the idle tycoon game and its tools"};
    app.require_subcommand(0, 1);

    DemoOptions demo;
    auto* play = app.add_subcommand("play", "Play the game (the default)");
    play->add_option("--seconds", demo.seconds, "Seconds of the game to run headless");
    play->add_option("--data", demo.dataFolder, "The data folder (default: the per-user data folder)");

    RegisterSaveCommands(app);
    RegisterContentCommands(app);
    RegisterSimCommand(app);

    CLI11_PARSE(app, argc, argv);
    if (app.get_subcommands().empty() || play->parsed()) {
        // Faults in the content stop the start; they are logged with file, entry and problem.
        if (!Game::Content::ContentSet::LoadOrLog(Game::GameScenes::DefaultContentFolder())) return 1;
        return RunDemo(demo);
    }
    return 0;
}
