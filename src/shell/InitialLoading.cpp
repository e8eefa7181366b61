/*
 * Polls once per frame end until the remote services are initialized or the time limit passes,
 * then moves on to the main scene. Readiness is tested before the limit, so services that become
 * ready on the last frame still get their configuration fetched.
 */
#include "shell/InitialLoading.h"

#include "platform/engine/Application.h"
#include "services/RemoteServicesManager.h"
#include "shell/SceneName.h"

namespace Game {

void InitialLoading::Start() { StartTask(WaitForRemoteServices()); }

Platform::Task InitialLoading::WaitForRemoteServices() {
    float elapsed = 0;
    for (;;) {
        co_await Platform::WaitEndOfFrame{};
        elapsed += Platform::Time::deltaTime();
        auto* remote = Services::RemoteServicesManager::Instance();
        if (remote && remote->IsInitialized()) {
            remote->GetRemoteConfig([this] { LoadMainScene(); });
            co_return;
        }
        if (elapsed >= kTimeLimit) {
            LoadMainScene();
            co_return;
        }
    }
}

void InitialLoading::LoadMainScene() {
    // Keeps a repeated call from starting a second scene load.
    if (loadingStarted) return;
    loadingStarted = true;
    App().LoadSceneAsync(ToString(SceneName::Level1));
}

}  // namespace Game
