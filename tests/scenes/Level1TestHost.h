#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Application.h"
#include "platform/host/HeadlessHost.h"
#include "scenes/GameScenes.h"
#include "scenes/Level1Objects.h"
#include "shell/LayoutInitilizeWaiter.h"
#include "shell/SceneName.h"
#include "support/TempFolder.h"

namespace SceneTest {

// The real game, started from the start scene through the headless host on a fresh data folder and the
// shipped content (or a folder the test names).
class Level1Host {
public:
    explicit Level1Host(std::string contentFolder = Game::GameScenes::DefaultContentFolder(),
                        bool fastForward = true)
        : content(std::move(contentFolder)) {
        Platform::HeadlessHostOptions options;
        options.dataFolder = folder.String();
        options.fastForward = fastForward;
        host = std::make_unique<Platform::HeadlessHost>(
            options,
            [this](Platform::Application& app) { registered = Game::GameScenes::Register(app, content); },
            Game::kStartSceneName);
    }

    // Starts the game and runs it until the main scene's layout gates are open.
    void Start() {
        host->Start();
        ReachLevel();
    }
    // Quits, keeps the application closed for a while and starts again.
    void Restart(Platform::TimeSpan closedFor) {
        host->Restart(closedFor);
        ReachLevel();
    }
    void Advance(double seconds) { host->Advance(seconds); }

    [[nodiscard]] Platform::Application& App() { return host->App(); }
    [[nodiscard]] bool InLevel() {
        return host->IsRunning() && App().ActiveScene() && App().ActiveScene()->name() == "Level1";
    }

    TestSupport::TempFolder folder;
    std::string content;
    bool registered = false;
    std::unique_ptr<Platform::HeadlessHost> host;
    Game::Level1Objects level;

private:
    void ReachLevel() {
        // The start scene waits its 3 seconds for remote services that never answer.
        host->Advance(3.2);
        host->StepFrames(Game::LayoutInitilizeWaiter::kFramesToWait + 1);
        level = Game::Level1Objects::Find(host->App());
    }
};

}  // namespace SceneTest
