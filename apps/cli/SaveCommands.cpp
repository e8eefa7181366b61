/*
 * Builds the "save" command group. Its dump and check subcommands each hand their file to
 * SaveFileReport, which gets standard output to write to, and throw on a non-zero result.
 */
#include "SaveCommands.h"

#include <iostream>
#include <memory>
#include <string>

#include "platform/io/SaveFileReport.h"

void RegisterSaveCommands(CLI::App& app) {
    CLI::App* save = app.add_subcommand("save", "Inspect save files");
    save->require_subcommand(1);

    // Each subcommand has its own string, which its callback keeps alive, since parsing fills it
    // after this function returns.
    auto dumpFile = std::make_shared<std::string>();
    CLI::App* dump = save->add_subcommand("dump", "Print a save file as readable text");
    dump->add_option("FILE", *dumpFile, "The save file")->required();
    dump->callback([dumpFile] {
        if (const int code = Platform::SaveFileReport::Dump(*dumpFile, std::cout); code != 0)
            throw CLI::RuntimeError(code);
    });

    auto checkFile = std::make_shared<std::string>();
    CLI::App* check = save->add_subcommand("check", "Say whether a save file loads");
    check->add_option("FILE", *checkFile, "The save file")->required();
    check->callback([checkFile] {
        if (const int code = Platform::SaveFileReport::Check(*checkFile, std::cout); code != 0)
            throw CLI::RuntimeError(code);
    });
}
