/*
 * Plays the game without a window for a set number of seconds and prints the result. RunDemo
 * replaces empty folder options with defaults, starts the host with the game's scenes, applies a
 * forced language, advances the host, reads the bank and quits. The language goes in between start
 * and advance, so it holds for the whole timed run.
 */
#include "DemoCommand.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/host/HeadlessHost.h"
#include "platform/io/File.h"
#include "platform/time/Clock.h"
#include "scenes/GameScenes.h"
#include "shell/Bank.h"
#include "shell/SceneName.h"

int RunDemo(const DemoOptions& options) {
    Platform::HeadlessHostOptions hostOptions;
    hostOptions.fastForward = true;
    hostOptions.dataFolder =
        options.dataFolder.empty() ? Platform::File::UserDataFolder("tycoon") : options.dataFolder;
    hostOptions.startUtc = Platform::SystemClock().UtcNow();
    // Declared before the host, whose callback refers to this string, so that it outlives the
    // host.
    const std::string content =
        options.contentFolder.empty() ? Game::GameScenes::DefaultContentFolder() : options.contentFolder;
    std::printf("Running the game headless for %g seconds (data folder %s).\n", options.seconds,
                hostOptions.dataFolder.c_str());
    Platform::HeadlessHost host(
        hostOptions, [&content](Platform::Application& app) { Game::GameScenes::Register(app, content); },
        Game::kStartSceneName);
    host.Start();
    if (!options.language.empty() && host.IsRunning())
        host.App().GetLocalization().SetLanguage(options.language);
    host.Advance(options.seconds);
    // In a scene without a bank the pointer is null and this line is left out.
    if (auto* bank = host.App().FindObjectOfType<Game::Bank>())
        std::printf("Scene %s: %.0f coins, %.0f gems.\n", host.App().ActiveScene()->name().c_str(),
                    bank->Coins(), bank->Gems());
    host.Quit();
    std::printf("Done: %lld frames executed; the save is in %s/save.data.\n",
                static_cast<long long>(host.ExecutedFrames()), hostOptions.dataFolder.c_str());
    return 0;
}
