/*
 * Holds configuration callbacks until the services are initialized, then passes requests to
 * RetrieveRemoteConfig, whose end in CompleteFetch also empties the waiting list.
 */
#include "services/RemoteServicesManager.h"

#include "platform/engine/Singleton.h"

namespace Game::Services {

RemoteServicesManager* RemoteServicesManager::Instance() {
    return Platform::Singleton<RemoteServicesManager>::Instance();
}

void RemoteServicesManager::Awake() { Platform::Singleton<RemoteServicesManager>::Claim(*this); }

void RemoteServicesManager::OnDestroy() { Platform::Singleton<RemoteServicesManager>::Release(*this); }

void RemoteServicesManager::GetRemoteConfig(std::function<void()> onComplete) {
    if (isInitialized) {
        RetrieveRemoteConfig(std::move(onComplete));
        return;
    }
    if (onComplete) onRemoteConfigReceived.push_back(std::move(onComplete));
}

void RemoteServicesManager::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
    if (!isInitialized) return;
    SendEvent(name, parameters);
}

void RemoteServicesManager::CompleteFetch(const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
    // The list is detached before the loop, so a callback that asks for the configuration again
    // can append to the member without disturbing this iteration.
    auto waiting = std::move(onRemoteConfigReceived);
    onRemoteConfigReceived.clear();
    for (auto& cb : waiting) cb();
}

}  // namespace Game::Services
