#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/threading/ThreadPoolTimer.h"
#include "shell/GameSaveStore.h"
#include "shell/IGameSaveProvider.h"

namespace Game {

// The save store of the project-wide context: `save.data` in the application's persistent data folder.
// Every SaveState writes the whole map at once; besides, the map is written (and flushed to the disk)
// every `autosaveInterval` seconds, when the application loses focus and once when the store is
// destroyed at the end of the application. The map is read on the first request.
class LocalGameSave final : public Platform::Component, public IGameSaveProvider {
public:
    static constexpr const char* kFileName = "save.data";

    // Seconds between autosaves; read when the store awakes.
    float autosaveInterval = 15.0f;

    void AddToAutosave(ISaveable& saveableEntity) override;
    void RemoveFromAutosave(ISaveable& saveableEntity) override;
    void RemoveSaveData(const std::string& id) override;

    // Whether the autosave timer runs; setting it starts or stops the timer.
    [[nodiscard]] bool AutosaveEnabled() const { return autosaveTimer_ != nullptr; }
    void SetAutosaveEnabled(bool enabled);

    [[nodiscard]] std::string SavePath() const;
    // Writes the map now; false when the write failed (logged).
    bool WriteNow(bool durable) { return Store().Write(durable); }
    [[nodiscard]] GameSaveStore& Store();

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

protected:
    void StoreValue(const std::string& id, SaveValue data) override;
    bool LoadValue(const std::string& id, const Platform::SaveTypeInfo& type,
                   std::shared_ptr<void>& object) override;

private:
    void StartAutosaveTimer();

    std::unique_ptr<GameSaveStore> store_;
    std::unique_ptr<Platform::ThreadPoolTimer> autosaveTimer_;
    bool finalWriteDone_ = false;
};

}  // namespace Game
