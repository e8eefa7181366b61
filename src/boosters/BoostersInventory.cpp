/*
 * Loads the owned counts from the save store, raises them one at a time and writes the whole list
 * back after each addition. Awake splits the stored entries into kinds the content knows and kinds
 * it does not, and Save joins the two lists again. Construct has to run before Awake, since
 * without a store nothing is loaded.
 */
#include "boosters/BoostersInventory.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "shell/IGameSaveProvider.h"

namespace Game::Boosters {

void BoostersInventory::Construct(IGameSaveProvider* theGameSaveProvider) {
    gameSaveProvider = theGameSaveProvider;
}

void BoostersInventory::Awake() {
    std::vector<SaveData> stored;
    if (!gameSaveProvider || !gameSaveProvider->TryLoadState(saveId, stored))
        return;
    currentBoostersSettings.clear();
    unknownItems_.clear();
    for (const SaveData& item : stored) {
        const auto settings = std::find_if(boosterSettings.begin(), boosterSettings.end(),
                                           [&item](const auto& s) { return s && s->ID() == item.Id; });
        if (settings == boosterSettings.end()) {
            Platform::Log::Warning(
                "No booster settings {} for the owned boosters; they are kept but not shown", item.Id);
            // Save replaces the whole stored list, so an entry not remembered here would be lost
            // at the next Add.
            unknownItems_.push_back(item);
            continue;
        }
        currentBoostersSettings.push_back({*settings, item.Amount});
    }
}

void BoostersInventory::Start() {
    // Listeners that subscribed during their own Awake get the loaded counts from this call.
    OnChanged.Invoke(*this);
}

void BoostersInventory::Add(const std::shared_ptr<BoosterSettings>& settings) {
    if (!settings) {
        Platform::Log::Error("No booster settings to add to the inventory");
        return;
    }
    const std::string& id = settings->ID();
    auto owned = std::find_if(currentBoostersSettings.begin(), currentBoostersSettings.end(),
                              [&id](const ItemData& item) { return item.Settings->ID() == id; });
    if (owned != currentBoostersSettings.end()) {
        ++owned->Amount;
    } else {
        // A kind stored before the content knew it again goes on from its stored count.
        std::int32_t amount = 1;
        const auto unknown = std::find_if(unknownItems_.begin(), unknownItems_.end(),
                                          [&id](const SaveData& item) { return item.Id == id; });
        if (unknown != unknownItems_.end()) {
            // With 3 stored under an unknown id, the first addition gives 1 + 3 = 4.
            amount += unknown->Amount;
            // Taken out so that the id lives in one list only; otherwise Save would write it
            // twice.
            unknownItems_.erase(unknown);
        }
        currentBoostersSettings.push_back({settings, amount});
    }
    // Saved before listeners are told, so they react to a state already handed to the store.
    Save();
    OnChanged.Invoke(*this);
}

void BoostersInventory::Save() {
    if (!gameSaveProvider)
        return;
    std::vector<SaveData> list;
    list.reserve(currentBoostersSettings.size() + unknownItems_.size());
    for (const ItemData& item : currentBoostersSettings)
        list.push_back({item.Settings->ID(), item.Amount});
    list.insert(list.end(), unknownItems_.begin(), unknownItems_.end());
    gameSaveProvider->SaveState(saveId, list);
}

}  // namespace Game::Boosters
