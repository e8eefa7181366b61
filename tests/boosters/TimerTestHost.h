#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boosters/TimerData.h"
#include "boosters/TimersManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "shell/GameSaveStore.h"
#include "shell/LocalGameSave.h"
#include "support/TempFolder.h"

namespace TimerTest {

inline Platform::DateTime At(int hour, int minute, int second) {
    return Platform::DateTime::FromCivil(2026, 1, 1, hour, minute, second);
}
inline Platform::TimeSpan Seconds(double s) {
    return Platform::TimeSpan::FromSeconds(s);
}

// A game on the headless host whose clock starts at 12:00:00 UTC: the save store and the timers registry
// live in the project-wide scene, and "Level1" holds whatever a test puts there.
class TimersGame {
public:
    explicit TimersGame(bool managerInProject = true) : managerInProject_(managerInProject) {
        Platform::HeadlessHostOptions options;
        options.dataFolder = folder.String();
        options.startUtc = At(12, 0, 0);
        options.fastForward = true;
        host = std::make_unique<Platform::HeadlessHost>(
            options,
            [this](Platform::Application& app) {
                app.SetProjectInstaller([this](Platform::Scene& s) {
                    auto& save = s.CreateObject("Save").AddComponent<Game::LocalGameSave>();
                    if (managerInProject_)
                        s.CreateObject("Timers").AddComponent<Timers::TimersManager>().Construct(&save);
                });
                app.RegisterScene("Level1", [this](Platform::Scene& s) {
                    if (level)
                        level(s);
                });
            },
            "Level1");
    }

    // Adds a registry to the scene being built, given the project's save store.
    static Timers::TimersManager& AddManager(Platform::Scene& s) {
        auto& manager = s.CreateObject("Timers").AddComponent<Timers::TimersManager>();
        manager.Construct(s.App().FindObjectOfType<Game::LocalGameSave>());
        return manager;
    }

    void Start() { host->Start(); }
    Timers::TimersManager& Manager() { return *Timers::TimersManager::Instance(); }

    // The timer list in the save file as a new run would read it; nullopt when there is none.
    std::optional<std::vector<Timers::TimerData>> Stored() {
        Game::GameSaveStore store(folder.String() + "/" + Game::LocalGameSave::kFileName, host->Clock());
        std::vector<Timers::TimerData> list;
        if (!store.TryLoadState("Timers", list))
            return std::nullopt;
        return list;
    }
    std::vector<std::string> StoredKeys() {
        std::vector<std::string> keys;
        if (auto list = Stored())
            for (const auto& d : *list)
                keys.push_back(d.key);
        return keys;
    }

    TestSupport::TempFolder folder;
    std::function<void(Platform::Scene&)> level;
    std::unique_ptr<Platform::HeadlessHost> host;

private:
    bool managerInProject_;
};

}  // namespace TimerTest
