/*
 * Grants boosters under fresh ids and keeps the saved map of those ids in step with the boosters'
 * lives. Load brings back earlier grants, Grant makes and starts new ones, and both go through
 * Create, which subscribes to the booster's end so that its entry leaves the map. Construct must
 * run before the first Load, because Load does its work once and does not try again for a store
 * that arrives later.
 */
#include "boosters/GlobalActiveBoostersHandler.h"

#include <algorithm>
#include <unordered_map>

#include "boosters/BoosterFactory.h"
#include "boosters/GlobalBoosterApplicator.h"
#include "boosters/IBooster.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "shell/IGameSaveProvider.h"

namespace Game::Boosters {

void GlobalActiveBoostersHandler::Construct(IGameSaveProvider* theGameSaveProvider,
                                            BoosterFactory* theBoosterFactory) {
    gameSaveProvider = theGameSaveProvider;
    boosterFactory = theBoosterFactory;
}

void GlobalActiveBoostersHandler::Awake() {
    Load();
}

void GlobalActiveBoostersHandler::OnDestroy() {
    // The factory may keep the boosters longer than this object lives.
    for (const auto& [booster, handle] : endSubscriptions_)
        booster->RemoveOnEnds(handle);
    endSubscriptions_.clear();
}

IBoosterApplicator* GlobalActiveBoostersHandler::BoosterApplicator() {
    // Looked up on first use, because a grant may come before this object's own Awake.
    if (!boosterApplicator)
        boosterApplicator = GetComponent<GlobalBoosterApplicator>();
    return boosterApplicator;
}

void GlobalActiveBoostersHandler::Load() {
    if (loaded_)
        return;
    // Set before any of the early returns, so a missing store or an empty save also counts as
    // loaded.
    loaded_ = true;
    if (!BoosterApplicator())
        Platform::Log::Error("No global booster applicator beside the boosters handler on {}",
                             gameObject().name());
    if (!gameSaveProvider) {
        Platform::Log::Error("The global boosters handler has no save store; granted boosters are not kept");
        return;
    }
    std::shared_ptr<SaveData> stored;
    if (!gameSaveProvider->TryLoadState(saveID, stored) || !stored)
        return;
    saveData = std::move(stored);

    std::unordered_map<std::string, const BoosterSettings*> settingsById;
    // If two settings share an id, emplace keeps the first and ignores the later one.
    for (const auto& settings : boosterSettings)
        if (settings)
            settingsById.emplace(settings->ID(), settings.get());

    // A copy: a booster that ends while it is made takes its entry out of the map.
    const SaveData entries = *saveData;
    for (const auto& [boosterId, settingsId] : entries) {
        const auto it = settingsById.find(settingsId);
        if (it == settingsById.end()) {
            Platform::Log::Warning("No booster settings {} for the granted booster {}; it is skipped",
                                   settingsId, boosterId);
            // The entry stays in the map and so in the save, which lets a later run restore the
            // grant once its settings are known again.
            continue;
        }
        Create(boosterId, *it->second);
    }
}

std::shared_ptr<IBooster> GlobalActiveBoostersHandler::Create(const std::string& id,
                                                              const BoosterSettings& settings) {
    std::shared_ptr<IBooster> booster = boosterFactory->Create(id, settings, BoosterApplicator());
    if (!booster)
        return nullptr;
    const Platform::EventHandle handle = booster->AddOnEnds([this](IBooster& b) { OnBoosterEnds(b); });
    // The raw pointer stays valid because activeBoosters, filled on the next line, holds a share
    // in the booster.
    endSubscriptions_.emplace_back(booster.get(), handle);
    activeBoosters.push_back(booster);
    return booster;
}

std::shared_ptr<IBooster> GlobalActiveBoostersHandler::Apply(const BoosterSettings& settings) {
    return Grant(settings, nullptr);
}

std::shared_ptr<IBooster> GlobalActiveBoostersHandler::Apply(const BoosterSettings& settings,
                                                             float multiplier) {
    // A pointer lets Grant tell "no multiplier" from a multiplier of 1: null skips MultiplyValue
    // altogether.
    return Grant(settings, &multiplier);
}

std::shared_ptr<IBooster> GlobalActiveBoostersHandler::Grant(const BoosterSettings& settings,
                                                             const float* multiplier) {
    // Must come first: Load replaces saveData with the stored map, which would drop a grant
    // entered before it, and the id check below needs the stored ids.
    Load();
    if (!boosterFactory) {
        Platform::Log::Error("No booster factory to grant the booster {}", settings.ID());
        return nullptr;
    }
    std::string id;
    // Ids of earlier runs come from other random sequences; a repeat would hand back an old booster.
    do {
        // Both places are checked because neither covers the other. The map holds skipped grants
        // that have no booster, while activeBoosters still holds ended ones whose entries are gone
        // but which the factory would return for the same id.
        id = Platform::Guid::NewV4(App().Random());
    } while (saveData->contains(id) ||
             std::any_of(activeBoosters.begin(), activeBoosters.end(),
                         [&id](const std::shared_ptr<IBooster>& b) { return b->ID() == id; }));

    std::shared_ptr<IBooster> booster = Create(id, settings);
    if (!booster)
        return nullptr;
    if (multiplier)
        booster->MultiplyValue(*multiplier);
    (*saveData)[id] = settings.ID();
    // After the multiplier, so the applicator and the stored record see the multiplied value.
    booster->Activate();
    // The entry was set before Activate, so if the booster ended inside that call, its entry has
    // already been erased and this write does not bring it back.
    Save();
    return booster;
}

void GlobalActiveBoostersHandler::OnBoosterEnds(IBooster& booster) {
    // Only the map entry goes; activeBoosters is left alone, so an end raised during a walk over
    // that vector does not invalidate the walk.
    saveData->erase(booster.ID());
    booster.Destroy();
    Save();
}

void GlobalActiveBoostersHandler::ClearEndedBoosters() {
    for (const auto& booster : activeBoosters) {
        if (!booster->StopUtcTime())
            continue;
        // Erasing an id that OnBoosterEnds has already removed does nothing.
        saveData->erase(booster->ID());
        booster->Destroy();
    }
    // Not saved here: the shared map reaches the file with the store's next write.
}

void GlobalActiveBoostersHandler::Save() {
    if (gameSaveProvider)
        gameSaveProvider->SaveState(saveID, saveData);
}

}  // namespace Game::Boosters
