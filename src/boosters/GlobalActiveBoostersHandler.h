#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boosters/ActiveBoostersHandler.h"
#include "boosters/BoosterSettings.h"
#include "platform/core/Event.h"

namespace Game {
class IGameSaveProvider;
}

namespace Game::Boosters {

class BoosterFactory;
class IBoosterApplicator;

// The boosters granted to the player by rewards, shop products and ads. Each grant is a booster of its
// own under a fresh GUID, run through the GlobalBoosterApplicator on the same object, so grants of one
// kind run side by side and their effects stack.
//
// The ids of granted boosters that have not ended are kept, with their settings ids, under
// "GlobalActiveBoostersHandler"; at start-up they are made again and each resumes its run or is found
// stopped. The map object is shared with the save store, so every later write of the file carries it.
class GlobalActiveBoostersHandler : public ActiveBoostersHandler {
public:
    static constexpr const char* kSaveId = "GlobalActiveBoostersHandler";
    // Booster id -> booster settings id.
    using SaveData = std::map<std::string, std::string>;

    // Every booster kind of the game's content; restored grants find their settings here by id.
    std::vector<std::shared_ptr<BoosterSettings>> boosterSettings;

    void Construct(IGameSaveProvider* gameSaveProvider, BoosterFactory* boosterFactory);

    [[nodiscard]] const std::vector<std::shared_ptr<IBooster>>& ActiveBoosters() const override {
        return activeBoosters;
    }
    std::shared_ptr<IBooster> Apply(const BoosterSettings& boosterSettings) override;
    // The same with the booster's value multiplied first, so its effect is the multiplied one.
    std::shared_ptr<IBooster> Apply(const BoosterSettings& boosterSettings, float multiplier);
    void ClearEndedBoosters() override;

    // The granted boosters that have not ended (booster id -> settings id).
    [[nodiscard]] const SaveData& GrantedBoosters() const { return *saveData; }

    void Awake() override;
    void OnDestroy() override;

private:
    // Restores the granted boosters once, at creation or at the first grant, whichever comes first.
    void Load();
    std::shared_ptr<IBooster> Grant(const BoosterSettings& settings, const float* multiplier);
    std::shared_ptr<IBooster> Create(const std::string& id, const BoosterSettings& settings);
    void OnBoosterEnds(IBooster& booster);
    void Save();
    [[nodiscard]] IBoosterApplicator* BoosterApplicator();

    std::string saveID = kSaveId;
    IBoosterApplicator* boosterApplicator = nullptr;
    IGameSaveProvider* gameSaveProvider = nullptr;
    BoosterFactory* boosterFactory = nullptr;
    std::shared_ptr<SaveData> saveData = std::make_shared<SaveData>();
    std::vector<std::shared_ptr<IBooster>> activeBoosters;

    bool loaded_ = false;
    std::vector<std::pair<IBooster*, Platform::EventHandle>> endSubscriptions_;
};

}  // namespace Game::Boosters
