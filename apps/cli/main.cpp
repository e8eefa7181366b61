/*
 * Declares the command line and starts what it asks for. The save, content and sim commands do
 * their work in callbacks during parsing, while playing starts only after parsing, once the
 * content has loaded. RunPlay then tries a window, if the build has one, and falls back to the
 * headless run where no display is found. Errors come back as exit codes.
 */
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ContentCommands.h"
#include "DemoCommand.h"
#include "SaveCommands.h"
#include "SimCommand.h"
#include "content/ContentSet.h"
#include "platform/io/File.h"
#include "scenes/GameScenes.h"

#ifdef TYCOON_HAS_DESKTOP
#include "desktop/DesktopHost.h"
#include "shell/SceneName.h"
#endif

namespace {

// The nested demo part holds what the headless run needs too; the remaining fields are for the
// window, except the language code, which RunPlay translates into demo.language.
struct PlayOptions {
    DemoOptions demo;
    std::string language;  // "en" or "ru"
    std::string screenshot;
    double screenshotAfter = 4;
    std::vector<std::string> taps;   // "X,Y@SECONDS"
    std::vector<std::string> shots;  // "FILE@SECONDS"
    bool stats = false;
};

// Takes the options by value because it fills in the defaults. It does so before choosing between
// window and headless run, so both get the same folders and language. Returns 1 for a failed run
// or an impossible screenshot and 2 for a malformed tap or shot.
int RunPlay(PlayOptions options, std::chrono::steady_clock::time_point processStart) {
    if (options.demo.dataFolder.empty())
        options.demo.dataFolder = Platform::File::UserDataFolder("tycoon");
    if (options.demo.contentFolder.empty())
        options.demo.contentFolder = Game::GameScenes::DefaultContentFolder();
    // The option's check admits only "en" and "ru", so the else branch means "en". An empty
    // language is left alone, and the game chooses.
    if (!options.language.empty())
        options.demo.language = options.language == "ru" ? "Russian" : "English";
#ifdef TYCOON_HAS_DESKTOP
    Desktop::DesktopOptions window;
    window.dataFolder = options.demo.dataFolder;
    window.language = options.demo.language;
    window.screenshotPath = options.screenshot;
    window.screenshotAfterSeconds = options.screenshotAfter;
    window.printStats = options.stats;
    // Taps and shots are all parsed before the window is opened, so a typing mistake in the last
    // one still stops the run at once.
    for (const std::string& text : options.taps) {
        Desktop::ScriptedTap tap;
        if (!Desktop::ScriptedTap::Parse(text, tap)) {
            std::fprintf(stderr, "tycoon: --tap wants X,Y@SECONDS, got '%s'.\n", text.c_str());
            return 2;
        }
        window.taps.push_back(tap);
    }
    for (const std::string& text : options.shots) {
        Desktop::ScriptedShot shot;
        if (!Desktop::ScriptedShot::Parse(text, shot)) {
            std::fprintf(stderr, "tycoon: --shot wants FILE@SECONDS, got '%s'.\n", text.c_str());
            return 2;
        }
        window.shots.push_back(std::move(shot));
    }
    window.processStart = processStart;
    const std::string content = options.demo.contentFolder;
    const Desktop::DesktopResult result = Desktop::DesktopHost::Run(
        window, [&content](Platform::Application& app) { Game::GameScenes::Register(app, content); },
        Game::kStartSceneName);
    switch (result.outcome) {
        case Desktop::DesktopOutcome::Finished:
            return 0;
        case Desktop::DesktopOutcome::Failed:
            std::fprintf(stderr, "tycoon: %s\n", result.message.c_str());
            return 1;
        // The one outcome that leaves the switch and goes on to the headless run below.
        case Desktop::DesktopOutcome::NoDisplay:
            break;
    }
    // A headless run would produce no picture, so a requested screenshot ends in an error instead
    // of falling back.
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "tycoon: no screenshot can be taken: %s.\n", result.message.c_str());
        return 1;
    }
    std::printf("No window: %s.\n", result.message.c_str());
#else
    (void)processStart;
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "tycoon: this build has no window, so no screenshot can be taken.\n");
        return 1;
    }
    std::printf("This build has no window.\n");
#endif
    // Only the demo part is passed on: taps, shots and stats play no role in a headless run.
    return RunDemo(options.demo);
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so that times measured from it include parsing and the content
    // check.
    const auto processStart = std::chrono::steady_clock::now();
    CLI::App app{"tycoon: the idle tycoon game and its tools"};
    // Zero is allowed so that a bare "tycoon" starts the game.
    app.require_subcommand(0, 1);

    // The options write into this object during parsing, so it has to live in main beyond the
    // parse call.
    PlayOptions play;
    auto* playCommand = app.add_subcommand("play", "Play the game in a window (the default)");
    playCommand->add_option("--data", play.demo.dataFolder,
                            "The data folder (default: the per-user data folder)");
    playCommand->add_option("--content", play.demo.contentFolder,
                            "The content folder (default: the content shipped with the build)");
    playCommand->add_option("--language", play.language, "Show the game in this language")
        ->check(CLI::IsMember({"en", "ru"}));
    // Kept in a variable for --after, which is refused unless --screenshot is given too.
    auto* screenshot = playCommand->add_option("--screenshot", play.screenshot,
                                               "Save what the window shows to this PNG file, then quit");
    playCommand
        ->add_option("--after", play.screenshotAfter, "Seconds after start for --screenshot (default 4)")
        ->check(CLI::Range(0.0, 3600.0))
        ->needs(screenshot);
    playCommand->add_option("--tap", play.taps,
                            "Tap the game at X,Y of the 1080 x 1920 layout (from its top-left) SECONDS after "
                            "start: X,Y@SECONDS (repeatable, for scripted runs)");
    playCommand->add_option("--shot", play.shots,
                            "Also save what the window shows SECONDS after start to FILE and go on: "
                            "FILE@SECONDS (repeatable)");
    playCommand->add_flag("--stats", play.stats,
                          "Print start-up time, frame times and peak memory at the end");
    playCommand
        ->add_option("--seconds", play.demo.seconds,
                     "Seconds to run where no window can be opened (default 5)")
        ->check(CLI::Range(0.0, 1e7));

    RegisterSaveCommands(app);
    RegisterContentCommands(app);
    RegisterSimCommand(app);

    // The macro catches CLI11's parse errors and returns app.exit's code from main. That covers
    // the help text, wrong options and the RuntimeError thrown by the commands' callbacks.
    CLI11_PARSE(app, argc, argv);
    if (app.get_subcommands().empty() || playCommand->parsed()) {
        // Faults in the content stop the start; they are logged with file, entry and problem.
        const std::string content =
            play.demo.contentFolder.empty() ? Game::GameScenes::DefaultContentFolder() : play.demo.contentFolder;
        // The folder is chosen by the same rule as in RunPlay, so the content checked is the
        // content played; the two must change together.
        if (!Game::Content::ContentSet::LoadOrLog(content)) return 1;
        return RunPlay(play, processStart);
    }
    // Reached when a save, content or sim callback has finished without throwing.
    return 0;
}
