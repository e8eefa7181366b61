#include "shell/LocalGameSave.h"

#include "platform/core/Log.h"
#include "platform/engine/Application.h"

namespace Game {

std::string LocalGameSave::SavePath() const {
    const std::string& folder = App().PersistentDataPath();
    if (folder.empty())
        return kFileName;
    return folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName;
}

GameSaveStore& LocalGameSave::Store() {
    // Made on first use: an owner may ask for its record before this component has awoken.
    if (!store_)
        store_ = std::make_unique<GameSaveStore>(SavePath(), App().Clock());
    return *store_;
}

void LocalGameSave::AddToAutosave(ISaveable& saveableEntity) {
    Store().AddToAutosave(saveableEntity);
}
void LocalGameSave::RemoveFromAutosave(ISaveable& saveableEntity) {
    Store().RemoveFromAutosave(saveableEntity);
}
void LocalGameSave::RemoveSaveData(const std::string& id) {
    Store().RemoveSaveData(id);
}

void LocalGameSave::StoreValue(const std::string& id, SaveValue data) {
    Store().SaveState(id, std::move(data));
}

bool LocalGameSave::LoadValue(const std::string& id, const Platform::SaveTypeInfo& type,
                              std::shared_ptr<void>& object) {
    return Store().LoadValue(id, type, object);
}

void LocalGameSave::Awake() {
    StartAutosaveTimer();
}

void LocalGameSave::StartAutosaveTimer() {
    if (autosaveTimer_)
        return;
    // The timer service hands each tick to the main loop, so the store is only ever touched there.
    autosaveTimer_ = App().Timers().Start(autosaveInterval, autosaveInterval, [this] { Store().Autosave(); });
}

void LocalGameSave::SetAutosaveEnabled(bool enabled) {
    if (enabled) {
        StartAutosaveTimer();
    } else if (autosaveTimer_) {
        autosaveTimer_->Dispose();
        autosaveTimer_.reset();
    }
}

void LocalGameSave::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        Store().Write(true);
}

void LocalGameSave::OnDestroy() {
    SetAutosaveEnabled(false);
    // Scene objects are gone by now, so whatever they saved or removed while ending is in the map.
    if (!finalWriteDone_) {
        finalWriteDone_ = true;
        Store().Write(true);
    }
}

}  // namespace Game
