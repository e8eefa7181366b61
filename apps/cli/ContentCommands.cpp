/*
 * Builds the "content" command group, whose one subcommand passes the folder to CheckContent and
 * turns a non-zero result into an exception.
 */
#include "ContentCommands.h"

#include <iostream>
#include <memory>
#include <string>

#include "content/ContentCheck.h"
#include "scenes/GameScenes.h"

void RegisterContentCommands(CLI::App& app) {
    CLI::App* content = app.add_subcommand("content", "Work with the game's content files");
    content->require_subcommand(1);

    // Shared with the callback, because CLI11 writes the option and runs the callback after this
    // function has returned.
    auto folder = std::make_shared<std::string>(Game::GameScenes::DefaultContentFolder());
    CLI::App* check = content->add_subcommand("check", "Validate a content folder; exit code 1 on a fault");
    check->add_option("DIR", *folder, "The content folder (default: the shipped content)");
    check->callback([folder] {
        if (const int code = Game::Content::CheckContent(*folder, std::cout); code != 0)
            throw CLI::RuntimeError(code);
    });
}
