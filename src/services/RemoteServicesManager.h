#pragma once

#include <functional>
#include <optional>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Component.h"

namespace Game::Services {

// The front to the remote configuration and analytics services, one for the whole run. Until a remote
// service is connected it never initializes, so the loading screen waits its full limit and every run uses
// the configured values.
class RemoteServicesManager : public Platform::Component {
public:
    static RemoteServicesManager* Instance();

    [[nodiscard]] bool IsInitialized() const { return isInitialized; }
    // Starts a fetch when initialized; otherwise the callback waits for the first fetch.
    void GetRemoteConfig(std::function<void()> onComplete);

    [[nodiscard]] const std::optional<std::string>& FloorsConfig() const { return floorsConfig; }
    [[nodiscard]] const std::optional<std::string>& ElevatorsConfig() const { return elevatorsConfig; }
    [[nodiscard]] bool TutorialEnabled() const { return tutorialEnabled; }

    using EventParameter = std::pair<std::string, std::variant<std::string, std::int64_t>>;
    // Logs one analytics event; analytics stay off while the services are not initialized.
    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters);

    void Awake() override;
    void OnDestroy() override;

protected:
    // Sends an analytics event to the connected service; nothing is connected yet.
    virtual void SendEvent(const std::string& /*name*/, const std::vector<EventParameter>& /*parameters*/) {}
    // Fetches the remote values and calls CompleteFetch when the request ends; without a connected service
    // the request ends at once.
    virtual void RetrieveRemoteConfig(std::function<void()> onComplete) { CompleteFetch(onComplete); }
    // Completes a fetch: runs the callback and everything that waited for the first fetch.
    void CompleteFetch(const std::function<void()>& onComplete);

    bool isInitialized = false;
    std::vector<std::function<void()>> onRemoteConfigReceived;
    std::optional<std::string> floorsConfig;
    std::optional<std::string> elevatorsConfig;
    bool tutorialEnabled = false;
};

}  // namespace Game::Services
